#pragma once
// The lessons of one map: each drives a route through the map's nodes (town and country maps) or a
// stretch of the highway loop, and is built into a lesson scene and a route file.
#include <string>
#include <vector>

#include "Description.h"
#include "RoadMap.h"

namespace contentgen {

// One crossing on a route: the gate the car enters by, the gate it leaves by and the way that is.
struct RouteTurn {
  int node = -1;
  int enter = 0, exit = 0;
  int direction = 2;   // (exit - enter) mod 4: 1 left, 2 straight on, 3 right
  bool judged = true;  // an instruction volume stands there
  bool blinkersOnly = false;
};

struct Lesson {
  std::string name;
  int line = 0;
  std::vector<int> route;  // node indices, first to last
  std::vector<RouteTurn> turns;
  int traffic = 0;  // traffic cars the lesson asks for along its route
  bool exam = false;
  double from = 0, to = 0;  // highway: metres along the loop
  int checkpoints = 0;      // highway
};

struct LessonSet {
  std::string file;
  std::vector<Lesson> lessons;
};

// Reads the lessons of `map`; checks names, routes and the lesson count.
LessonSet ParseLessons(const std::string& text, const std::string& file, const RoadMap& map);

const char* DirectionName(int direction);

}  // namespace contentgen
