#pragma once
// Asks the player once for the name other players see in ghost races, offering the current one
// (on the desktop the localized word for player and a number). The answer is kept in the player
// record; the prompt does not come back once answered.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Button;
class InputField;

class PlayerNamePrompt : public Component {
 public:
  static constexpr const char* PREFS_NAME_CHOSEN = "player_name_chosen";
  static constexpr int MAX_CHARACTERS = 16;  // at most 64 bytes of UTF-8, the service's limit

  Ref<GameObject> panel;
  Ref<InputField> nameField;
  Ref<Button> okButton;

  // Keeps the cleaned text as the name (an empty one keeps the current name) and closes for good.
  void OnOkClicked();
  // Without control characters, spaces trimmed, at most MAX_CHARACTERS characters.
  static std::string CleanName(const std::string& text);

  void Start() override;
};

}  // namespace pv
