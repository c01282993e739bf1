#pragma once
// The dial of the driving interface: the player's speed in km/h as a number and a filled ring, and
// the selected gear (R, N, 1..). Finds the player's car by its tag.
#include <string>

#include "platform/scene/Component.h"

namespace pv {

class Image;
class KVR_CarController;
class Text;

class HUDSpeedometer : public Component {
 public:
  Text* speedLabel = nullptr;
  Text* gearLabel = nullptr;
  Image* dial = nullptr;  // filled: speed over fullScale
  float fullScale = 200;  // km/h of a full ring

  void Update() override;
  // What the labels show for a speed and a gear (-1 reverse, 0 neutral).
  static std::string SpeedText(float kmh);
  static std::string GearText(int gear);

 private:
  KVR_CarController* car = nullptr;
  float searchTimer = 0;
};

}  // namespace pv
