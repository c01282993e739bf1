/*
 * Boils a camera and the render settings down to plain numbers, so that later tests on a sphere
 * need only this struct. Of takes the snapshot, Hidden checks a sphere against fog and planes, and
 * Pixels gives its size from the same position and pixelScale. A camera that moves or changes
 * needs a new Of.
 */
#include "platform/render/CameraView.h"

#include <glm/gtc/matrix_access.hpp>

#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace pv {

namespace {

// Frustum planes (a, b, c, d with inward normals) from a view-projection matrix.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m) {
  // A point is in view while its clip x, y and z lie between -w and w, so each plane is the w row
  // plus or minus another row.
  Vector4 r0 = glm::row(m, 0), r1 = glm::row(m, 1), r2 = glm::row(m, 2), r3 = glm::row(m, 3);
  std::array<Vector4, 6> p = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  // With unit normals the plane equation gives a distance in world units, which Hidden compares
  // with a radius.
  for (auto& v : p) v /= glm::length(Vector3(v));
  return p;
}

}  // namespace

CameraView CameraView::Of(const Camera& cam, const RenderSettings& rs, int width, int height) {
  CameraView v;
  v.width = width, v.height = height;
  v.viewProj = cam.ProjectionMatrix(static_cast<float>(width) / height) * cam.ViewMatrix();
  v.position = cam.transform->Position();
  v.rotation = cam.transform->Rotation();
  v.planes = FrustumPlanes(v.viewProj);
  v.orthographic = cam.orthographic;
  // A height of 1080 and a 90 degree field give 1080 / (2 * tan 45) = 540, so radius 1 at distance
  // 10 covers 54 pixels.
  v.pixelScale =
      cam.orthographic
          ? height / (2.0f * std::max(cam.orthographicSize, 1e-3f))
          : height / (2.0f * std::tan(math::Clamp(cam.fieldOfView, 1, 179) * 0.5f * math::DEG2RAD));
  // Past the end of the fog everything is fog colour, which the sky meets at the horizon.
  v.fogCull = rs.fog && cam.clearFlags == Camera::ClearFlags::SKYBOX ? rs.fogEnd : -1;
  v.cullingMask = static_cast<uint32_t>(cam.cullingMask);
  v.nearPlane = cam.nearClipPlane;
  v.occlusion = cam.occlusionCulling && !cam.orthographic;
  return v;
}

bool CameraView::LayerVisible(const GameObject* o) const {
  // The mask keeps the shift within 32 bits: layer 33 tests bit 1.
  return (cullingMask >> (o->layer & 31)) & 1u;
}

float CameraView::Pixels(const Vector3& centre, float radius) const {
  if (orthographic) return radius * pixelScale;
  return radius * pixelScale / std::max(math::Distance(centre, position), 1e-3f);
}

bool CameraView::Hidden(const Vector3& centre, float radius, float distance) const {
  // The sphere's nearest point decides: with fogCull 100, radius 5 is hidden at distance 106 but
  // not at 104.
  if (fogCull > 0 && !orthographic && distance - radius > fogCull) return true;
  for (const auto& p : planes)
    if (glm::dot(Vector3(p), centre) + p.w < -radius) return true;
  return false;
}

bool CameraView::Hidden(const Vector3& centre, float radius) const {
  return Hidden(centre, radius, math::Distance(centre, position));
}

}  // namespace pv
