// A palette image and its PNG file.
//
// The maps are drawn in flat colours, so an image is a grid of palette
// indices: a third the size of RGB to compress, and a file several times
// smaller. The file is an indexed-colour PNG of four bits per pixel when the
// palette has sixteen colours or fewer, of eight bits up to 256: signature,
// IHDR, PLTE, one IDAT of zlib data
// made by the deflate of stb_image_write, IEND, each chunk with its CRC.
// Every row is filtered "up" (the bytes less those of the row above), which
// turns the many rows that repeat the one before into runs of zeros.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace hostelry {

struct Rgb {
  uint8_t r, g, b;
};

class PaletteImage {
 public:
  static constexpr int kMaxColours = 256;

  PaletteImage(int width, int height, uint8_t background);

  int width() const { return width_; }
  int height() const { return height_; }
  uint8_t at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

  // Colours the pixels of [x0, x1) x [y0, y1), clipped to the image; an
  // empty box colours none.
  void fillRect(int x0, int y0, int x1, int y1, uint8_t colour);
  // Colours the pixels whose centres lie within the circle of centre
  // (cx2 / 2, cy2 / 2) and radius r2 / 2: all in half pixels, so that a
  // circle may be centred between pixels and drawing stays in integers.
  void fillCircle(int cx2, int cy2, int r2, uint8_t colour);
  // The same for the ellipse of half axes rx2 / 2 and ry2 / 2.
  void fillEllipse(int cx2, int cy2, int rx2, int ry2, uint8_t colour);
  // Within the circle, every pixel of colour i becomes colour to[i].
  void recolourCircle(int cx2, int cy2, int r2, const std::array<uint8_t, 256>& to);

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
};

// The PNG file of the image, its colours given by the palette (index i is
// palette[i]); at most 256 colours.
std::string pngFile(const PaletteImage& image, const std::vector<Rgb>& palette);

// The CRC-32 of PNG chunks and zlib's ISO 3309 CRC.
uint32_t crc32(const uint8_t* data, size_t length, uint32_t crc = 0);

}  // namespace hostelry
