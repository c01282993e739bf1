#pragma once
// The gas can the character carries after leaving a dry car: handed out empty on the way out,
// filled at a station's area (20 a second), and the car's tank fills with it wherever the car
// stands. It lives on the character.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Image;

class GasCanController : public Component {
 public:
  static constexpr float FULL = 100;
  static constexpr float FILL_RATE = 20;  // fuel per second into the can
  static constexpr const char* CAN_NODE = "Gascan";
  // The active can; set in Awake, cleared in OnDestroy.
  static GasCanController* Instance;

  Ref<GameObject> gascan;    // the carried can model (the child "Gascan" when not set)
  Ref<GameObject> gascanUI;  // the can's gauge panel on the on-foot HUD
  Ref<Image> gascanFuelBar;  // its fill
  bool IsRefuelling = false;
  float _fuel = 0;  // same scale as the tank

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

  // After the engine stopped on the way out: an empty can for a dry tank, none otherwise.
  void OnExitCar();
  bool CanShown() const;

 private:
  void ShowCan(bool shown);
};

}  // namespace pv
