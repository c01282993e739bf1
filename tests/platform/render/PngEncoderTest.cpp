#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/render/PixelImage.h"
#include "platform/render/PngEncoder.h"

namespace pv::test {
namespace {

// Every byte differs from its neighbours, so a row or band out of place shows.
PixelImage Busy(int w, int h) {
  PixelImage img(w, h);
  uint32_t s = 12345;
  for (uint8_t& b : img.pixels) {
    s = s * 1103515245u + 12345u;
    b = static_cast<uint8_t>(s >> 16);
  }
  // Long runs too, which deflate matches across rows.
  for (int x = 0; x < w; ++x) img.SetPixel(x, h / 2, Color::Red());
  return img;
}

TEST(PngEncoder, BandsJoinIntoOnePictureWithEveryPixel) {
  const auto dir = std::filesystem::temp_directory_path() / ("pv_png_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Case {
    int width, height, bands;
  } cases[] = {{1, 1, 0}, {7, 5, 1}, {7, 5, 3}, {64, 300, 0}, {33, 257, 4}, {3, 4, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.bands << " bands");
    const PixelImage img = Busy(c.width, c.height);
    const std::vector<uint8_t> bytes = PngEncoder::Encode(img, c.bands);
    ASSERT_FALSE(bytes.empty());
    const auto file = dir / "p.png";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    PixelImage back;
    ASSERT_TRUE(PixelImage::ReadPng(file, back));  // libpng checks every CRC and the zlib checksum
    EXPECT_EQ(back.width, c.width);
    EXPECT_EQ(back.height, c.height);
    EXPECT_EQ(back.pixels, img.pixels);
  }
  EXPECT_TRUE(PngEncoder::Encode(PixelImage()).empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pv::test
