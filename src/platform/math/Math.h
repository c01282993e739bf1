#pragma once
// Vectors, rotations and the few helpers game code needs. The world is Y-up with +Z forward and
// +X right (a left-handed basis, as in most game engines); a positive yaw turns forward towards
// right. Angles in the interface are degrees.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace pv {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// RGBA in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
};

namespace math {

constexpr float DEG2RAD = 0.017453292519943295f;
constexpr float RAD2DEG = 57.29577951308232f;
constexpr Vector3 FORWARD{0, 0, 1};
constexpr Vector3 RIGHT{1, 0, 0};
constexpr Vector3 UP{0, 1, 0};

inline Quaternion Identity() {
  return Quaternion(1, 0, 0, 0);
}

// Rotation from Euler angles in degrees, applied roll (z), then pitch (x), then yaw (y).
inline Quaternion Euler(float x, float y, float z) {
  return glm::angleAxis(y * DEG2RAD, UP) * glm::angleAxis(x * DEG2RAD, RIGHT) *
         glm::angleAxis(z * DEG2RAD, FORWARD);
}
inline Quaternion Euler(const Vector3& e) {
  return Euler(e.x, e.y, e.z);
}

// Euler angles in degrees (each in [0, 360)) that Euler() turns back into the same rotation.
Vector3 ToEuler(const Quaternion& q);

// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = UP);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Smallest angle between two vectors in degrees (0..180).
float Angle(const Vector3& a, const Vector3& b);
// Angle from a to b around axis, in degrees (-180..180).
float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis);

inline float Clamp(float v, float lo, float hi) {
  return std::clamp(v, lo, hi);
}
inline float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
  return a + (b - a) * Clamp01(t);
}
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
// Shortest difference between two angles in degrees (-180..180].
float DeltaAngle(float current, float target);
inline float Magnitude(const Vector3& v) {
  return glm::length(v);
}
inline float SqrMagnitude(const Vector3& v) {
  return glm::dot(v, v);
}
inline float Distance(const Vector3& a, const Vector3& b) {
  return glm::length(a - b);
}
inline Vector3 Normalized(const Vector3& v) {
  float len = glm::length(v);
  return len > 1e-6f ? v / len : Vector3(0);
}

}  // namespace math
}  // namespace pv
