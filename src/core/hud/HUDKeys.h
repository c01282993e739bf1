#pragma once
// The keyboard side of the driving interface: the blinker, seat-belt and pause keys of KeyBindings
// press the same buttons a finger would, so the game hears one kind of press.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Button;

class HUDKeys : public Component {
 public:
  Ref<Button> leftBlinker;
  Ref<Button> rightBlinker;
  Ref<Button> seatBelt;
  Ref<Button> pause;        // shown while driving
  Ref<Button> pauseOnFoot;  // shown while walking in free ride
  Ref<Button> resume;       // shown while paused

  void Update() override;
  // Presses a button when it is shown and usable; false otherwise.
  static bool PressShown(Button* b);
};

}  // namespace pv
