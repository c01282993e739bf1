#pragma once
// The highway: a closed oval of two carriageways with three lanes each and a median barrier, exit
// ramps that leave the route, and the lessons' stretches along it. The player drives the right
// carriageway anticlockwise seen from above.
#include "Lesson.h"
#include "RoadMap.h"
#include "SceneJson.h"

namespace contentgen {

constexpr double LANE_WIDTH = 3.75;

double LoopLength(const Loop& loop);
// Point and heading at distance s along the centre of the median (wraps around).
void LoopPointAt(const Loop& loop, double s, Vec2& point, Vec2& heading);
// Offset of the middle of the player's carriageway from the median's centre.
double CarriagewayOffset(const Loop& loop);

SceneFile BuildHighwayScene(const RoadMap& map);
// The lesson's own objects on the highway; `route` receives its waypoints.
void AddHighwayLesson(const RoadMap& map, const Lesson& lesson, SceneFile& scene, Json& route);

}  // namespace contentgen
