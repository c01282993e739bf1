#include "platform/ui/UIAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/log/Log.h"

namespace pv {

namespace {
constexpr int PADDING = 1;

float Clamp01(float v) {
  return v < 0 ? 0 : v > 1 ? 1 : v;
}

// Coverage of a size x size square from a function of the pixel centre (in pixels).
std::vector<uint8_t> Draw(int size, const std::function<float(float x, float y)>& alpha) {
  std::vector<uint8_t> out(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      out[static_cast<size_t>(y) * size + x] =
          static_cast<uint8_t>(Clamp01(alpha(x + 0.5f, y + 0.5f)) * 255 + 0.5f);
  return out;
}
}  // namespace

UIAtlas& UIAtlas::Get() {
  static UIAtlas atlas;
  return atlas;
}

UIAtlas::UIAtlas() : pixels(static_cast<size_t>(WIDTH) * height, 0) {
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) pixels[static_cast<size_t>(y) * WIDTH + x] = 255;
  shelfX = 4 + PADDING;
  shelfHeight = 4;
}

bool UIAtlas::Place(int w, int h, int& x, int& y) {
  if (w + 2 * PADDING > WIDTH || h + 2 * PADDING > MAX_HEIGHT) return false;
  for (;;) {
    if (shelfX + w + PADDING > WIDTH) {  // next shelf
      shelfY += shelfHeight + PADDING;
      shelfX = PADDING;
      shelfHeight = 0;
    }
    if (shelfY + h + PADDING <= height) break;
    if (height >= MAX_HEIGHT) {
      if (!fullLogged) Log::Warning("ui", "interface atlas is full; further glyphs are not drawn");
      fullLogged = true;
      return false;
    }
    // Twice the height: what is placed keeps its pixel coordinates.
    pixels.resize(static_cast<size_t>(WIDTH) * height * 2, 0);
    height *= 2;
    ++version;
  }
  x = shelfX;
  y = shelfY;
  shelfX += w + PADDING;
  shelfHeight = std::max(shelfHeight, h);
  return true;
}

UIAtlas::Rect UIAtlas::Add(int w, int h, const uint8_t* coverage, int pitch) {
  Rect r;
  if (w <= 0 || h <= 0 || !Place(w, h, r.x, r.y)) return Rect{};
  r.width = w, r.height = h;
  for (int row = 0; row < h; ++row)
    std::memcpy(&pixels[static_cast<size_t>(r.y + row) * WIDTH + r.x],
                coverage + static_cast<ptrdiff_t>(row) * pitch, static_cast<size_t>(w));
  ++version;
  return r;
}

const UIAtlas::Rect* UIAtlas::Shape(const std::string& name) {
  if (auto it = shapes.find(name); it != shapes.end()) return &it->second;
  int size = 0;
  float inner = 0, outer = 0;
  std::vector<uint8_t> img;
  // Drawn near the size they show at: the atlas is sampled without filtering, which a software
  // rasteriser does at a quarter of the cost.
  if (name == "circle") {
    size = 96;
    const float r = size / 2.0f;
    img = Draw(size, [r](float x, float y) { return (r - std::hypot(x - r, y - r)) * 1.5f; });
    outer = 1;
  } else if (name == "ui/ring") {
    size = 200;
    const float r = size / 2.0f;
    inner = 0.78f;
    img = Draw(size, [r, in = r * inner](float x, float y) {
      float d = std::hypot(x - r, y - r);
      return std::min(r - d, d - in);
    });
    outer = 1;
  } else if (name == "ui/window") {
    // A square with a round window: laid over a picture it makes the picture round. Not a band,
    // so it is drawn as its whole square.
    size = 180;
    const float r = size / 2.0f;
    img = Draw(size, [r](float x, float y) { return std::hypot(x - r, y - r) - (r - 1); });
  } else if (name == "ui/panel") {
    size = 32;
    const float radius = 12;
    img = Draw(size, [size, radius](float x, float y) {
      float dx = std::max({radius - x, x - (size - radius), 0.0f});
      float dy = std::max({radius - y, y - (size - radius), 0.0f});
      return radius - std::hypot(dx, dy) + 0.5f;
    });
  } else {
    return nullptr;
  }
  Rect r = Add(size, size, img.data(), size);
  r.innerRadius = inner, r.outerRadius = outer;
  return &(shapes[name] = r);
}

}  // namespace pv
