#pragma once
// The player's car component, in every game mode: tags the car "Player", publishes it as
// Player::Instance and starts and stops its engine (the controller's engine and control flags and
// the engine sound). The rule detectors read the car through the DrivenVehicle interface.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "rules/DrivenVehicle.h"

namespace pv {

class BlinkerController;
class EngineSound;
class KVR_CarController;
class SpeedLimitDetect;

class Player : public Component, public DrivenVehicle {
 public:
  static constexpr const char* TAG = "Player";
  // The player's car; set in Awake, cleared in OnDestroy.
  static Player* Instance;

  Ref<KVR_CarController> carController;    // found on the same object in Awake
  Ref<EngineSound> customEngineSound;      // found among the children in Awake; may be absent
  Ref<BlinkerController> blinkers;         // found among the children in Awake
  Ref<SpeedLimitDetect> speedLimitDetect;  // found among the children in Awake

  // Seat-belt check outside free ride: first 1 s after start, then every 2 s, until the belt is
  // seen fastened while driving faster than SEATBELT_SPEED.
  static constexpr float SEATBELT_FIRST_CHECK = 1.0f;
  static constexpr float SEATBELT_INTERVAL = 2.0f;
  static constexpr float SEATBELT_SPEED = 10.0f;  // km/h; at or below it nothing is checked

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // A crash into an "obstacle" or a "traffic_vehicle" fails the drive, except in free ride.
  void OnCollisionEnter(const Collision& collision) override;
  // Hitting a "pedestrian" fails the drive in every mode.
  void OnTriggerEnter(Collider* other) override;
  void CheckSeatbelt();

  // Engine sound on (its loop begins a second later), engine running, driver in control.
  void StartEngine();
  // Engine sound off, engine stopped, driver's control taken away.
  void KillEngine();

  float CurrentSpeedKmh() const override;
  float SteeringInput() const override;
};

}  // namespace pv
