#pragma once
// A lesson's route as the content generator writes it (routes/NAME.json): the driving line as
// waypoints about 5 m apart, the crossings on it in order with the gate the car enters by, the
// gate it leaves by and the way that is, and the limit of each road between them.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace pv {

struct LessonRoute {
  struct Crossing {
    std::string node;
    Vector3 position{0};
    int enter = 0;
    int exit = 0;
    std::string direction;  // "LEFT", "RIGHT" or "FORWARD"
    bool instruction = false;
    std::string control;  // "signal", "stop" or "plain"
  };
  std::vector<Vector3> waypoints;
  std::vector<Crossing> crossings;
  std::vector<float> roadLimits;  // km/h, one per road, in route order (empty on the highway)

  static std::optional<LessonRoute> ParseText(const std::string& text, std::string& error);
  static std::optional<LessonRoute> Load(const std::string& path, std::string& error);
};

}  // namespace pv
