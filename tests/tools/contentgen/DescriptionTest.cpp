// A wrong description stops the generator with the file and line of the statement at fault, and
// the same descriptions always give the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ContentGenerator.h"
#include "Description.h"
#include "Lesson.h"
#include "RoadMap.h"
#include "Vehicles.h"

namespace contentgen {
namespace {

// A small valid map: a T-junction B with roads to A, C and D.
const std::string MAP =
    "map tee\nstyle town\nprefix T\nlessons 2\n"
    "node A 0 -100\nnode B 0 0 stop\nnode C 100 0\nnode D -100 0\n"
    "road A B\nroad B C limit=30\nroad B D\n";

// Returns the message of the DescriptionError that f throws, or an empty text when f finishes.
// Every expected message is non-empty, so a wrong description that gets accepted fails the
// comparison. Exceptions of other types pass through to the test framework.
std::string Error(const std::function<void()>& f) {
  try {
    f();
  } catch (const DescriptionError& e) {
    return e.what();
  }
  return "";
}

struct BadCase {
  const char* name;
  std::string text;  // appended to MAP, or a whole file when `whole`
  bool lessons;      // the text is a lesson file for MAP
  const char* message;
};
// GoogleTest finds this overload by argument type and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.name;
}

class BadDescription : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadDescription, FailsWithItsLine) {
  const BadCase& c = GetParam();
  std::string got = Error([&] {
    if (c.lessons) {
      RoadMap m = ParseRoadMap(MAP, "maps/tee.map");
      ParseLessons(c.text, "lessons/tee.lessons", m);
    } else {
      ParseRoadMap(MAP + c.text, "maps/tee.map");
    }
  });
  EXPECT_EQ(got, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, BadDescription,
    ::testing::Values(
        BadCase{"UnknownStatement", "bridge A C\n", false, "maps/tee.map:12: unknown statement \"bridge\""},
        BadCase{"UnknownNode", "road A Z\n", false, "maps/tee.map:12: no node named Z"},
        BadCase{"NodeAfterTheRoads", "node E 10 -100\n", false,
                "maps/tee.map:12: nodes come before the roads"},
        BadCase{"GateTaken", "road A C via=0,-20;80,0\n", false,
                "maps/tee.map:12: the road leaves A through gate 2, which the road of line 9 already uses"},
        BadCase{"BetweenGates", "road C D via=50,60\n", false,
                "maps/tee.map:12: the road leaves C between two gates; turn the node (yaw=) or add a bend"},
        BadCase{"LimitOutOfRange", "road A C limit=5\n", false,
                "maps/tee.map:12: limit must lie between 10 and 250 km/h"},
        BadCase{"UnknownOption", "road A C lanes=3\n", false,
                "maps/tee.map:12: road has no option \"lanes\""},
        BadCase{"WrongLessonName", "lesson TL1 A B C\n", true,
                "lessons/tee.lessons:1: the next lesson is TL0, not TL1"},
        BadCase{"NoRoad", "lesson TL0 A C\n", true, "lessons/tee.lessons:1: no road joins A and C"},
        BadCase{"TooFewLessons", "lesson TL0 A B C exam=1\n", true,
                "lessons/tee.lessons:1: tee has 2 lessons, the file describes 1"},
        BadCase{"NoExam", "lesson TL0 A B C\nlesson TL1 D B A\n", true,
                "lessons/tee.lessons:2: the last lesson is the exam (add exam=1)"},
        BadCase{"BlinkerOffRoute", "lesson TL0 A B C blinkers=D\nlesson TL1 D B A exam=1\n", true,
                "lessons/tee.lessons:1: blinkers=D is not a crossing on the route"}));

TEST(BadDescription, TheNumberErrorNamesTheWordAtFault) {
  // "1x" begins with a valid digit, so this also shows that a number must use up its whole word.
  EXPECT_EQ(Error([] { ParseRoadMap(MAP + "station S 1x 0\n", "maps/tee.map"); }),
            "maps/tee.map:12: x must be a number, not \"1x\"");
}

TEST(BadDescription, ACarOutOfTableOrderNamesTheExpectedId) {
  EXPECT_EQ(Error([] { ParseCars("car golf kind=hatch paint=#ffffff\n", "vehicles.cars"); }),
            "vehicles.cars:1: the cars follow the vehicle table: expected hummer");
}

TEST(Generator, TheSameDescriptionsGiveTheSameBytesAsTheBuild) {
  GeneratedFiles a = GenerateAll(std::string(PAVOLETTE_SOURCE_ASSETS) + "/source");
  GeneratedFiles b = GenerateAll(std::string(PAVOLETTE_SOURCE_ASSETS) + "/source");
  // Equal sizes, together with finding each path of a in b below, prove that both runs made the
  // same set of files. It must stop the test here, as at() throws on an absent path.
  ASSERT_EQ(a.files.size(), b.files.size());
  for (const auto& [path, text] : a.files) {
    EXPECT_EQ(text, b.files.at(path)) << path;
    // Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as empty
    // text and so differs from any non-empty one.
    std::ifstream in(std::filesystem::path(PAVOLETTE_GENERATED_ASSETS) / path, std::ios::binary);
    std::ostringstream disk;
    disk << in.rdbuf();
    EXPECT_EQ(disk.str(), text) << path << " differs from the build's copy";
  }
}

}  // namespace
}  // namespace contentgen
