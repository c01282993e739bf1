#pragma once
// A view into the world. Cameras draw in order of depth (lowest first) into the screen or into
// a render texture; the viewport rect is in normalised screen units so a later camera can draw
// a picture-in-picture over an earlier one.
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pv {

class Camera : public Component {
 public:
  enum class ClearFlags { SKYBOX, SOLID_COLOR, DEPTH, NOTHING };

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units
  float depth = 0;
  ClearFlags clearFlags = ClearFlags::SKYBOX;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  Vector4 rect{0, 0, 1, 1};   // x, y, width, height of the viewport, 0..1 from bottom-left
  int cullingMask = -1;       // layers drawn (bit per layer; -1 all)
  std::string targetTexture;  // render texture name; "" for the screen
  // Leaves out what lies wholly behind big solid boxes (perspective cameras only). Changes no
  // pixel of the picture, only the work of drawing it.
  bool occlusionCulling = true;

  void OnEnable() override;
  void OnDisable() override;

  // The camera tagged "MainCamera", else the first live camera drawing to the screen; null if none.
  static Camera* Main();

  // View and projection in the left-handed world (clip depth -1..1).
  Matrix4 ViewMatrix() const;
  Matrix4 ProjectionMatrix(float aspect) const;
  static Matrix4 ViewMatrix(const Vector3& position, const Quaternion& rotation);
  static Matrix4 PerspectiveMatrix(float fovDegrees, float aspect, float nearPlane, float farPlane);
  static Matrix4 OrthographicMatrix(float halfHeight, float aspect, float nearPlane, float farPlane);

  // Pixel size of what the camera draws into (its rect of the screen or the render texture).
  Vector2 PixelSize() const;
  // World point to screen pixels (x, y from the bottom-left of the target, z = distance in front).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // Screen pixels plus a distance in front of the camera back to a world point.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;

  // Size of the screen the renderer draws to, set by the renderer (and by tests).
  static void SetScreenSize(int width, int height);
  static Vector2 ScreenSize();
};

}  // namespace pv
