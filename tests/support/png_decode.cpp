// stb_image compiled for the tests' PNG decoding.
#include "support/png_decode.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace hostelry::testing {

DecodedImage decodePng(const std::string& file) {
  DecodedImage image;
  int channels = 0;
  unsigned char* pixels =
      stbi_load_from_memory(reinterpret_cast<const unsigned char*>(file.data()), static_cast<int>(file.size()),
                            &image.width, &image.height, &channels, 3);
  if (!pixels) {
    image.error = stbi_failure_reason();
    return image;
  }
  image.rgb.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 3);
  stbi_image_free(pixels);
  return image;
}

}  // namespace hostelry::testing
