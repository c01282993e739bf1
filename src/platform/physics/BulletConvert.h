#pragma once
// Conversions between our GLM types and Bullet's. Bullet's maths does not depend on handedness, so
// components map one to one.
#include <LinearMath/btTransform.h>

#include "platform/math/Math.h"

namespace pv {

inline btVector3 ToBt(const Vector3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBt(const Quaternion& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Vector3 FromBt(const btVector3& v) {
  return Vector3(v.x(), v.y(), v.z());
}
inline Quaternion FromBt(const btQuaternion& q) {
  return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
  return btTransform(ToBt(q), ToBt(p));
}

}  // namespace pv
