#pragma once
// A walker's own mover: the follower's curved walk, except that it turns before it moves (also
// when standing), its first target is always the next waypoint, and ChangeSpeed sets only the
// current speed. The pedestrian's object carries the tag "pedestrian" and a trigger collider.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "traffic/PathFollower.h"

namespace pv {

class PathController;

class PedestrianController : public Component {
 public:
  static constexpr const char* TAG = "pedestrian";

  Ref<PathController> path;                                   // scene value
  int32_t startPoint = 0;                                     // waypoint index at which the walk starts
  bool autoStart = false;                                     // StartMove when the object starts
  float speed = 8;                                            // world units per second
  float rotationSpeed = 0.05f;                                // fraction of the turn per second
  float actualReachDistance = PathFollower::FIRST_REACH_SQR;  // squared reach of the current target
  float actualSpeed = 0;  // `speed` as taken at start and at each target change

  void Start() override;
  void Update() override;

  // Places the walker at its start waypoint, facing its first target; without a path it logs
  // "Path not set." and stays put.
  void StartMove();
  bool IsMoving() const { return isMoving && isStarted; }
  void Stop() { isMoving = false; }
  void Resume() { isMoving = true; }
  void ChangeSpeed(float newSpeed) { speed = newSpeed; }
  float GetSpeed() const { return isMoving ? speed : 0; }
  int GetCurrentPoint() const { return currentPoint; }
  int GetCurrentPointNoMod() const { return currentPointNoMod; }
  void LookAtNextNode();

  static float KVRToTrafficSpeed(float kmh) { return PathFollower::KVRToTrafficSpeed(kmh); }
  static float ToKVRSpeed(float trafficSpeed) { return PathFollower::ToKVRSpeed(trafficSpeed); }
  static int nfmod(int x, int m) { return PathFollower::nfmod(x, m); }

 private:
  int currentPoint = 0;
  int currentPointNoMod = 0;
  bool isStarted = false;
  bool isMoving = false;
};

}  // namespace pv
