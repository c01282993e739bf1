#pragma once
// A lesson scene: the start node, a limit at the start, an instruction volume with its sign at each
// crossing of the route, the finish and the level's hand-over; and the route as data (waypoints on
// the driving lane and the way taken at each crossing) for the autopilot and the minimap.
#include "Lesson.h"
#include "RoadMap.h"
#include "SceneJson.h"

namespace contentgen {

struct LessonOutput {
  SceneFile scene;
  Json route;  // the route file's content
};

LessonOutput BuildLesson(const RoadMap& map, const Lesson& lesson);
// The instruction sign's arrows and anchors, shared with the free-ride signposts.
Obj InstructionVolume(const RoadMap& map, const RouteTurn& turn);

}  // namespace contentgen
