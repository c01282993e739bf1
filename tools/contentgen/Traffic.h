#pragma once
// Town and country traffic: cars that go round the blocks (every loop of roads that turns right at
// each crossing), walkers on the zebra crossings, and the manager that wakes the groups near the
// player's car.
#include "RoadMap.h"
#include "SceneJson.h"

namespace contentgen {

void AddTraffic(const RoadMap& map, SceneFile& scene);

}  // namespace contentgen
