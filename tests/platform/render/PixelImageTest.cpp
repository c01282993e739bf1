/*
 * Checks an RGBA image held as bytes: its round trip through a PNG file, its behaviour on bad
 * input, its fill colour and its vertical flip. File cases work in a temporary folder that SetUp
 * creates and TearDown deletes with all its contents.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/log/Log.h"
#include "platform/render/PixelImage.h"

namespace pv::test {
namespace {

class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("pv_image_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(ImageTest, PngRoundTripKeepsEveryPixelAndRowOrder) {
  PixelImage img(3, 2, Color::Clear());
  img.SetPixel(0, 0, Color::Red());
  // Half alpha shows that transparency survives the file as well.
  img.SetPixel(2, 1, {0, 0, 1, 0.5f});
  auto file = dir / "a.png";
  ASSERT_TRUE(PixelImage::WritePng(file, img));
  EXPECT_FALSE(std::filesystem::exists(dir / "a.png.tmp"));
  PixelImage back;
  ASSERT_TRUE(PixelImage::ReadPng(file, back));
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.pixels, img.pixels);
  EXPECT_EQ(back.GetPixel(0, 0), Color::Red()) << "row 0 is the top";
}

TEST_F(ImageTest, DamagedOrMissingFilesFailWithALogLine) {
  LogCapture log;
  PixelImage out(1, 1, Color::Green());
  EXPECT_FALSE(PixelImage::ReadPng(dir / "missing.png", out));
  // The first 8 bytes are a valid PNG signature, so the file looks like a picture at first and
  // fails only on what follows.
  std::ofstream(dir / "bad.png") << "\x89PNG\r\n\x1a\n this is not a picture";
  EXPECT_FALSE(PixelImage::ReadPng(dir / "bad.png", out));
  EXPECT_EQ(out.width, 1) << "the target is untouched on failure";
  // One error for each failed read; the failing writes come after this count.
  EXPECT_EQ(log.Count(Log::Level::ERROR), 2);
  EXPECT_FALSE(PixelImage::WritePng(dir / "empty.png", PixelImage())) << "nothing to write";
  EXPECT_FALSE(PixelImage::WritePng(dir / "no" / "such" / "dir.png", out));
}

TEST_F(ImageTest, TheFillColourReachesEveryPixel) {
  const Color grey{0.5f, 0.25f, 1, 0.75f};
  PixelImage img(5, 3, grey);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(img.GetPixel(x, y), img.GetPixel(0, 0)) << x << "," << y;
  // The last pixel's red: 0.5 * 255 is 127.5, stored as 128. Its alpha, 0.75 * 255 = 191.25,
  // becomes 191, so values round to the nearest byte.
  EXPECT_EQ(img.pixels[img.pixels.size() - 4], 128);
  EXPECT_EQ(img.pixels.back(), 191);
  EXPECT_EQ(PixelImage(2, 2).pixels, std::vector<uint8_t>(16, 0)) << "clear by default";
  EXPECT_TRUE(PixelImage(0, 4, grey).Empty());
}

TEST_F(ImageTest, FlipSwapsRows) {
  // An odd height leaves a middle row with no partner to swap with.
  PixelImage img(1, 3);
  img.SetPixel(0, 0, Color::Red());
  img.SetPixel(0, 2, Color::Green());
  img.FlipVertically();
  EXPECT_EQ(img.GetPixel(0, 0), Color::Green());
  EXPECT_EQ(img.GetPixel(0, 2), Color::Red());
}

}  // namespace
}  // namespace pv::test
