#pragma once
// The dial of the driving interface: the player's speed in km/h as a number and a filled ring, and
// the selected gear (R, N, 1..). Finds the player's car by its tag.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Image;
class KVR_CarController;
class Text;

class HUDSpeedometer : public Component {
 public:
  Ref<Text> speedLabel;
  Ref<Text> gearLabel;
  Ref<Image> dial;        // filled: speed over fullScale
  float fullScale = 200;  // km/h of a full ring

  void Update() override;
  // What the labels show for a speed and a gear (-1 reverse, 0 neutral).
  static std::string SpeedText(float kmh);
  static std::string GearText(int gear);

 private:
  Ref<KVR_CarController> car;
  float searchTimer = 0;
};

}  // namespace pv
