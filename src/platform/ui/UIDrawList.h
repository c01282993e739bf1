#pragma once
// What the interface pass hands the renderer: screen-pixel triangles in drawing order, grouped in
// runs that share a texture. The glyph atlas run uses atlas pixels as texture coordinates (the
// atlas may grow while a frame is built); sprite runs use 0..1.
#include <cstdint>
#include <string>
#include <vector>

namespace pv {

struct UIVertex {
  float x, y;  // screen pixels, origin bottom-left
  float u, v;
  uint32_t color;  // packed RGBA8
};

// RGBA8 in memory order, as the renderer reads it.
inline uint32_t PackUIColor(float r, float g, float b, float a) {
  auto byte = [](float v) { return static_cast<uint32_t>((v <= 0 ? 0 : v >= 1 ? 1 : v) * 255.0f + 0.5f); };
  return byte(r) | byte(g) << 8 | byte(b) << 16 | byte(a) << 24;
}

struct UIDrawList {
  struct Run {
    std::string sprite;  // "" = the glyph atlas
    uint32_t firstIndex = 0, indexCount = 0;
  };
  std::vector<UIVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<Run> runs;

  void Clear() {
    vertices.clear();
    indices.clear();
    runs.clear();
  }
  // Starts a run unless the last one has the same texture.
  void Use(const std::string& sprite) {
    if (!runs.empty() && runs.back().sprite == sprite) return;
    runs.push_back({sprite, static_cast<uint32_t>(indices.size()), 0});
  }
  void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, uint32_t color) {
    uint32_t b = static_cast<uint32_t>(vertices.size());
    vertices.push_back({x0, y0, u0, v0, color});
    vertices.push_back({x1, y0, u1, v0, color});
    vertices.push_back({x1, y1, u1, v1, color});
    vertices.push_back({x0, y1, u0, v1, color});
    indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    runs.back().indexCount += 6;
  }
  // A convex polygon, as a fan from its first corner.
  void Fan(const UIVertex* corners, int n) {
    if (n < 3) return;
    uint32_t b = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), corners, corners + n);
    for (int i = 1; i + 1 < n; ++i) indices.insert(indices.end(), {b, b + i, b + i + 1});
    runs.back().indexCount += static_cast<uint32_t>(3 * (n - 2));
  }
  void Triangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
    uint32_t i = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {i, i + 1, i + 2});
    runs.back().indexCount += 3;
  }
};

}  // namespace pv
