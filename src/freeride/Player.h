#pragma once
// The player's car component, in every game mode: tags the car "Player", publishes it as
// Player::Instance and starts and stops its engine (the controller's engine and control flags and
// the engine sound). The rule detectors read the car through the DrivenVehicle interface.
#include "platform/scene/Component.h"
#include "rules/DrivenVehicle.h"

namespace pv {

class EngineSound;
class KVR_CarController;

class Player : public Component, public DrivenVehicle {
 public:
  static constexpr const char* TAG = "Player";
  // The player's car; set in Awake, cleared in OnDestroy.
  static Player* Instance;

  KVR_CarController* carController = nullptr;  // found on the same object in Awake
  EngineSound* customEngineSound = nullptr;    // found among the children in Awake; may be absent

  void Awake() override;
  void OnDestroy() override;

  // Engine sound on (its loop begins a second later), engine running, driver in control.
  void StartEngine();
  // Engine sound off, engine stopped, driver's control taken away.
  void KillEngine();

  float CurrentSpeedKmh() const override;
  float SteeringInput() const override;
};

}  // namespace pv
