#include "freeride/EnterExitPlayer.h"

#include "core/hud/GameUI.h"
#include "freeride/EnterExitVehicle.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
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
  for (const RaycastHit& hit :
       Physics::RaycastAll(origin, transform->Forward(), maxRayDistance, Physics::DEFAULT_RAYCAST_LAYERS,
                           Physics::QueryTriggerInteraction::IGNORE)) {
    if (!hit.transform || hit.transform->IsChildOf(*transform)) continue;
    for (Transform* t = hit.transform; t; t = t->Parent())
      if (t->gameObject->CompareTag(Player::TAG)) {
        car = t->gameObject;
        break;
      }
    break;
  }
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
