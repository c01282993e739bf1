#include "platform/math/Math.h"

namespace pv::math {

namespace {
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Vector3 ToEuler(const Quaternion& qIn) {
  // q = Ry * Rx * Rz. Its matrix gives: m[2][1] (row 1, col 2 in column-major) = -sin(x).
  Quaternion q = glm::normalize(qIn);
  glm::mat3 m = glm::mat3_cast(q);
  // Column-major: m[col][row]. Forward column is m[2], up column is m[1], right column m[0].
  float sx = -m[2][1];
  sx = Clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put all of the remaining turn into yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * RAD2DEG), Wrap360(y * RAD2DEG), Wrap360(z * RAD2DEG)};
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
  Vector3 f = Normalized(forwardIn);
  if (SqrMagnitude(f) < 1e-12f) return Identity();
  Vector3 r = glm::cross(upIn, f);
  if (SqrMagnitude(r) < 1e-12f) r = glm::cross(std::fabs(f.y) < 0.99f ? UP : RIGHT, f);
  r = Normalized(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * DEG2RAD, Normalized(axis));
}

float Angle(const Vector3& a, const Vector3& b) {
  float d = std::sqrt(SqrMagnitude(a) * SqrMagnitude(b));
  if (d < 1e-15f) return 0;
  return std::acos(Clamp(glm::dot(a, b) / d, -1.0f, 1.0f)) * RAD2DEG;
}

float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis) {
  float angle = Angle(a, b);
  // Positive when a positive rotation about axis turns a towards b (forward to right about up).
  float s = glm::dot(axis, glm::cross(a, b));
  return s < 0 ? -angle : angle;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float dist = glm::length(d);
  if (dist <= maxDelta || dist == 0) return target;
  return current + d / dist * maxDelta;
}

float DeltaAngle(float current, float target) {
  float d = std::fmod(target - current, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

}  // namespace pv::math
