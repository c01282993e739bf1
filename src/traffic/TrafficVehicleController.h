#pragma once
// A computer-driven vehicle: a path follower plus this controller, which decides every frame
// whether the follower may move and at what speed, from three sensors that ride with it (front:
// traffic, the player's car and pedestrians ahead; body: lights, speed limits, slowdown zones;
// back, optional: stop lines). It does not brake: it halts on the spot and drives on at once.
//
// Every frame, in this order:
//   1. the light: held while the gate it entered by is closed;
//   2. the stop line: held a little over 2 s at each one reached from its approach side;
//   3. the base speed from the speed limit, overridden by a slowdown zone;
//   4. traffic ahead: something halted ahead or a pedestrian holds it, and the front sensor is
//      looked at again only after a 1 s pause;
//   5. the speed: the base speed times the target waypoint's factor, in 6.6..50, and never faster
//      than a vehicle ahead on the same path, so a follower never closes in;
//   6. the follower moves when nothing holds it.
// A vehicle the player's car ran into stops for good.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class PathFollower;
class RadarBack;
class RadarBody;
class RadarFront;

class TrafficVehicleController : public Component {
 public:
  static constexpr const char* TAG = "traffic_vehicle";
  static constexpr const char* TAG_STOP = "stop";
  static constexpr const char* TAG_SLOWDOWN = "ai_slowdown";

  static constexpr float STOP_TIME = 2.0f;  // seconds held at a stop line
  static constexpr float WAIT_TIME = 1.0f;  // seconds before the front sensor is looked at again
  static constexpr float MIN_SPEED = 6.6f;  // traffic speed, about 30 km/h
  static constexpr float MAX_SPEED = 50;    // traffic speed
  static constexpr float MAX_FOLLOW_SPEED = 100;

  Ref<PathFollower> pathFollower;  // found on the same object at start when not set
  Ref<RadarBody> radarBody;        // the three sensors, found among the children at start
  Ref<RadarFront> radarFront;
  Ref<RadarBack> radarBack;  // may be absent: then stop lines do not matter

  bool isOvertaken = false;       // the player has been rewarded for overtaking this one
  bool detectSpeedLimit = true;   // adopt speed limits from signs
  bool radarEnabled = true;       // look at the front sensor
  float minSpeedOnDetection = 9;  // traffic speed: lower bound of the follow speed

  // This frame's verdicts.
  bool semaphoreClear = false, trafficClear = false, stopClear = false;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;

  // The player's car ran into this vehicle: it stands for the rest of the drive.
  bool IsCrashed() const { return crashed; }
  bool IsWaiting() const { return waitAndCheck; }

 private:
  void CheckStopLine(float dt);
  void ApplySpeedLimits();
  void CheckTrafficAhead(float dt);
  void ApplyWaypointSpeed();

  float _stopTimer = 0;
  float _waitTimer = 0;
  bool waitAndCheck = false;
  bool crashed = false;
};

}  // namespace pv
