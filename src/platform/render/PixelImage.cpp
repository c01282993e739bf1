/*
 * Holds RGBA8 pictures as one packed byte array and builds, edits, shrinks, loads and saves them.
 * Pixel (x, y) starts at byte (y * width + x) * 4, so width, height and the array's length must
 * change together. SetPixel and GetPixel check their coordinates, while FlipVertically and
 * HalfSize index the array directly and rely on that length. The generators at the end draw
 * through SetPixel, which turns float colours into bytes. Reading and writing both finish in a
 * separate place first, so a failure leaves the caller's picture or the target file as it was.
 */
#include "platform/render/PixelImage.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/render/PngEncoder.h"

namespace pv {

PixelImage::PixelImage(int w, int h, const Color& fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
  // The colour is converted once and copied: converted pixel by pixel, the clear picture a
  // 1280x720 screenshot reads into cost about 10 ms.
  pixels.resize(static_cast<size_t>(width) * height * 4);
  // Negative sides were raised to 0, so a bad size ends here; below, a first pixel must exist to
  // be copied.
  if (pixels.empty()) return;
  SetPixel(0, 0, fill);
  uint8_t first[4];
  std::memcpy(first, pixels.data(), 4);
  if ((first[0] | first[1] | first[2] | first[3]) == 0) return;  // already zeros
  for (size_t i = 4; i < pixels.size(); i += 4) std::memcpy(&pixels[i], first, 4);
}

void PixelImage::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  // Clamping comes first because casting a float outside the byte's range is undefined. Adding 0.5
  // rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to 255.
  auto b = [](float v) { return static_cast<uint8_t>(math::Clamp01(v) * 255.0f + 0.5f); };
  p[0] = b(c.r), p[1] = b(c.g), p[2] = b(c.b), p[3] = b(c.a);
}

Color PixelImage::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void PixelImage::FlipVertically() {
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(row);
  // Rows are swapped in pairs from the outside in. With 5 rows, 0 and 4 then 1 and 3 change places
  // and row 2 stays; running on to the full height would swap everything back.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = &pixels[y * row];
    uint8_t* b = &pixels[(height - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
}

PixelImage PixelImage::HalfSize() const {
  PixelImage out;
  out.width = std::max(width / 2, 1);
  out.height = std::max(height / 2, 1);
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
  // Source coordinates of a destination pixel's centre: two taps and their weights per axis.
  struct Taps {
    int a, b;
    float wb;
  };
  auto taps = [](int x, int from, int to) {
    // Halving 4 pixels puts destination 0 at 0.5 * 2 - 0.5 = 0.5, midway between sources 0 and 1.
    // An odd side shifts the weights: from 5 to 2, the centres fall at 0.75 and 3.25.
    float u = (static_cast<float>(x) + 0.5f) * static_cast<float>(from) / static_cast<float>(to) - 0.5f;
    u = std::clamp(u, 0.0f, static_cast<float>(from - 1));
    int a = static_cast<int>(u);
    // The second tap stops at the last pixel, so a side of 1 reads pixel 0 twice instead of
    // running past the row.
    return Taps{a, std::min(a + 1, from - 1), u - static_cast<float>(a)};
  };
  for (int y = 0; y < out.height; ++y) {
    const Taps ty = taps(y, height, out.height);
    for (int x = 0; x < out.width; ++x) {
      const Taps tx = taps(x, width, out.width);
      auto at = [&](int px, int py, int c) {
        return static_cast<float>(
            pixels[(static_cast<size_t>(py) * static_cast<size_t>(width) + px) * 4 + c]);
      };
      // Alpha is blended like the colours and does not weight them, so the colour stored in a
      // transparent pixel still affects its neighbours.
      for (int c = 0; c < 4; ++c) {
        const float top = at(tx.a, ty.a, c) * (1 - tx.wb) + at(tx.b, ty.a, c) * tx.wb;
        const float bottom = at(tx.a, ty.b, c) * (1 - tx.wb) + at(tx.b, ty.b, c) * tx.wb;
        const float v = top * (1 - ty.wb) + bottom * ty.wb;
        out.pixels[(static_cast<size_t>(y) * static_cast<size_t>(out.width) + x) * 4 + c] =
            static_cast<uint8_t>(std::lround(v));
      }
    }
  }
  return out;
}

bool PixelImage::ReadPng(const std::filesystem::path& file, PixelImage& out) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  // libpng's simplified reader expects a zeroed struct with the version set before the first call.
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, file.c_str())) {
    Log::Errorf("render", file.string(), ": cannot read PNG (", img.message, ")");
    return false;
  }
  // Only the header has been read so far; checking here bounds the allocation below to 8192 * 8192
  // * 4 bytes.
  if (img.width == 0 || img.height == 0 || img.width > MAX_SIDE || img.height > MAX_SIDE) {
    png_image_free(&img);
    Log::Errorf("render", file.string(), ": PNG size ", img.width, "x", img.height, " out of range");
    return false;
  }
  // libpng converts other PNG layouts to this format. It must be set before PNG_IMAGE_SIZE, which
  // works out the buffer size from it.
  img.format = PNG_FORMAT_RGBA;
  PixelImage result;
  result.width = static_cast<int>(img.width);
  result.height = static_cast<int>(img.height);
  result.pixels.resize(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, result.pixels.data(), 0, nullptr)) {
    Log::Errorf("render", file.string(), ": damaged PNG (", img.message, ")");
    png_image_free(&img);
    return false;
  }
  out = std::move(result);
  return true;
}

bool PixelImage::WritePng(const std::filesystem::path& file, const PixelImage& image) {
  if (image.Empty()) return false;
  // Written beside the target and renamed, so a reader never sees half a file.
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  const std::vector<uint8_t> bytes = PngEncoder::Encode(image);
  if (bytes.empty()) {
    Log::Errorf("render", file.string(), ": cannot compress the picture");
    return false;
  }
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  bool written = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose writes out what is still buffered, so a full disk may show up only here.
  if (f && std::fclose(f) != 0) written = false;
  if (!written) {
    Log::Errorf("render", file.string(), ": cannot write PNG (", std::strerror(errno), ")");
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    Log::Errorf("render", file.string(), ": cannot write PNG (", ec.message(), ")");
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

namespace images {

PixelImage Checker(int size, int cells, const Color& a, const Color& b) {
  PixelImage img(size, size);
  // Both limits keep the divisors above zero. Size 10 with 3 cells gives squares of 3 pixels and a
  // cut-off fourth strip at pixel 9.
  int cell = std::max(1, size / std::max(cells, 1));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) img.SetPixel(x, y, ((x / cell) + (y / cell)) % 2 ? b : a);
  return img;
}

// White, with an alpha worked out from each pixel's distance to the centre (1 at the edge).
template <class Alpha>
PixelImage Radial(int size, Alpha alpha) {
  PixelImage img(size, size);
  // Distances are taken from pixel centres and divided by r, so the corners lie beyond 1 and the
  // alpha function must handle that too.
  float r = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      img.SetPixel(x, y, {1, 1, 1, alpha(std::hypot(x + 0.5f - r, y + 0.5f - r) / r)});
  return img;
}

PixelImage Circle(int size) {
  // Alpha falls from 1 to 0 over the outer sixth of the radius: a distance of 0.9 gives 0.6.
  return Radial(size, [](float d) { return math::Clamp01((1.0f - d) * 6.0f); });
}

PixelImage Blob(int size) {
  return Radial(size, [](float d) { return std::min(1.0f, math::Clamp01(1.0f - d) * 2.2f); });
}

PixelImage Ring(int size, float thickness) {
  const float inner = 1.0f - math::Clamp01(thickness);
  return Radial(size, [inner](float d) {
    // The product of an outer and an inner ramp. They take up 1/6 and 1/12 of the radius, so a
    // band thinner than 0.25 never reaches full alpha.
    return math::Clamp01((1.0f - d) * 6.0f) * math::Clamp01((d - inner) * 12.0f);
  });
}

PixelImage RoundedRect(int size, int radius) {
  PixelImage img(size, size);
  const float r = static_cast<float>(radius);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distance into the rounded corner region, 0 inside the straight parts.
      float dx = std::max({r - (x + 0.5f), (x + 0.5f) - (size - r), 0.0f});
      float dy = std::max({r - (y + 0.5f), (y + 0.5f) - (size - r), 0.0f});
      // The half pixel centres a one-pixel soft edge on the arc. With size 32 and radius 8, pixel
      // (16, 0) gets 8 - 7.5 + 0.5 = 1, while corner (0, 0) falls below 0 and is clear.
      img.SetPixel(x, y, {1, 1, 1, math::Clamp01(r - std::hypot(dx, dy) + 0.5f)});
    }
  return img;
}

PixelImage Windows(int size) {
  PixelImage img(size, size, {1, 1, 1, 1});
  const Color glass{0.35f, 0.42f, 0.5f, 1};
  // Two windows across, one floor up: frames of wall round each pane.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
      float cu = std::fmod(u * 2, 1.0f);
      if (cu > 0.2f && cu < 0.8f && v > 0.3f && v < 0.8f) img.SetPixel(x, y, glass);
    }
  return img;
}

PixelImage Noise(int size, uint32_t seed, float amount) {
  PixelImage img(size, size);
  // Seed 0 starts from 1, since the xorshift below would stay at 0 forever. The state runs on from
  // pixel to pixel, so the loop order is part of the result.
  uint32_t s = seed * 2654435761u + 1;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      s ^= s << 13, s ^= s >> 17, s ^= s << 5;
      float n = 1.0f - amount + amount * ((s & 0xFFFF) / 65535.0f);
      img.SetPixel(x, y, {n, n, n, 1});
    }
  return img;
}

}  // namespace images
}  // namespace pv
