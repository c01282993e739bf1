// Reading a lesson's route file: what the generator writes, and the broken files refused.
#include <gtest/gtest.h>

#include "autopilot/LessonRoute.h"

namespace pv {
namespace {

// ParseText gives a result that tests false on failure and puts the reason in `error`, which the
// first assertion prints.
TEST(LessonRoute, ReadsWaypointsCrossingsAndLimits) {
  std::string error;
  auto r = LessonRoute::ParseText(R"({"waypoints": [[0, 0.05, 0], [5, 0.05, 0], [10, 0.05, 0]],
      "crossings": [{"node": "B2", "position": [5, 0, 0], "enter": 1, "exit": 2, "direction": "LEFT",
                     "instruction": true, "control": "stop"}],
      "roads": [{"limit": 30}, {"limit": 50}]})",
                                  error);
  ASSERT_TRUE(r) << error;
  ASSERT_EQ(r->waypoints.size(), 3u);
  EXPECT_FLOAT_EQ(r->waypoints[2].x, 10);
  ASSERT_EQ(r->crossings.size(), 1u);
  EXPECT_EQ(r->crossings[0].node, "B2");
  // Enter and exit are gate numbers, accepted from 0 to 3.
  EXPECT_EQ(r->crossings[0].exit, 2);
  EXPECT_EQ(r->crossings[0].control, "stop");
  // The limits of the roads come out as one flat list in the order of the file.
  EXPECT_EQ(r->roadLimits, (std::vector<float>{30, 50}));
}

// Expected errors are beginnings only. The last case, a crossing with nothing but its node, asks
// just for "route: ", leaving open which absent field is reported; the gate case uses 4, one past
// the highest gate.
TEST(LessonRoute, RefusesBrokenFiles) {
  const struct {
    const char* text;
    const char* error;
  } CASES[] = {
      {"not json", "route is not JSON"},
      {R"({"crossings": []})", "route: waypoints missing"},
      {R"({"waypoints": [[0, 0, 0]]})", "route: fewer than two waypoints"},
      {R"({"waypoints": [[0, 0], [1, 0, 0]]})", "route: a waypoint is not [x, y, z]"},
      {R"({"waypoints": [[0, 0, 0], [1, 0, 0]], "crossings": [{"node": "A", "position": [0, 0, 0],
          "enter": 4, "exit": 0, "direction": "LEFT"}]})",
       "route: a gate outside 0..3 at A"},
      {R"({"waypoints": [[0, 0, 0], [1, 0, 0]], "crossings": [{"node": "A"}]})", "route: "},
  };
  for (const auto& c : CASES) {
    // Fresh for each case, so a message from the case before cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(LessonRoute::ParseText(c.text, error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave " << error;
  }
}

}  // namespace
}  // namespace pv
