/*
 * Tabulates the rasterizer thread count chosen for a given core count and load.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/RasterizerThreads.h"

namespace pv {
namespace {

TEST(RasterizerThreads, IdleCoresPlusTwoWithinTheUsefulRange) {
  struct Case {
    int cores;
    double load;
    int expected;
  };
  // 15 cores at load 12 give 15 - 12 + 2 = 5; load 20 would give -3 and is raised to 2.
  const Case cases[] = {
      {15, 0.0, 8}, {15, 9.5, 8}, {15, 12.0, 5}, {15, 20.0, 2}, {2, 0.0, 2},  {2, 5.0, 2},
      {1, 0.0, 1},  {4, 1.0, 4},  {0, 0.0, 1},   {15, -1.0, 8}, {15, NAN, 8}, {32, 0.0, 8},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RasterizerThreads::Choose(c.cores, c.load), c.expected) << c.cores << " cores, load " << c.load;
}

}  // namespace
}  // namespace pv
