#pragma once
// One camera's view of a frame as the renderer's stages see it: where it stands, what it sees
// and how big things come out on its viewport.
#include <array>
#include <cstdint>

#include "platform/math/Math.h"

namespace pv {

class Camera;
class GameObject;
class RenderSettings;

struct CameraView {
  Matrix4 viewProj{1};
  Vector3 position{0};
  Quaternion rotation = math::Identity();
  std::array<Vector4, 6> planes{};  // frustum planes with inward normals
  // Projected radius in pixels is radius * pixelScale / distance (radius * pixelScale for an
  // orthographic camera).
  float pixelScale = 1;
  bool orthographic = false;
  float fogCull = -1;  // metres past which everything is fog, or negative
  uint32_t cullingMask = ~0u;
  float nearPlane = 0.1f;
  int width = 1, height = 1;  // of the viewport, in pixels
  bool occlusion = false;     // solid boxes hide what lies behind them

  // The view of `camera` on a viewport of this size under these settings.
  static CameraView Of(const Camera& camera, const RenderSettings& settings, int width, int height);

  bool LayerVisible(const GameObject* o) const;
  // Radius in pixels of a sphere at `centre`.
  float Pixels(const Vector3& centre, float radius) const;
  // Outside the view, or past the fog, for a sphere `distance` metres from the camera.
  bool Hidden(const Vector3& centre, float radius, float distance) const;
  bool Hidden(const Vector3& centre, float radius) const;
};

}  // namespace pv
