#pragma once
// Moves its object along a waypoint path at a set speed, kinematically. Speed control, halting and
// blinkers belong to whoever drives the follower (the traffic vehicle, the pedestrian detector).
//
// CURVED: heads along its own forward at `speed` times how well it points at the target, and
// turns towards the target at `rotationSpeed`; the next target is taken once within reach, and
// the reach is 0.55 of the coming segment, so corners are rounded. The path loops.
// LINEAR: faces the target at once and shuttles back and forth along the path.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class PathController;
class WaypointInfo;

class PathFollower : public Component {
 public:
  enum class Type : int32_t { LINEAR = 0, CURVED = 1 };

  // Traffic speed is km/h times 28/128.
  static constexpr float KVR_TO_TRAFFIC = 0.21875f;
  static constexpr float LINEAR_REACH_SQR = 0.5f;  // squared world units
  static constexpr float FIRST_REACH_SQR = 100;    // squared world units: 10 units
  static constexpr float CORNER_REACH = 0.3f;      // of the coming segment's squared length

  Ref<PathController> path;  // scene value
  Type type = Type::CURVED;
  int32_t startPoint = 0;                       // waypoint index at which StartMove places the follower
  bool autoStart = false;                       // StartMove when the object starts
  float speed = 8;                              // traffic speed, world units per second
  float rotationSpeed = 0.05f;                  // CURVED: fraction of the turn per second
  int32_t pathId = 0;                           // index in the highway generator's path list
  float actualReachDistance = FIRST_REACH_SQR;  // CURVED: squared reach of the current target
  bool isBackward = false;                      // LINEAR: running the path backwards

  void Awake() override;
  void Start() override;
  void Update() override;

  // Places the follower at its start waypoint, facing its first target, and starts it. Without a
  // path it logs "Path not set." and stays unstarted.
  void StartMove();
  bool IsMoving() const { return isMoving && isStarted; }
  bool IsStarted() const { return isStarted; }
  // Halts in place (false) and carries on with the same target (true).
  void SetActive(bool active) { isMoving = active; }
  // New base speed and current speed.
  void ChangeSpeed(float newSpeed) {
    _startSpeed = newSpeed;
    speed = newSpeed;
  }
  float GetSpeed() const { return isMoving ? speed : 0; }
  float StartSpeed() const { return _startSpeed; }
  int GetCurrentPoint() const { return currentPoint; }
  int GetCurrentPointNoMod() const { return currentPointNoMod; }
  // The waypoint being approached, or null without a path.
  WaypointInfo* CurrentWaypoint() const;
  // Turns to face the target at once; on an inverted path the target first moves back two more
  // waypoints (not below 0).
  void LookAtNextNode();

  static float KVRToTrafficSpeed(float kmh) { return kmh * KVR_TO_TRAFFIC; }
  static float ToKVRSpeed(float trafficSpeed) { return trafficSpeed / KVR_TO_TRAFFIC; }
  // Non-negative remainder; m must be above 0.
  static int nfmod(int x, int m) { return ((x % m) + m) % m; }

 private:
  void StepCurved(float dt);
  void StepLinear(float dt);

  int currentPoint = 0;
  int currentPointNoMod = 0;
  bool isStarted = false;
  bool isMoving = false;
  float _startSpeed = 8;
};

}  // namespace pv
