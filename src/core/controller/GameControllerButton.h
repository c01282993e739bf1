#pragma once
// Wires a button of the game scene to one of the game controller's handlers, so the scene file
// says which button does what.
#include "platform/scene/Component.h"

namespace pv {

class GameControllerButton : public Component {
 public:
  enum class Action {
    START = 0,
    PAUSE = 1,
    RESUME = 2,
    QUIT = 3,
    RESTART = 4,
    NEXT_LEVEL = 5,
    INSTRUCTOR = 6
  };
  Action action = Action::START;

  // Adds the listener to the Button on the same object.
  void Awake() override;
  // Runs the action on the live controller; nothing without one.
  static void Run(Action action);
};

}  // namespace pv
