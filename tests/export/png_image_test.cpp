// Tests of the palette PNG: read back by an independent decoder pixel for
// pixel, chunks whose CRCs check, and the integer circle.
#include "export/png_image.h"

#include <gtest/gtest.h>

#include "support/png_decode.h"

namespace hostelry {
namespace {

TEST(Crc32, MatchesTheStandardCheckValue) {
  const std::string check = "123456789";
  EXPECT_EQ(crc32(reinterpret_cast<const uint8_t*>(check.data()), check.size()), 0xCBF43926u);
  EXPECT_EQ(crc32(nullptr, 0), 0u);
}

TEST(PngFile, DecodesToThePaletteColoursOfEveryPixel) {
  // Four bits a pixel for a few colours, eight for more.
  std::vector<Rgb> many;
  for (int i = 0; i < 200; ++i) many.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7});
  const std::vector<Rgb> few = {{0, 0, 0}, {255, 0, 0}, {0, 128, 255}, {10, 20, 30}};
  // Odd and even widths: the last byte of an odd row holds one pixel.
  for (const auto& palette : {few, many})
  for (auto [width, height] : std::vector<std::pair<int, int>>{{7, 5}, {8, 3}, {1, 1}, {301, 40}}) {
    PaletteImage image(width, height, 0);
    image.fillRect(1, 1, width - 1, height, 1);
    image.fillRect(0, height - 1, 2, height, 3);
    image.fillCircle(width, height, width / 2, 2);
    if (palette.size() > 16) image.fillEllipse(width / 2, height, width / 2, height / 2, 199);
    const testing::DecodedImage decoded = testing::decodePng(pngFile(image, palette));
    ASSERT_EQ(decoded.error, "");
    ASSERT_EQ(decoded.width, width);
    ASSERT_EQ(decoded.height, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const Rgb& want = palette[image.at(x, y)];
        const uint8_t* got = decoded.pixel(x, y);
        ASSERT_EQ(got[0], want.r) << x << "," << y;
        ASSERT_EQ(got[1], want.g) << x << "," << y;
        ASSERT_EQ(got[2], want.b) << x << "," << y;
      }
  }
}

TEST(PngFile, ChunksAreTheIndexedColourOnesWithGoodCrcs) {
  PaletteImage image(40, 30, 1);
  const std::string file = pngFile(image, {{1, 2, 3}, {4, 5, 6}});
  ASSERT_EQ(file.substr(0, 8), "\x89PNG\r\n\x1a\n");
  std::vector<std::string> types;
  for (size_t at = 8; at < file.size();) {
    auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(file[i])); };
    const uint32_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    const std::string type = file.substr(at + 4, 4);
    types.push_back(type);
    const uint32_t stored = byte(at + 8 + length) << 24 | byte(at + 9 + length) << 16 |
                            byte(at + 10 + length) << 8 | byte(at + 11 + length);
    EXPECT_EQ(crc32(reinterpret_cast<const uint8_t*>(file.data() + at + 4), length + 4), stored) << type;
    if (type == "IHDR") {
      EXPECT_EQ(file[at + 16], 4) << "bit depth";
      EXPECT_EQ(file[at + 17], 3) << "colour type: palette";
    }
    if (type == "PLTE") {
      EXPECT_EQ(length, 6u);
    }
    at += 12 + length;
  }
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
  EXPECT_THROW(pngFile(image, {}), std::logic_error);
  EXPECT_THROW(pngFile(image, std::vector<Rgb>(257, Rgb{0, 0, 0})), std::logic_error);
  // Seventeen colours take eight bits a pixel.
  const std::string wide = pngFile(image, std::vector<Rgb>(17, Rgb{0, 0, 0}));
  EXPECT_EQ(wide[8 + 16], 8) << "bit depth";
}

TEST(PaletteImageTest, ACircleBetweenPixelsIsSymmetricAndClipped) {
  PaletteImage image(10, 10, 0);
  image.fillCircle(10, 10, 6, 1);  // centre (5, 5) between pixels, radius 3
  int count = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(image.at(x, y), image.at(9 - x, y));
      EXPECT_EQ(image.at(x, y), image.at(x, 9 - y));
      count += image.at(x, y);
    }
  EXPECT_EQ(count, 32);  // pixel centres within 3 of (5, 5)
  image.fillCircle(0, 0, 8, 2);  // around a corner: clipped, no fault
  image.fillRect(6, 2, 4, 5, 3);   // a box turned inside out: nothing
  image.fillRect(-5, -5, -1, 3, 3);
  EXPECT_EQ(image.at(5, 3), 1);
  EXPECT_EQ(image.at(0, 0), 2);
  image.fillRect(-5, -5, 100, 1, 3);
  EXPECT_EQ(image.at(9, 0), 3);
}

}  // namespace
}  // namespace hostelry
