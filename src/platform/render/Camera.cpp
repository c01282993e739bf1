/*
 * Registers cameras with the render world, builds their matrices and converts between world points
 * and pixels. Both conversions take their aspect from PixelSize and use the same view and
 * projection, so they undo each other for points in front of the camera. Pixels count from the
 * corner of the camera's own viewport, not of the whole screen.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/RenderTexture.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace pv {

namespace {
// Shared by all cameras; SetScreenSize keeps both sides at 1 or more, so aspect divisions never
// meet a zero.
Vector2 screenSize{1280, 720};
}

void Camera::OnEnable() {
  RenderWorld::Add(RenderWorld::Get().cameras, this);
}
void Camera::OnDisable() {
  RenderWorld::Remove(RenderWorld::Get().cameras, this);
}

Camera* Camera::Main() {
  Camera* first = nullptr;
  for (Camera* c : RenderWorld::Get().cameras) {
    if (!c->IsActiveAndEnabled()) continue;
    // The tag wins wherever the camera stands in the list, even if it draws to a texture.
    if (c->gameObject->CompareTag("MainCamera")) return c;
    if (!first && c->targetTexture.empty()) first = c;
  }
  return first;
}

void Camera::SetScreenSize(int width, int height) {
  screenSize = Vector2(std::max(width, 1), std::max(height, 1));
}
Vector2 Camera::ScreenSize() {
  return screenSize;
}

Matrix4 Camera::ViewMatrix(const Vector3& position, const Quaternion& rotation) {
  Vector3 forward = rotation * math::FORWARD, up = rotation * math::UP;
  return glm::lookAtLH(position, position + forward, up);
}

Matrix4 Camera::PerspectiveMatrix(float fovDegrees, float aspect, float nearPlane, float farPlane) {
  // The limits keep the matrix finite: an angle of 0 or 180, a zero aspect or a far plane not
  // beyond the near one would break it.
  return glm::perspectiveLH_NO(math::Clamp(fovDegrees, 1.0f, 179.0f) * math::DEG2RAD, std::max(aspect, 1e-4f),
                               nearPlane, std::max(farPlane, nearPlane + 1e-3f));
}

Matrix4 Camera::OrthographicMatrix(float halfHeight, float aspect, float nearPlane, float farPlane) {
  float hw = halfHeight * aspect;
  return glm::orthoLH_NO(-hw, hw, -halfHeight, halfHeight, nearPlane, std::max(farPlane, nearPlane + 1e-3f));
}

Matrix4 Camera::ViewMatrix() const {
  return ViewMatrix(transform->Position(), transform->Rotation());
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
  return orthographic ? OrthographicMatrix(orthographicSize, aspect, nearClipPlane, farClipPlane)
                      : PerspectiveMatrix(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Vector2 Camera::PixelSize() const {
  Vector2 target = screenSize;
  // An unknown texture name falls back to the screen size.
  if (!targetTexture.empty())
    if (auto rt = RenderTexture::Find(targetTexture)) target = Vector2(rt->width, rt->height);
  return Vector2(std::max(1.0f, target.x * rect.z), std::max(1.0f, target.y * rect.w));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector2 size = PixelSize();
  Vector4 clip = ProjectionMatrix(size.x / size.y) * ViewMatrix() * Vector4(world, 1);
  // Avoids dividing by zero in the camera's plane. Behind a perspective camera w is negative and x
  // and y come out mirrored, so check that z is positive first.
  float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  Vector3 ndc = Vector3(clip) / w;
  float distance = glm::dot(world - transform->Position(), transform->Forward());
  return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, distance};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  Vector2 size = PixelSize();
  Vector2 ndc(screen.x / size.x * 2 - 1, screen.y / size.y * 2 - 1);
  Matrix4 inv = glm::inverse(ProjectionMatrix(size.x / size.y) * ViewMatrix());
  // Unprojecting the pixel at both clip depths gives a ray that serves perspective and
  // orthographic views alike.
  Vector4 nearP = inv * Vector4(ndc, -1, 1), farP = inv * Vector4(ndc, 1, 1);
  Vector3 a = Vector3(nearP) / nearP.w, b = Vector3(farP) / farP.w;
  Vector3 dir = math::Normalized(b - a);
  Vector3 fwd = transform->Forward();
  // Walk along the ray until the point lies `screen.z` in front of the camera plane.
  float along = glm::dot(dir, fwd);
  float startDepth = glm::dot(a - transform->Position(), fwd);
  // screen.z is depth along the view direction, not length along the ray: from depth 0.3 to 10
  // with along = 0.8, t = 9.7 / 0.8 = 12.125.
  float t = std::fabs(along) > 1e-6f ? (screen.z - startDepth) / along : 0;
  return a + dir * t;
}

}  // namespace pv
