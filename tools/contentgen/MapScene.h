#pragma once
// The scene of a map: sky, sun and ground, the road network, the scenery and the traffic
// and pedestrian paths. The highway map is its own loop.
#include "RoadMap.h"
#include "SceneJson.h"

namespace contentgen {

SceneFile BuildMapScene(const RoadMap& map);
// The objects every map needs: render settings, sun and ground (the game scene brings the cameras).
void AddEnvironment(const RoadMap& map, SceneFile& scene, Vec2 lo, Vec2 hi);
// A waypoint path for traffic or pedestrians: the path object stands at `at` and its children are
// the waypoints, in order; the waypoints marked as corners slow traffic for a right turn.
Obj WaypointPath(const std::string& name, int id, Vec2 at, const std::vector<Vec2>& points,
                 const std::vector<bool>& corner);
// Lane centre `offset` metres to the right of a polyline.
std::vector<Vec2> Offset(const std::vector<Vec2>& line, double offset);

}  // namespace contentgen
