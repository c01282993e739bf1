#include "highway/HighwayUtils.h"

#include <algorithm>
#include <cstdlib>

namespace pv {

int HighwayUtils::GetCircularIndex(int wpCount, int currentWp, int delta) {
  if (wpCount <= 0) return 0;
  int r = currentWp + delta;
  if (r <= 0 && delta < 0) r += wpCount;
  r %= wpCount;
  return r < 0 ? r + wpCount : r;  // a delta beyond one lap still lands on the road
}

int HighwayUtils::CircularDistance(int wpCount, int a, int b) {
  if (wpCount <= 0) return std::abs(a - b);
  int d = std::abs(a - b) % wpCount;
  return std::min(d, wpCount - d);
}

}  // namespace pv
