// The generated highway lessons carry the highway flow: one controller object, three lanes with as
// many waypoints as the reference path, a pool of the lesson's cars, the start and wrong-direction
// markers and a checkpoint component on every checkpoint.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace pv::test {
namespace {

using Json = nlohmann::json;

// A missing key or a value of another type gives an empty string, so malformed content fails an
// expectation instead of throwing. The contains test must come first, because reading an absent
// key of a const object is undefined.
std::string Str(const Json& o, const char* key) {
  return o.is_object() && o.contains(key) && o[key].is_string() ? o[key].get<std::string>() : "";
}
// The fallback is static because a reference is returned; a local empty array would dangle.
const Json& Arr(const Json& o, const char* key) {
  static const Json none = Json::array();
  return o.is_object() && o.contains(key) && o[key].is_array() ? o[key] : none;
}

// Searches the top level only, not children. The pointer refers into the scene and is valid only
// as long as that scene lives.
const Json* FindRoot(const Json& scene, const std::string& name) {
  for (const Json& o : Arr(scene, "objects"))
    if (Str(o, "name") == name) return &o;
  return nullptr;
}
const Json* Component(const Json& object, const std::string& type) {
  for (const Json& c : Arr(object, "components"))
    if (Str(c, "type") == type) return &c;
  return nullptr;
}
// Null counts as zero children, so a path name that resolves to nothing fails the waypoint check
// below without a crash.
size_t Children(const Json* o) {
  return o ? Arr(*o, "children").size() : 0;
}

TEST(HighwayContent, EveryLessonCarriesTheFlow) {
  for (int level = 0; level < 12; ++level) {
    const std::string name = "HL" + std::to_string(level);
    SCOPED_TRACE(name);
    std::ifstream in(std::string(PAVOLETTE_GENERATED_ASSETS) + "/scenes/" + name + ".json");
    ASSERT_TRUE(in.good());
    // Exceptions are turned off, so broken JSON yields a discarded value, which the object check
    // on the next line rejects.
    const Json scene = Json::parse(in, nullptr, false);
    ASSERT_TRUE(scene.is_object());
    const Json* flow = FindRoot(scene, "HighwayFlow");
    ASSERT_NE(flow, nullptr);
    const Json* game = Component(*flow, "HighwayGameController");
    const Json* traffic = Component(*flow, "HighwayTrafficController");
    ASSERT_TRUE(game && traffic);
    // The controller stores its path by name; the waypoints are the children of the root object
    // with that name, and their number is the measure for each lane.
    const size_t waypoints = Children(FindRoot(scene, Str(*game, "path")));
    EXPECT_GT(waypoints, 100u);
    const Json* lanes = FindRoot(scene, "HighwayLanes");
    ASSERT_NE(lanes, nullptr);
    ASSERT_EQ(Arr(*traffic, "paths").size(), 3u);
    for (const Json& lane : Arr(*lanes, "children")) EXPECT_EQ(Children(&lane), waypoints) << lane["name"];
    EXPECT_NE(FindRoot(scene, Str(*game, "wrongDirectionBlock")), nullptr);
    const Json* start = FindRoot(scene, "Marker_GAME_START");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(Str(*Component(*start, "HighwayGameMarker"), "markerType"), "GAME_START");
    const Json* checkpoints = FindRoot(scene, "Checkpoints");
    ASSERT_NE(checkpoints, nullptr);
    for (const Json& cp : Arr(*checkpoints, "children"))
      EXPECT_NE(Component(cp, "HighwayCheckpoint"), nullptr);
    const Json* pool = FindRoot(scene, Str(*traffic, "vehiclesHolder"));
    ASSERT_NE(pool, nullptr);
    for (const Json& car : Arr(*pool, "children"))
      EXPECT_NE(Component(car, "HighwayTrafficVehicleInfo"), nullptr);
  }
}

}  // namespace
}  // namespace pv::test
