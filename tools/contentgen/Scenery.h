#pragma once
// What stands beside the roads: houses and halls with rows of windows, street lamps, trees,
// parked cars, fields and fences. Placed from the map's seed, the same every time.
#include "RoadMap.h"
#include "SceneJson.h"

namespace contentgen {

void AddScenery(const RoadMap& map, SceneFile& scene);
// A house block of `size` (width, height, depth) standing on the ground at `pos`, front towards -Z
// after `yaw`.
Obj House(const std::string& name, Vec2 pos, double yaw, double w, double h, double d, int wall,
          bool solid = true);
Obj TreeAt(const std::string& name, Vec2 pos, double size, double tint);

}  // namespace contentgen
