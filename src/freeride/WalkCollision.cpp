/*
 * Cuts a walking step down to what fits before the nearest wall. Resolve calls Blocked at most
 * twice, first along the step and then along the wall's face from where the first part ended, so a
 * corner stops the slide too. Nothing is remembered between calls.
 */
#include "freeride/WalkCollision.h"

#include <algorithm>

#include "platform/physics/SolidRaycast.h"

namespace pv {

bool WalkCollision::Blocked(const Transform& self, const Vector3& feet, const Vector3& direction,
                            float length, Block& out) const {
  const Vector3 side = glm::cross(math::UP, direction) * (radius * 0.7f);
  // With the default size the rays run at 0.35, 0.9 and 1.5 m; the max keeps a short walker's top
  // ray from dropping under STEP_HEIGHT.
  const float heights[] = {STEP_HEIGHT, height * 0.5f, std::max(STEP_HEIGHT, height - radius)};
  const Vector3 flanks[] = {Vector3(0), side, -side};
  bool blocked = false;
  for (float h : heights)
    for (const Vector3& flank : flanks) {
      auto hit = SolidRaycast::Nearest(feet + math::UP * h + flank, direction, length + radius + SKIN, &self);
      if (!hit) continue;
      // Negative when the walker already stands closer than radius plus SKIN; Resolve clamps it to
      // zero.
      const float free = hit->distance - radius - SKIN;
      if (!blocked || free < out.free) out = {free, hit->normal};
      blocked = true;
    }
  return blocked;
}

Vector3 WalkCollision::Resolve(const Transform& self, const Vector3& feet, const Vector3& move) const {
  Vector3 step(move.x, 0, move.z);
  float length = math::Magnitude(step);
  if (length < 1e-6f) return Vector3(0);
  Vector3 direction = step / length;
  Block block;
  if (!Blocked(self, feet, direction, length, block)) return step;
  // Up to the wall (never backwards: a walker already too close stays put rather than jitter).
  const Vector3 taken = direction * math::Clamp(block.free, 0, length);
  // The rest slides along the wall's face.
  Vector3 normal(block.normal.x, 0, block.normal.z);
  if (math::SqrMagnitude(normal) < 1e-6f) return taken;
  normal = glm::normalize(normal);
  Vector3 rest = step - taken;
  // Takes out the part heading into the wall: (0.03, 0, 0.04) against a normal of (-1, 0, 0)
  // leaves (0, 0, 0.04).
  rest -= normal * glm::dot(rest, normal);
  length = math::Magnitude(rest);
  if (length < 1e-6f) return taken;
  direction = rest / length;
  if (Blocked(self, feet + taken, direction, length, block))
    return taken + direction * math::Clamp(block.free, 0, length);
  return taken + rest;
}

}  // namespace pv
