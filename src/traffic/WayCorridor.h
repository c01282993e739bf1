#pragma once
// The strip of road a traffic vehicle will drive over next: its own walk along its path stepped
// ahead from where it stands, for a given length, as the trails of its middle and of its nose, a
// given half width either side. A turning vehicle's nose points off its way; this strip bends with
// the way, so what stands beside a bend is not in front of the vehicle.
#include <span>
#include <vector>

#include "platform/math/Math.h"

namespace pv {

class PathFollower;

struct WayCorridor {
  static constexpr float STEP = 0.1f;    // s of the stepped walk
  static constexpr int MAX_STEPS = 100;  // a walk that hardly moves ends here

  std::vector<Vector2> line;  // trail of the middle on the ground (x, z), world metres
  std::vector<Vector2> nose;  // trail of the nose, `noseAhead` m ahead of the middle
  float halfWidth = 0;        // m

  // The next `length` metres of the walk.
  static WayCorridor Ahead(const PathFollower& follower, float length, float halfWidth, float noseAhead);
  // Whether a ground footprint (a convex polygon, corners in order) reaches into the strip.
  bool Touches(std::span<const Vector2> footprint) const;
};

}  // namespace pv
