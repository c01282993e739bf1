#include "core/hud/GameUI.h"

#include "core/PlayerData.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "sound/Sounds.h"

namespace pv {

GameUI* GameUI::Instance = nullptr;

void GameUI::Awake() {
  Instance = this;
}

void GameUI::Start() {
  if (seatBelt) seatBelt->onClick.AddListener([this] { OnSeatBeltClicked(); });
}

void GameUI::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameUI::SetShown(GameObject* node, bool shown) {
  if (node) node->SetActive(shown);
}

void GameUI::SetText(Text* label, const std::string& text) {
  if (label) label->text = text;
}

void GameUI::ShowVehicleUI(bool isActive) {
  SetShown(canvasKVR, isActive);
  bool joystick = PlayerData::Instance().steering == PlayerSelection::Steering::JOYSTICK;
  SetShown(panelSteeringJoystick, isActive && joystick);
}

void GameUI::ShowCharacterUI(bool isActive) {
  SetShown(canvasTPS, isActive);
}

void GameUI::OnSeatBeltClicked() {
  Sounds::PlaySeatbelt();
  if (seatBelt) seatBelt->gameObject->SetActive(false);
  seatbeltOK = true;
}

}  // namespace pv
