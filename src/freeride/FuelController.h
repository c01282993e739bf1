#pragma once
// The car's tank in free ride: driving faster than 5 km/h burns fuel, a dry tank stops the car
// again every frame until fuel comes back, and standing in a station's area refills it. The HUD's
// gauge shows the level. Nothing is stored: every free ride starts full.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Image;
class KVR_CarController;

class FuelController : public Component {
 public:
  static constexpr float FULL = 100;
  static constexpr float REFUEL_RATE = 8;  // fuel per second at a station
  static constexpr float BURN_SPEED = 5;   // km/h; at or below it no fuel is used
  // The active tank; set in Awake, cleared in OnDestroy.
  static FuelController* Instance;

  float _fuel = FULL;              // 0..100, may run slightly past either end
  float _fuelConsumeSpeed = 0.2f;  // fuel per second of driving
  bool IsRefuelling = false;       // the car stands in a station's area
  Ref<KVR_CarController> carController;
  Ref<Image> gauge;  // the HUD gauge's fill "Level"; found in Start

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

  void Refuel();
  void ConsumeFuel();
  void UpdateFuelBar();
};

}  // namespace pv
