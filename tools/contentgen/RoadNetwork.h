#pragma once
// The drivable network of a map scene: road strips with their markings, pavements and kerbs,
// crossings with four gates each, traffic lights, stop signs with their volumes, zebra crossings
// and the speed-limit volumes with their signs.
#include "RoadMap.h"
#include "SceneJson.h"

namespace contentgen {

// Road surface height; markings sit just above it.
constexpr double ROAD_Y = 0.05;
// Height of the centre of the rule volumes.
constexpr double VOLUME_Y = 1.5;

void AddRoadNetwork(const RoadMap& map, SceneFile& scene);
// A sign post with a plate and its text, front (-Z) towards drivers coming along +Z.
Obj Sign(const std::string& name, Vec2 pos, double yaw, const std::string& text, Json plate, Json ink);
// Distance of the stop line from a crossing's edge.
double StopLineSetback(const Road& road);

}  // namespace contentgen
