#pragma once
// The curved walk towards a waypoint shared by the path follower and the pedestrians: move along
// the own forward scaled by how well it points at the target (backwards when the target lies
// behind), and turn towards the target by a fraction of the way.
#include "platform/math/Math.h"

namespace pv {

class Transform;

struct CurvedMove {
  float sqrDistance = 0;  // squared distance to the target, measured before the step

  // The pace comes from the forward before the step. turnFirst: move along the turned forward
  // (pedestrians); otherwise along the old one (vehicles). Position and rotation are set together.
  static CurvedMove Step(Transform& transform, const Vector3& target, float speed, float dt,
                         float turnFraction, bool turnFirst);
  // The rotation that looks along d, or `current` when d is too short to give a direction.
  static Quaternion LookAlong(const Vector3& d, const Quaternion& current);
};

}  // namespace pv
