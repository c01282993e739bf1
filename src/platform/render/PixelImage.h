#pragma once
// An RGBA8 picture in memory, rows top to bottom, and PNG files (read with libpng, written by
// PngEncoder).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace pv {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4

  PixelImage() = default;
  PixelImage(int w, int h, const Color& fill = Color::Clear());
  bool Empty() const { return width <= 0 || height <= 0; }
  void SetPixel(int x, int y, const Color& c);
  Color GetPixel(int x, int y) const;
  // Rows bottom to top become top to bottom (GL reads pixels bottom-up).
  void FlipVertically();
  // The next mipmap level: half the size on each side (at least 1), each pixel the bilinear
  // sample at its centre, which for even sides is the rounded mean of a 2x2 block.
  PixelImage HalfSize() const;

  static constexpr int MAX_SIDE = 8192;
  // False (with a log line) when the file is missing, damaged or larger than MAX_SIDE a side.
  static bool ReadPng(const std::filesystem::path& file, PixelImage& out);
  static bool WritePng(const std::filesystem::path& file, const PixelImage& image);
};

// Built-in pictures that the renderer offers by name.
namespace images {
PixelImage Checker(int size, int cells, const Color& a, const Color& b);
// A white disc with a soft rim (lamp bulbs, sprites).
PixelImage Circle(int size);
// A white ring whose band is `thickness` of the radius (dials).
PixelImage Ring(int size, float thickness);
// A white square with rounded corners of `radius` pixels (sliced interface frames).
PixelImage RoundedRect(int size, int radius);
// Transparent-edged dark blob (shadows under cars); the colour comes from the material.
PixelImage Blob(int size);
// Facade: light wall with rows of dark windows, one floor per tile.
PixelImage Windows(int size);
// Fine noise over grey (asphalt, grass tinted by the material colour).
PixelImage Noise(int size, uint32_t seed, float amount);
}  // namespace images

}  // namespace pv
