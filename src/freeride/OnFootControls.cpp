/*
 * Adds the walking controls to the on-foot canvas and then mirrors the walk input on the drawn
 * stick each frame. The stick publishes its deflection under PlayerMove::JOYSTICK, PlayerMove
 * reads that axis for the walk, and Update hands the result back as the stick's resting value.
 * Build does nothing without the canvas, and uses HUDKeys and the enter button if they exist when
 * it is called.
 */
#include "freeride/OnFootControls.h"

#include "cameras/InputTouchpad.h"
#include "core/hud/GameUI.h"
#include "core/hud/HUDKeys.h"
#include "core/hud/HUDWidgets.h"
#include "freeride/PlayerMove.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VirtualJoystick.h"

namespace pv {

namespace {
using W = HUDWidgets;
using AL = Text::Alignment;
const Vector2 BOTTOM_LEFT{0, 0}, BOTTOM_RIGHT{1, 0}, TOP_RIGHT{1, 1}, CENTRE{0.5f, 0.5f};
const Color HINT{1, 1, 1, 0.45f}, KNOB{1.0f, 0.6f, 0.15f, 0.92f};

// takesPointer decides whether the picture catches presses or lets them through to what lies under
// it.
Image* Picture(GameObject* o, const char* sprite, const Color& color, bool takesPointer) {
  auto* image = o->AddComponent<Image>();
  image->sprite = sprite;
  image->color = color;
  image->raycastTarget = takesPointer;
  return image;
}

}  // namespace

void OnFootControls::Build(GameUI& ui, const HUDBuilder::Wire& wire) {
  GameObject* layer = ui.canvasTPS;
  if (!layer) return;
  auto* controls = layer->AddComponent<OnFootControls>();

  // The stick: a faint disc to press on, a ring round it and the knob.
  GameObject* area = W::Place(PlayerMove::JOYSTICK, layer, BOTTOM_LEFT, {40, 44}, {220, 220});
  // The disc alone takes the pointer; a ring or knob that did would catch presses meant for the
  // stick's own object.
  Picture(area, "circle", {0.06f, 0.08f, 0.12f, 0.35f}, true);
  Picture(W::Fill("Ring", area), "ui/ring", {0.9f, 0.92f, 1, 0.6f}, false);
  GameObject* knob = W::Place("Knob", area, CENTRE, {0, 0}, {88, 88});
  Picture(knob, "circle", KNOB, false);
  controls->stick = area->AddComponent<VirtualJoystick>();
  // Has to be the name ReadStick asks for, or the stick would move without walking the character.
  controls->stick->axisName = PlayerMove::JOYSTICK;
  controls->stick->knob = knob->GetComponent<RectTransform>();
  W::Label(W::Place("Keys", layer, BOTTOM_LEFT, {40, 8}, {220, 30}), "W A S D", 20, AL::MIDDLE_CENTER, HINT);

  // The touch pad over the right of the screen, clear of the enter button below it.
  GameObject* pad = W::Place("Touchpad", layer, BOTTOM_RIGHT, {-24, 140}, {440, 300});
  W::Frame(pad, {1, 1, 1, 0.04f});
  pad->AddComponent<InputTouchpad>();
  W::Label(W::Fill("Hint", pad), "\u25C0 \u25CE \u25B6", 48, AL::MIDDLE_CENTER, HINT);

  // Where the driving controls have theirs; P or Escape press it.
  Button* pause = W::IconButton("Pause", layer, TOP_RIGHT, {-20, -20}, {68, 68}, "\u2016", 40, W::FRAME);
  pause->navigable = false;
  wire(*pause, HUDBuilder::Press::PAUSE);
  if (auto* keys = ui.gameObject->GetComponent<HUDKeys>()) keys->pauseOnFoot = pause;

  if (ui.btnEnterVehicle)
    W::Label(W::Place("Key", ui.btnEnterVehicle->gameObject, TOP_RIGHT, {-6, -4}, {28, 28}), "F", 20,
             AL::MIDDLE_CENTER, HINT);
}

void OnFootControls::Update() {
  // ReadStick prefers the on-screen stick and falls back to the keys or the pad, so the walk-right
  // key alone rests the knob at (1, 0).
  if (stick) stick->restValue = PlayerMove::ReadStick();
}

}  // namespace pv
