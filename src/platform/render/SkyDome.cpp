/*
 * Builds the sky as rings of coloured vertices on a unit sphere and keeps the mesh until one of
 * the three sky colours changes. A rebuild overwrites the same mesh, so a reference from an
 * earlier call shows the new sky.
 */
#include "platform/render/SkyDome.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/render/RenderSettings.h"

namespace pv {

const Mesh& SkyDome::For(const RenderSettings& s) {
  const Color key[3] = {s.skyTopColor, s.skyHorizonColor, s.skyGroundColor};
  if (built && std::equal(key, key + 3, colours)) return mesh;
  built = true;
  std::copy(key, key + 3, colours);
  // Rings crowd near the horizon, where the square root below changes the colour fastest: at 30
  // degrees it is already 0.71 of the way to the top colour.
  static constexpr float ELEVATIONS[] = {-2, 0, 2, 5, 10, 18, 30, 45, 65, 90};
  constexpr int SEGMENTS = 24;
  mesh.vertices.clear();
  mesh.indices.clear();
  auto colour = [&](float up) {
    Color top = s.skyTopColor, hor = s.skyHorizonColor, gr = s.skyGroundColor;
    float t = up >= 0 ? std::sqrt(up) : math::Clamp01(-up * 4);
    Color to = up >= 0 ? top : gr;
    return Color{hor.r + (to.r - hor.r) * t, hor.g + (to.g - hor.g) * t, hor.b + (to.b - hor.b) * t, 1};
  };
  const int rings = static_cast<int>(std::size(ELEVATIONS));
  for (int r = 0; r < rings; ++r) {
    float e = ELEVATIONS[r] * math::DEG2RAD;
    uint32_t c = PackColor(colour(std::sin(e)));
    // The first column is repeated to close the ring, giving 25 vertices a ring, the stride the
    // indices use.
    for (int k = 0; k <= SEGMENTS; ++k) {
      float a = 2 * 3.14159265f * k / SEGMENTS;
      Vector3 p(std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a));
      mesh.vertices.push_back({p, -p, {0, 0}, c});
    }
  }
  for (int r = 0; r + 1 < rings; ++r)
    for (int k = 0; k < SEGMENTS; ++k) {
      uint32_t a = r * (SEGMENTS + 1) + k, b = a + SEGMENTS + 1;
      mesh.indices.insert(mesh.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
  mesh.RecalculateBounds();
  ++mesh.version;
  return mesh;
}

}  // namespace pv
