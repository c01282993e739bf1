/*
 * Fills a label from its key and refreshes it on language changes through a listener that lives as
 * long as the component.
 */
#include "localization/TextLocalizator.h"

#include <utility>
#include <vector>

#include "localization/Localizator.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace pv {

// Rebuilds the whole text from its three parts, so repeated calls do not pile up; without a Text
// nothing happens.
void TextLocalizator::UpdateText() {
  Text* label = gameObject ? gameObject->GetComponent<Text>() : nullptr;
  if (!label) return;
  label->text = prepend + Localizator::Instance().GetString(stringId) + append;
}

void TextLocalizator::Awake() {
  // Inactive labels hear the change too, so nothing shows a stale language when it reappears.
  listenerId = Localizator::AddLanguageChangedListener([this] { UpdateText(); });
}

// The listener holds a bare pointer to this component, so it must be gone before the component is.
void TextLocalizator::OnDestroy() {
  Localizator::RemoveLanguageChangedListener(listenerId);
  listenerId = 0;
}

void RegisterLocalizationComponents() {
  std::vector<std::pair<std::string, LANG::Key>> names;
  // Taken from the key list, so new keys are registered without a change here.
  for (int k = 0; k < LANG::KEY_COUNT; ++k) {
    auto key = static_cast<LANG::Key>(k);
    names.emplace_back(std::string(LANG::KeyName(key)), key);
  }
  ComponentRegistry::Get()
      .Register<TextLocalizator>("TextLocalizator")
      .EnumField("stringId", &TextLocalizator::stringId, std::move(names))
      .Field("prepend", &TextLocalizator::prepend)
      .Field("append", &TextLocalizator::append);
}

}  // namespace pv
