#include "freeride/EnterExitPlayer.h"

#include "core/hud/GameUI.h"
#include "freeride/EnterExitVehicle.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/log/Log.h"
#include "platform/physics/SolidRaycast.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "player/Player.h"

namespace pv {

void EnterExitPlayer::Start() {
  if (GameUI* ui = GameUI::Instance; ui && ui->btnEnterVehicle)
    ui->btnEnterVehicle->onClick.AddListener([this] { OnEnterVehicleClicked(); });
}

bool EnterExitPlayer::EnterExitPressed() {
  return KeyBindings::Instance().Pressed(KeyBindings::Action::ENTER_EXIT) ||
         (Input::HasGamepad() && Input::GamepadButtonDown(Input::PadButton::Y));
}

void EnterExitPlayer::Update() {
  if (EnterExitPressed()) OnEnterVehicleClicked();
  const Vector3 origin = transform->Position() + math::UP * rayHeight;
  // The nearest solid thing ahead that is not the character itself; the car's colliders may sit on
  // its parts, with the tag on the car's root.
  GameObject* car = nullptr;
  if (auto hit = SolidRaycast::Nearest(origin, transform->Forward(), maxRayDistance, transform))
    for (Transform* t = hit->transform; t && !car; t = t->Parent())
      if (t->gameObject->CompareTag(Player::TAG)) car = t->gameObject;
  vehicleReachable = car != nullptr;
  if (car && enterClicked) {
    if (auto* vehicle = car->GetComponentInParent<EnterExitVehicle>()) {
      enterClicked = false;
      vehicle->GetIn(this);
      return;  // hidden now; the button goes with the on-foot controls
    }
    Log::Warning("freeride", "the car the character reached has no way in");
  }
  if (GameUI* ui = GameUI::Instance; ui && ui->btnEnterVehicle)
    GameUI::SetShown(ui->btnEnterVehicle->gameObject, vehicleReachable);
}

}  // namespace pv
