/*
 * Smoothing and angle helpers for the cameras, with angles in degrees. They keep no state:
 * SmoothDamp's velocity lives with the caller, who passes the same one back on each call.
 */
#include "cameras/CameraMath.h"

#include <cmath>

namespace pv::camera {

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = math::Clamp01(t);
  // q and -q are the same rotation; flipping on a negative dot blends along the shorter arc.
  Quaternion to = glm::dot(a, b) < 0 ? -b : b;
  Quaternion q(a.w + (to.w - a.w) * t, a.x + (to.x - a.x) * t, a.y + (to.y - a.y) * t,
               a.z + (to.z - a.z) * t);
  float len = glm::length(q);
  return len > 1e-9f ? q / len : to;
}

float LerpAngle(float a, float b, float t) {
  return a + math::DeltaAngle(a, b) * math::Clamp01(t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (result > target)) {
    result = target;
    // Velocity left in would carry the next call past the target.
    velocity = 0;
  }
  return result;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
  // Unwraps the target next to `current`: 350 to 10 runs as 350 to 370.
  target = current + math::DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, dt);
}

float ClampAngle(float a, float min, float max) {
  if (a < -360) a += 360;
  if (a > 360) a -= 360;
  return math::Clamp(a, min, max);
}

// Wraps into the range above -180 up to 180: 190 gives -170, and -180 gives 180.
float Signed(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

std::optional<Vector3> SmoothApproach(const Vector3& p, const Vector3& q, const Vector3& r, float k, float dt,
                                      float timeScale) {
  const Vector3 zero(0);
  if (timeScale == 0 || !std::isfinite(k) || k == 0 || p == zero || q == zero || r == zero)
    return std::nullopt;
  // The small addend keeps t off zero when dt is 0, since the next line divides by it.
  float t = dt * k + 0.00001f;
  Vector3 v = (r - q) / t;
  // Follows a target moving evenly from q to r: with p = q = 1, r = 2 and t = 1 a coordinate
  // becomes 1 + 1/e, about 1.37.
  Vector3 result = r - v + (p - q + v) * std::exp(-t);
  // A place with one endless or undefined coordinate would stick to the rig for good.
  bool finite = std::isfinite(result.x) && std::isfinite(result.y) && std::isfinite(result.z);
  if (!finite || result == zero) return std::nullopt;
  return result;
}

}  // namespace pv::camera
