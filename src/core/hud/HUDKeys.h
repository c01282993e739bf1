#pragma once
// The keyboard side of the driving interface: the blinker, seat-belt and pause keys of KeyBindings
// press the same buttons a finger would, so the game hears one kind of press.
#include "platform/scene/Component.h"

namespace pv {

class Button;

class HUDKeys : public Component {
 public:
  Button* leftBlinker = nullptr;
  Button* rightBlinker = nullptr;
  Button* seatBelt = nullptr;
  Button* pause = nullptr;   // shown while driving
  Button* resume = nullptr;  // shown while paused

  void Update() override;
  // Presses a button when it is shown and usable; false otherwise.
  static bool PressShown(Button* b);
};

}  // namespace pv
