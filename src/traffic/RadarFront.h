#pragma once
// The front sensor of a traffic vehicle: a trigger volume ahead of it that sees traffic on the
// same path, the player's car and pedestrians.
//
// What is inside is kept per collider, so one thing leaving does not forget another still there,
// and a vehicle that halts after it came in is seen halted: a queue forms without driving into
// its tail. A vehicle counts when it is on the own path less than five waypoints away (sampled when
// it comes in, counted around the loop); one that was halted when it came in holds the follower
// until it leaves. The player's car holds the vehicle only while it reaches into the vehicle's own
// way ahead (the strip of its coming waypoints, as wide as the sensor, as far as the sensor's far
// end): a car waiting beside a bend the vehicle turns through is not in its way.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Collider;
class PathFollower;

class RadarFront : public Component {
 public:
  static constexpr int NEAR_WAYPOINTS = 5;   // a vehicle this many waypoints away or more is not in the way
  static constexpr float WAY_MARGIN = 0.5f;  // m beyond the body's half width that counts as on the way
  static constexpr float PEDESTRIAN_CLEAR = 5.0f;  // seconds after which a seen pedestrian counts as gone

  // -1: nothing that matters ahead; 0: something halted ahead (a vehicle or the player's car);
  // above 0: traffic speed of the slowest vehicle ahead. Refreshed by Evaluate.
  float frontVehicleSpeed = -1;
  bool pedestrianDetected = false;
  Ref<PathFollower> pathFollower;  // the own vehicle's, found in the parents at start

  void Start() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

  // Works out frontVehicleSpeed from what is inside now, and returns it.
  float Evaluate();
  // True while the player's car is inside and on the vehicle's way, so that the vehicle halts for it.
  bool HoldsPlayer() const;

 private:
  struct Contact {
    Ref<Collider> collider;
    Ref<PathFollower> follower;  // empty for the player's car
    bool haltedOnEntry;
  };
  bool InTheWay(const PathFollower& other) const;
  bool OnOwnWay(const Collider& body) const;

  std::vector<Contact> inside;  // the player's car and the vehicles in the way
};

}  // namespace pv
