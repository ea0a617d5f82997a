// The palette image's drawing and its PNG file around stb's deflate.
#include "export/png_image.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

// stb_image_write is compiled here only, for its deflate; its PNG writer
// writes grey, RGB and RGBA images, never palettes.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace hostelry {

namespace {

constexpr int kFewColours = 16;  // four bits a pixel hold them
constexpr int kColourTypePalette = 3;
constexpr uint8_t kFilterNone = 0;
constexpr uint8_t kFilterUp = 2;
// stb's deflate keeps this many earlier places per hash to match against
// (its own PNG writer's default).
constexpr int kDeflateQuality = 8;
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void putBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void putChunk(std::string& out, const char type[4], const std::string& data) {
  putBigEndian(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.append(type, 4);
  out += data;
  putBigEndian(out, crc32(reinterpret_cast<const uint8_t*>(out.data() + start), out.size() - start));
}

}  // namespace

uint32_t crc32(const uint8_t* data, size_t length, uint32_t crc) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < length; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

PaletteImage::PaletteImage(int width, int height, uint8_t background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, background) {}

void PaletteImage::fillRect(int x0, int y0, int x1, int y1, uint8_t colour) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width_);
  y1 = std::min(y1, height_);
  if (x0 >= x1) return;
  for (int y = y0; y < y1; ++y)
    std::fill(pixels_.begin() + static_cast<long>(y) * width_ + x0,
              pixels_.begin() + static_cast<long>(y) * width_ + x1, colour);
}

void PaletteImage::fillCircle(int cx2, int cy2, int r2, uint8_t colour) { fillEllipse(cx2, cy2, r2, r2, colour); }

void PaletteImage::fillEllipse(int cx2, int cy2, int rx2, int ry2, uint8_t colour) {
  if (rx2 <= 0 || ry2 <= 0) return;
  const int x0 = std::max((cx2 - rx2) / 2 - 1, 0), x1 = std::min((cx2 + rx2) / 2 + 1, width_ - 1);
  const int y0 = std::max((cy2 - ry2) / 2 - 1, 0), y1 = std::min((cy2 + ry2) / 2 + 1, height_ - 1);
  const long long ax = static_cast<long long>(rx2) * rx2, ay = static_cast<long long>(ry2) * ry2;
  for (int y = y0; y <= y1; ++y) {
    const long long dy = 2LL * y + 1 - cy2;
    // The row's run inside the ellipse, found once: x within half width.
    const long long left = ax * (ay - dy * dy);
    if (left < 0) continue;
    for (int x = x0; x <= x1; ++x) {
      const long long dx = 2LL * x + 1 - cx2;
      if (dx * dx * ay <= left) pixels_[static_cast<size_t>(y) * width_ + x] = colour;
    }
  }
}

void PaletteImage::recolourCircle(int cx2, int cy2, int r2, const std::array<uint8_t, 256>& to) {
  if (r2 <= 0) return;
  const int x0 = std::max((cx2 - r2) / 2 - 1, 0), x1 = std::min((cx2 + r2) / 2 + 1, width_ - 1);
  const int y0 = std::max((cy2 - r2) / 2 - 1, 0), y1 = std::min((cy2 + r2) / 2 + 1, height_ - 1);
  const long long limit = static_cast<long long>(r2) * r2;
  for (int y = y0; y <= y1; ++y) {
    const long long dy = 2LL * y + 1 - cy2;
    for (int x = x0; x <= x1; ++x) {
      const long long dx = 2LL * x + 1 - cx2;
      if (dx * dx + dy * dy > limit) continue;
      uint8_t& p = pixels_[static_cast<size_t>(y) * width_ + x];
      p = to[p];
    }
  }
}

std::string pngFile(const PaletteImage& image, const std::vector<Rgb>& palette) {
  if (palette.empty() || palette.size() > PaletteImage::kMaxColours)
    throw std::logic_error("pngFile: a palette of 1 to 256 colours");
  const int width = image.width(), height = image.height();
  const int bitDepth = palette.size() <= kFewColours ? 4 : 8;
  const size_t rowBytes = bitDepth == 4 ? static_cast<size_t>((width + 1) / 2) : static_cast<size_t>(width);

  // The rows packed two pixels a byte (the first in the high nibble) or
  // one, each behind its filter byte.
  std::vector<uint8_t> packed(rowBytes * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (bitDepth == 8)
        packed[y * rowBytes + static_cast<size_t>(x)] = image.at(x, y);
      else
        packed[y * rowBytes + static_cast<size_t>(x / 2)] |=
            static_cast<uint8_t>(image.at(x, y) << (x % 2 == 0 ? 4 : 0));
    }
  std::vector<uint8_t> filtered((rowBytes + 1) * height);
  for (int y = 0; y < height; ++y) {
    uint8_t* out = &filtered[y * (rowBytes + 1)];
    const uint8_t* row = &packed[y * rowBytes];
    if (y == 0) {
      out[0] = kFilterNone;
      std::memcpy(out + 1, row, rowBytes);
    } else {
      out[0] = kFilterUp;
      const uint8_t* above = row - rowBytes;
      for (size_t i = 0; i < rowBytes; ++i) out[1 + i] = static_cast<uint8_t>(row[i] - above[i]);
    }
  }
  int zlibLength = 0;
  unsigned char* zlib = stbi_zlib_compress(filtered.data(), static_cast<int>(filtered.size()), &zlibLength,
                                           kDeflateQuality);
  if (!zlib) throw std::bad_alloc();
  const std::string compressed(reinterpret_cast<const char*>(zlib), static_cast<size_t>(zlibLength));
  STBIW_FREE(zlib);

  std::string header;
  putBigEndian(header, static_cast<uint32_t>(width));
  putBigEndian(header, static_cast<uint32_t>(height));
  header += static_cast<char>(bitDepth);
  header += static_cast<char>(kColourTypePalette);
  header += std::string(3, '\0');  // deflate, adaptive filters, no interlace
  std::string colours;
  for (const Rgb& c : palette) {
    colours += static_cast<char>(c.r);
    colours += static_cast<char>(c.g);
    colours += static_cast<char>(c.b);
  }

  std::string file(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
  putChunk(file, "IHDR", header);
  putChunk(file, "PLTE", colours);
  putChunk(file, "IDAT", compressed);
  putChunk(file, "IEND", "");
  return file;
}

}  // namespace hostelry
