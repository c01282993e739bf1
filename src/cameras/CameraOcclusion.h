#pragma once
// Keeps a camera in front of walls: the chase camera and the on-foot follow camera both stop just
// before the first solid collider between what they watch and where they would stand.
#include "platform/math/Math.h"
#include "platform/scene/Layers.h"

namespace pv {
class Transform;
}

namespace pv::camera {

// How far in front of an obstacle a camera stops (m).
constexpr float OCCLUSION_MARGIN = 0.2f;

// Where a camera meant to stand at `eye` while watching `focus` goes so that nothing solid lies in
// between (triggers and the parts of `self` do not count): OCCLUSION_MARGIN off the first
// obstacle's surface, or `eye` itself when the view is clear.
Vector3 PullIn(const Vector3& focus, const Vector3& eye, const Transform* self, LayerMask mask);

// What PullIn(focus, eye, ...) does to the physics world, without casting its ray: like every
// query, the ray first lets in the colliders made since the last one (Physics::LetPendingIn). A camera that
// nobody draws calls this in place of PullIn, so that the world never depends on whether a picture is drawn.
void PullInUnseen(const Vector3& focus, const Vector3& eye);

}  // namespace pv::camera
