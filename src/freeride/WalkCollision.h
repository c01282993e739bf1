#pragma once
// Keeps a walker out of the world's solid colliders: a step is tested by horizontal rays at the
// walker's shins, waist and head, at its middle and either flank, and stops `radius` short of the
// nearest wall; what is left of the step slides along the wall. Anything lower than STEP_HEIGHT
// (a kerb, a low step) is walked over; triggers and the walker's own colliders never block.
#include "platform/math/Math.h"

namespace pv {

class Transform;

class WalkCollision {
 public:
  // Obstacles lower than this (m above the feet) do not block.
  static constexpr float STEP_HEIGHT = 0.35f;
  // Gap kept between the walker's capsule and a wall (m).
  static constexpr float SKIN = 0.05f;

  float radius = 0.3f;  // m, the walker's capsule
  float height = 1.8f;  // m, feet to head

  // The part of the horizontal step `move` from the feet at `feet` that the walker `self` can
  // take: the whole step on open ground, up to the wall and then along it otherwise.
  Vector3 Resolve(const Transform& self, const Vector3& feet, const Vector3& move) const;

 private:
  struct Block {
    float free = 0;  // m the walker may go along the step's direction
    Vector3 normal{0};
  };
  // The nearest blocking surface along `direction` (unit, horizontal) within `length`, or none.
  bool Blocked(const Transform& self, const Vector3& feet, const Vector3& direction, float length,
               Block& out) const;
};

}  // namespace pv
