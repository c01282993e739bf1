/*
 * Shows the name panel until a stored flag says the question was answered. Start reads the flag
 * and fills the field; the OK button cleans the typed text, stores name and flag together and
 * refreshes the lobby's label.
 */
#include "multiplayer/PlayerNamePrompt.h"

#include "core/PlayerData.h"
#include "core/Prefs.h"
#include "multiplayer/LobbyController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace pv {

std::string PlayerNamePrompt::CleanName(const std::string& text) {
  std::string kept;
  // The byte has to be unsigned: UTF-8 bytes from 0x80 up would be negative in a signed char and
  // fall to the control character test.
  for (unsigned char c : text)
    if (c >= 0x20 && c != 0x7F) kept += static_cast<char>(c);
  const size_t first = kept.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  kept = kept.substr(first, kept.find_last_not_of(' ') - first + 1);
  // Cutting after the trim keeps leading spaces from using up the 16 characters.
  return InputField::CutCharacters(kept, MAX_CHARACTERS);
}

void PlayerNamePrompt::Start() {
  const bool ask = Prefs::GetInt(PREFS_NAME_CHOSEN, 0) != 1;
  if (panel) panel->SetActive(ask);
  if (!ask) return;
  if (nameField) {
    nameField->characterLimit = MAX_CHARACTERS;
    nameField->SetTextWithoutNotify(PlayerData::Instance().playerName);
  }
  if (okButton) okButton->onClick.AddListener([this] { OnOkClicked(); });
}

void PlayerNamePrompt::OnOkClicked() {
  PlayerData& player = PlayerData::Instance();
  if (const std::string name = CleanName(nameField ? nameField->GetText() : ""); !name.empty())
    player.playerName = name;
  // Set before Save, whose flush then covers the flag too.
  Prefs::SetInt(PREFS_NAME_CHOSEN, 1);
  player.Save();  // flushes the store
  if (panel) panel->SetActive(false);
  if (LobbyController* lobby = LobbyController::Instance; lobby && lobby->playerName)
    lobby->playerName->text = player.playerName;
}

}  // namespace pv
