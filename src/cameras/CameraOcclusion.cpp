/*
 * Ends the line from a watched point to a camera at the first solid hit, or, for a camera nobody
 * draws, just repeats that query's effect on the physics world.
 */
#include "cameras/CameraOcclusion.h"

#include "platform/physics/Physics.h"
#include "platform/physics/SolidRaycast.h"

namespace pv::camera {

Vector3 PullIn(const Vector3& focus, const Vector3& eye, const Transform* self, LayerMask mask) {
  if (auto hit = SolidRaycast::Between(focus, eye, self, mask))
    return hit->point + hit->normal * OCCLUSION_MARGIN;
  return eye;
}

void PullInUnseen(const Vector3& focus, const Vector3& eye) {
  // For a line this short SolidRaycast::Between asks nothing.
  if (math::Distance(focus, eye) < 1e-4f) return;
  Physics::LetPendingIn();
}

}  // namespace pv::camera
