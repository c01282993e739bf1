/*
 * Keeps the scene's interface reachable through Instance and switches its larger groups on and
 * off. ShowVehicleUI, ShowCharacterUI and the instruction calls all end in SetShown, which
 * tolerates a missing node, while a click on the belt button ends in seatbeltOK.
 */
#include "core/hud/GameUI.h"

#include "core/PlayerData.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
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
  // A newer GameUI may have taken Instance in its Awake before this one goes; clearing it
  // regardless would drop the live one.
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

void GameUI::ShowInstruction(int turn) {
  if (!instructionArrow) return;
  // Only the sign of turn counts, so -3 gives the left arrow just as -1 does.
  instructionArrow->text = turn < 0 ? "\u21B0" : turn > 0 ? "\u21B1" : "\u2191";  // ↰ ↱ ↑
  Transform* sign = instructionArrow->transform->Parent();
  SetShown(sign ? sign->gameObject : instructionArrow->gameObject, true);
}

void GameUI::HideInstruction() {
  if (!instructionArrow) return;
  Transform* sign = instructionArrow->transform->Parent();
  SetShown(sign ? sign->gameObject : instructionArrow->gameObject, false);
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
