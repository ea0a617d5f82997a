// Decoding a PNG file as an image viewer or a tabletop would: stb_image,
// an independent decoder, to RGB pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hostelry::testing {

struct DecodedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3 bytes, row by row
  std::string error;         // empty when the file decoded
  const uint8_t* pixel(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

DecodedImage decodePng(const std::string& file);

}  // namespace hostelry::testing
