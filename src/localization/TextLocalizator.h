#pragma once
// A scene label that shows a localized text: prepend + the key's upper-case text + append, set on
// the Text of its object whenever the label becomes visible and after every language change.
#include <string>

#include "localization/LANG.h"
#include "platform/scene/Component.h"

namespace pv {

class TextLocalizator : public Component {
 public:
  LANG::Key stringId = LANG::Key::PLAY;
  std::string prepend;
  std::string append;

  void UpdateText();

  void Awake() override;
  void OnEnable() override { UpdateText(); }
  void OnDestroy() override;

 private:
  int listenerId = 0;
};

// Registers the localization components (TextLocalizator, with the key names as its values).
void RegisterLocalizationComponents();

}  // namespace pv
