#pragma once
// The on-foot controls of free ride, on the interface's on-foot layer (GameUI::canvasTPS): the
// stick "LeftJoystick" at the bottom left that walks the character, the touch pad on the right
// that turns the follow camera, a pause button, and a key hint on the enter button. The keyboard
// and the gamepad work alongside: WASD or the left stick walk, the right mouse button or the right
// stick turn the camera, F or Y get in and out. While no finger holds the stick its knob shows the
// walk the keys give, so the drawn stick always shows where the character goes.
#include "core/hud/HUDBuilder.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class GameUI;
class VirtualJoystick;

class OnFootControls : public Component {
 public:
  Ref<VirtualJoystick> stick;

  // Adds the controls to `ui`'s on-foot layer; `wire` connects the pause button.
  static void Build(GameUI& ui, const HUDBuilder::Wire& wire);

  void Update() override;
};

}  // namespace pv
