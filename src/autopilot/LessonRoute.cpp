/*
 * Turns a route's JSON into a LessonRoute, or into nullopt with a message in `error`. Load reads
 * the file and hands its text to ParseText, which stops at the first bad entry, so a caller gets a
 * whole route or none. Waypoints are checked by hand; wrong or missing values in crossings and
 * roads mostly surface as JSON exceptions, turned into the same kind of message.
 */
#include "autopilot/LessonRoute.h"

#include <nlohmann/json.hpp>

#include "platform/json/Json.h"
#include "platform/store/Files.h"

namespace pv {

namespace {

// 4 * 1048576 = 4194304 bytes, the cap for both the file read and the parser.
constexpr size_t MAX_ROUTE_BYTES = 4u << 20;

bool ReadPoint(const nlohmann::json& j, Vector3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  for (int i = 0; i < 3; ++i)
    if (!j[i].is_number()) return false;
  // Written only once all three numbers are checked, so a failed read leaves `out` as it was.
  out = Vector3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
  return true;
}

}  // namespace

std::optional<LessonRoute> LessonRoute::ParseText(const std::string& text, std::string& error) {
  Result<nlohmann::json> doc = JsonParse(text, JsonLimits{MAX_ROUTE_BYTES});
  if (!doc) return error = "route is not JSON: " + doc.error(), std::nullopt;
  const nlohmann::json& j = *doc;
  if (!j.is_object() || !j.contains("waypoints") || !j["waypoints"].is_array())
    return error = "route: waypoints missing", std::nullopt;
  LessonRoute route;
  for (const auto& w : j["waypoints"]) {
    Vector3 p;
    if (!ReadPoint(w, p)) return error = "route: a waypoint is not [x, y, z]", std::nullopt;
    route.waypoints.push_back(p);
  }
  if (route.waypoints.size() < 2) return error = "route: fewer than two waypoints", std::nullopt;
  try {
    // A missing "crossings" key counts as an empty list, but inside a crossing `at` throws for a
    // missing key, and the catch below rejects the route.
    for (const auto& c : j.value("crossings", nlohmann::json::array())) {
      Crossing x;
      x.node = c.at("node").get<std::string>();
      if (!ReadPoint(c.at("position"), x.position)) return error = "route: bad crossing position", std::nullopt;
      x.enter = c.at("enter").get<int>();
      x.exit = c.at("exit").get<int>();
      x.direction = c.at("direction").get<std::string>();
      x.instruction = c.value("instruction", false);
      x.control = c.value("control", "plain");
      if (x.enter < 0 || x.enter > 3 || x.exit < 0 || x.exit > 3)
        return error = "route: a gate outside 0..3 at " + x.node, std::nullopt;
      route.crossings.push_back(std::move(x));
    }
    for (const auto& r : j.value("roads", nlohmann::json::array())) route.roadLimits.push_back(r.at("limit").get<float>());
  } catch (const nlohmann::json::exception& e) {
    return error = std::string("route: ") + e.what(), std::nullopt;
  }
  return route;
}

std::optional<LessonRoute> LessonRoute::Load(const std::string& path, std::string& error) {
  Result<std::string> text = Files::ReadText(path, MAX_ROUTE_BYTES);
  if (!text) return error = "cannot read the route: " + text.error(), std::nullopt;
  auto route = ParseText(*text, error);
  // ParseText knows no file name, so the path is put in front here.
  if (!route) error = path + ": " + error;
  return route;
}

}  // namespace pv
