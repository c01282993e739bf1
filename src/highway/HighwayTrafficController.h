#pragma once
// The highway's traffic: a pool of traffic vehicles parked out of sight (the children of
// `vehiclesHolder`; a parked vehicle stands at its scene pose with its object inactive, so it
// costs nothing a frame). While the lesson runs it puts one on a lane a few waypoints ahead of the player
// every 1 to 2 s of game time, up to maxActiveVehicles at once, and parks again those that fall
// behind or run too far ahead. Lane 0 takes 45% of the spawns, lane 1 45%, lane 2 10%; the lanes
// run alongside the reference path with their waypoints at the same indices.
//
// A spawn is refused for the frame when a vehicle of the chosen lane heads for a waypoint near the
// spawn waypoint (counted around the loop) or stands within vehicleClearance of the spawn point, or
// the player's car is within playerClearance of it; the next frame draws again. Every draw comes
// from the one generator seeded with `seed`, so the same seed and the same drive give the same
// traffic.
#include <cstdint>
#include <vector>

#include "platform/math/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class HighwayGameController;
class HighwayTrafficVehicleInfo;
class PathController;
class PathFollower;

class HighwayTrafficController : public Component {
 public:
  static constexpr int LANE_COUNT = 3;
  static constexpr int SPAWN_SPACING_WP = 2;           // a lane neighbour this many waypoints away blocks
  static constexpr float MIN_SPEED_ON_DETECTION = 20;  // traffic speed
  static constexpr float LANE_BASE_KMH = 100, LANE_STEP_KMH = 20, LANE_MAX_KMH = 200;

  Ref<Transform> vehiclesHolder;              // its children are the pool
  std::vector<Ref<PathController>> paths;     // the lanes 0, 1, 2
  Ref<HighwayGameController> gameController;  // found on the same object at start when not set
  int32_t seed = 1;                           // seed of the traffic's random draws
  float playerClearance = 30;                 // world units: no spawn this close to the player's car
  float vehicleClearance = 12;                // world units: nor this close to a vehicle of the same lane
  bool rearSensors = false;  // keep the cars' stop-line sensors; a highway has no stop lines, and
                             // without them a car costs a third less physics

  std::vector<Ref<PathFollower>> activeVehicles;  // on the road, in spawn order
  std::vector<Ref<PathFollower>> pasiveVehicles;  // parked

  void Start() override;
  void Update() override;

  // One frame's work, as Update does it (exposed for tests).
  void Generate();
  void Remove();

  int ActiveCount() const { return activeVehiclesCount; }
  int MaxActiveVehicles() const { return maxActiveVehicles; }
  int GenerationDistance() const { return generationFWDistanceWP; }
  int DeleteForwardDistance() const { return deleteFWDistanceWP; }
  int DeleteBackwardDistance() const { return deleteBWDistanceWP; }
  int PathWPCount() const { return pathWPCount; }
  // Traffic speed a vehicle gets on `lane`: 100, 120 and 140 km/h.
  static float LaneSpeed(int lane);
  // The vehicle's progress, comparable with the player's unwrapped progress.
  static int Progress(const PathFollower& vehicle);

 private:
  bool LaneClear(int lane, int wp) const;
  bool SpawnPointClear(int lane, int startPoint) const;
  void PutOnLane(PathFollower& vehicle, int lane, int wp);
  void Park(PathFollower& vehicle);

  int32_t maxActiveVehicles = 15;
  int32_t generationFWDistanceWP = 3;
  int32_t deleteFWDistanceWP = 20;
  int32_t deleteBWDistanceWP = 2;
  float minGenTimeDelta = 1, maxGenTimeDelta = 2;          // seconds
  std::vector<Ref<HighwayTrafficVehicleInfo>> activeInfo;  // beside activeVehicles, looked up once
  int32_t activeVehiclesCount = 0;
  double lastGenerationTime = 0;  // game seconds
  int32_t pathWPCount = 0;
  Random random;
};

}  // namespace pv
