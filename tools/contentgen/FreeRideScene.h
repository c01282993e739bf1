#pragma once
// A map's free-ride scene: where the car starts, the fuel stations with their refuel areas, spare
// gas cans, the five hidden coins and the points of interest for the minimap.
#include "RoadMap.h"
#include "SceneJson.h"

namespace contentgen {

SceneFile BuildFreeRide(const RoadMap& map);

}  // namespace contentgen
