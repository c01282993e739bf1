/*
 * Keeps a fixed pool of vehicles circulating between parked and driving, and creates none of its
 * own. Start parks the whole pool; after that each update, once the game controller is ready,
 * tries one spawn and then parks the vehicles outside the window around the player. Spawning works
 * with waypoints wrapped to the loop, removal with unwrapped progress, and the lap offset set when
 * a vehicle is put on a lane links the two. The active vehicles, their infos and the count must
 * change together.
 */
#include "highway/HighwayTrafficController.h"

#include <algorithm>

#include "highway/HighwayGameController.h"
#include "highway/HighwayTrafficVehicleInfo.h"
#include "highway/HighwayUtils.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "traffic/PathController.h"
#include "traffic/PathFollower.h"
#include "traffic/RadarBack.h"
#include "traffic/RadarBody.h"
#include "traffic/TrafficVehicleController.h"

namespace pv {

namespace {

HighwayTrafficVehicleInfo* InfoOf(const PathFollower& vehicle) {
  return vehicle.GetComponent<HighwayTrafficVehicleInfo>();
}

// Drops the vehicles that were destroyed since they joined a list.
void DropDestroyed(std::vector<Ref<PathFollower>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<PathFollower>& v) { return !v; }),
             list.end());
}

}  // namespace

// Lane 0 gives 100 km/h and lane 2 gives 20 * 2 + 100 = 140; the cap of 200 is reached at lane 5.
// The result is converted to traffic speed.
float HighwayTrafficController::LaneSpeed(int lane) {
  return PathFollower::KVRToTrafficSpeed(
      std::clamp(LANE_STEP_KMH * lane + LANE_BASE_KMH, LANE_BASE_KMH, LANE_MAX_KMH));
}

int HighwayTrafficController::Progress(const PathFollower& vehicle) {
  const HighwayTrafficVehicleInfo* info = InfoOf(vehicle);
  return vehicle.GetCurrentPointNoMod() + (info ? info->lapOffset : 0);
}

void HighwayTrafficController::Start() {
  if (!gameController) gameController = GetComponent<HighwayGameController>();
  // Going through the unsigned 32-bit type keeps a negative seed from being sign-extended: -1
  // becomes 4294967295.
  random.Seed(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
  // The first lane's node count stands for all lanes, which share waypoint indices. Zero keeps
  // Generate from spawning and from dividing by zero.
  pathWPCount = !paths.empty() && paths[0] ? paths[0]->nodeCount : 0;
  pasiveVehicles.clear();
  activeVehicles.clear();
  activeInfo.clear();
  activeVehiclesCount = 0;
  if (!vehiclesHolder) {
    Log::Warning("highway", "traffic without a vehicle pool");
    return;
  }
  for (int i = 0; i < vehiclesHolder->ChildCount(); ++i) {
    GameObject* o = vehiclesHolder->GetChild(i)->gameObject;
    auto* follower = o->GetComponent<PathFollower>();
    if (!follower) {
      Log::Warningf("highway", o->name, ": a pool vehicle without a path follower");
      continue;
    }
    // Added before the vehicle first drives, so that the pose it records is the scene pose.
    if (!o->GetComponent<HighwayTrafficVehicleInfo>()) o->AddComponent<HighwayTrafficVehicleInfo>();
    pasiveVehicles.emplace_back(follower);
    // Parked: nothing moves it until it is put on a lane.
    follower->SetActive(false);
    if (auto* controller = o->GetComponent<TrafficVehicleController>()) {
      controller->radarEnabled = false;
      controller->SetEnabled(false);
    }
    if (!rearSensors)
      if (auto* back = o->GetComponentInChildren<RadarBack>(true)) back->gameObject->SetActive(false);
    o->SetActive(false);  // out of the physics world and the frame while parked
  }
}

void HighwayTrafficController::Update() {
  if (!gameController || !gameController->isReady) return;
  Generate();
  if (activeVehiclesCount > 0) Remove();
}

void HighwayTrafficController::Generate() {
  // Drawn anew on every call, before any return, so the wait is decided frame by frame: 1.5 s
  // after the last spawn about half the draws let one through, and from 2 s on they all do.
  const float pause = random.Range(minGenTimeDelta, maxGenTimeDelta);
  const double now = Time::GameTime();
  if (now < lastGenerationTime + pause) return;
  if (activeVehiclesCount >= maxActiveVehicles || pathWPCount <= 0) return;
  // Done before counting, so the index drawn below cannot pick a destroyed vehicle.
  DropDestroyed(pasiveVehicles);
  const int parked = static_cast<int>(pasiveVehicles.size());
  if (parked == 0) return;  // a pool smaller than the limit is all on the road
  // The vehicle parked last is left out while others are parked.
  const int index = random.Range(0, std::max(parked - 2, 0));
  // On a road of 100 waypoints with the player at 98, this gives (98 + 3) % 100 = 1, and the
  // vehicle starts at waypoint 2.
  const int wp =
      HighwayUtils::GetCircularIndex(pathWPCount, gameController->currentWP, generationFWDistanceWP);
  // Both ends are included: 0 to 44 picks lane 0, 45 to 89 lane 1 and 90 to 99 lane 2.
  const int r = random.Range(0, 99);
  const int lane = r < 45 ? 0 : r < 90 ? 1 : 2;
  if (lane >= static_cast<int>(paths.size()) || !paths[static_cast<size_t>(lane)]) return;
  if (!LaneClear(lane, wp)) return;
  const int startPoint = (wp + 1) % pathWPCount;
  if (!SpawnPointClear(lane, startPoint)) return;
  // A copy of the reference, because the pool entry is erased below while the vehicle is still
  // needed.
  Ref<PathFollower> vehicle = pasiveVehicles[static_cast<size_t>(index)];
  PutOnLane(*vehicle, lane, wp);
  // Both lists grow together, even when the info is null, because Remove reads them by the same
  // index.
  activeVehicles.push_back(vehicle);
  activeInfo.emplace_back(InfoOf(*vehicle));
  pasiveVehicles.erase(pasiveVehicles.begin() + index);
  ++activeVehiclesCount;
  lastGenerationTime = now;
}

// On a loop of 100, a vehicle heading for waypoint 99 is 2 away from waypoint 1 and blocks it.
bool HighwayTrafficController::LaneClear(int lane, int wp) const {
  // Counted around the loop: at the end of the road waypoint 0 neighbours the last one.
  for (const Ref<PathFollower>& v : activeVehicles)
    if (v && v->pathId == lane &&
        HighwayUtils::CircularDistance(pathWPCount, v->GetCurrentPoint(), wp) <= SPAWN_SPACING_WP)
      return false;
  return true;
}

// Compares squared distances, which spares the square roots. Without a player's car only the
// vehicles of the lane count.
bool HighwayTrafficController::SpawnPointClear(int lane, int startPoint) const {
  const Vector3 spawn = paths[static_cast<size_t>(lane)]->GetNodePos(startPoint);
  if (const Transform* car = HighwayGameController::PlayerTransform())
    if (math::SqrMagnitude(spawn - car->Position()) < playerClearance * playerClearance) return false;
  for (const Ref<PathFollower>& v : activeVehicles)
    if (v && v->pathId == lane &&
        math::SqrMagnitude(spawn - v->transform->Position()) < vehicleClearance * vehicleClearance)
      return false;
  return true;
}

void HighwayTrafficController::PutOnLane(PathFollower& vehicle, int lane, int wp) {
  const float speed = LaneSpeed(lane);
  vehicle.gameObject->SetActive(true);
  if (auto* controller = vehicle.GetComponent<TrafficVehicleController>()) {
    controller->minSpeedOnDetection = MIN_SPEED_ON_DETECTION;
    controller->detectSpeedLimit = lane == 0;
    controller->radarEnabled = true;
    controller->SetEnabled(true);
    // Lane 0 keeps to signs; it starts from its lane speed, not from a limit of an earlier run.
    if (controller->radarBody) controller->radarBody->activeSpeedLimit = PathFollower::ToKVRSpeed(speed);
  }
  const int startPoint = (wp + 1) % pathWPCount;
  vehicle.startPoint = startPoint;
  vehicle.pathId = lane;
  vehicle.path = paths[static_cast<size_t>(lane)].Get();
  // The lane speed is the base speed, so the per-frame speed rule keeps it.
  vehicle.ChangeSpeed(speed);
  if (HighwayTrafficVehicleInfo* info = InfoOf(vehicle)) {
    // The follower counts from the wrapped start waypoint; line that up with the player's lap.
    const int n = pathWPCount, progress = gameController->currentWPNoMod;
    // With 100 waypoints, progress 198 and start point 2, the player is at 98 on the lap. As 2
    // lies behind 98 it belongs to the next lap: 198 - 98 + 2 + 100 = 202, so the offset is 200.
    const int onLap = PathFollower::nfmod(progress, n);
    const int unwrapped = progress - onLap + startPoint + (startPoint < onLap ? n : 0);
    info->lapOffset = unwrapped - startPoint;
  }
  // Comes last, once the path, start point and speed of this run are in place.
  vehicle.StartMove();
}

void HighwayTrafficController::Remove() {
  const int player = gameController->currentWPNoMod;
  // The index advances only past a vehicle that stays; erasing moves the next one into the current
  // slot.
  for (size_t i = 0; i < activeVehicles.size();) {
    PathFollower* v = activeVehicles[i];
    const HighwayTrafficVehicleInfo* info = activeInfo[i];
    const int p = v ? v->GetCurrentPointNoMod() + (info ? info->lapOffset : 0) : 0;
    // Both limits are inclusive: with the player at 50, vehicles from 48 to 70 stay on the road.
    if (!v || p > player + deleteFWDistanceWP || p < player - deleteBWDistanceWP) {
      if (v) {  // a vehicle destroyed since it was put on the road just leaves the lists
        Park(*v);
        // Goes to the back of the pool, the place the spawn draw skips while others are parked.
        pasiveVehicles.push_back(activeVehicles[i]);
      }
      activeVehicles.erase(activeVehicles.begin() + static_cast<long>(i));
      activeInfo.erase(activeInfo.begin() + static_cast<long>(i));
      --activeVehiclesCount;
    } else {
      ++i;
    }
  }
}

// Undoes what PutOnLane switched on, with the object itself last. A vehicle without an info is
// parked where it stands.
void HighwayTrafficController::Park(PathFollower& vehicle) {
  vehicle.SetActive(false);
  if (auto* controller = vehicle.GetComponent<TrafficVehicleController>()) {
    controller->radarEnabled = false;
    controller->SetEnabled(false);
  }
  if (HighwayTrafficVehicleInfo* info = InfoOf(vehicle)) info->Park();
  vehicle.gameObject->SetActive(false);
}

}  // namespace pv
