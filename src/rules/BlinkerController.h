#pragma once
// The car's two blinkers, worked from two HUD buttons. An active blinker flashes its lamp and
// its button's "On" node, and, like an indicator stalk, cancels itself when the driver steers
// back the other way (not with tilt steering, whose input is never centred).
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Button;

class BlinkerController : public Component {
 public:
  enum class Blinker { LEFT = 0, RIGHT = 1, OFF = 2 };

  Blinker activeBlinker = Blinker::OFF;
  // Lamp meshes: "Chassis/BlinkerLeftB" and "Chassis/BlinkerRightB" of the car, found in Awake.
  Ref<GameObject> leftBlinker;
  Ref<GameObject> rightBlinker;
  float _timer = 0;                     // seconds into the flash cycle
  float blinkTime = 0.3f;               // seconds lit; a full flash is twice this
  float rotationDeltaTreshold = 0.02f;  // steering input beyond which an active blinker cancels
  // The "On" and "Off" children of the HUD's blinker buttons, found in Start.
  Ref<GameObject> UILeftOn;
  Ref<GameObject> UILeftOff;
  Ref<GameObject> UIRightOn;
  Ref<GameObject> UIRightOff;
  bool disabled = false;  // nothing per frame while set

  void Awake() override;
  // Finds the HUD's "On"/"Off" nodes and answers the HUD's two blinker buttons.
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The HUD buttons call this with LEFT and RIGHT: the active side switches off, another side
  // switches on (replacing the other one).
  void OnBlinkerClicked(Blinker blinker);

  // Lamp states as last shown.
  bool LeftLampOn() const { return leftLit; }
  bool RightLampOn() const { return rightLit; }

 private:
  void ShowLamps(bool left, bool right);
  void AutoCancel();

  bool leftLit = false;
  bool rightLit = false;
  Ref<Button> leftButton;
  Ref<Button> rightButton;
  uint64_t leftListener = 0;
  uint64_t rightListener = 0;
};

}  // namespace pv
