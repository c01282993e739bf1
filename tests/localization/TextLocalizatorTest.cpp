/*
 * Shows that a label builds its text from prepend, the localized string and append, and rebuilds
 * it on a language change even while its object is inactive, until the object is destroyed.
 */
#include <gtest/gtest.h>

#include "FreshLocalizatorTest.h"
#include "localization/Localizator.h"
#include "localization/TextLocalizator.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace pv {
namespace {

class TextLocalizatorTest : public FreshLocalizatorTest {
 protected:
  Engine engine;
};

TEST_F(TextLocalizatorTest, LabelShowsItsKeyAndFollowsLanguageChanges) {
  Localizator::SetLanguage(static_cast<int>(Localizator::Language::GER));
  GameObject* go = GameObject::Create("Label");
  Text* text = go->AddComponent<Text>();
  auto* label = go->AddComponent<TextLocalizator>();
  label->stringId = LANG::Key::UPDATE_LATER;
  label->prepend = "- ";
  label->append = " -";
  // The label is filled at once by this call; no frame has run yet.
  label->UpdateText();
  EXPECT_EQ(text->text, "- SPÄTER -");

  GameObject* hidden = GameObject::Create("Hidden");
  Text* hiddenText = hidden->AddComponent<Text>();
  auto* hiddenLabel = hidden->AddComponent<TextLocalizator>();
  hiddenLabel->stringId = LANG::Key::YES;
  // The hidden object spends one frame active before it is switched off, so the test covers a
  // label that was running and then hidden, not one that never ran.
  engine.Tick(0.02f);
  hidden->SetActive(false);
  engine.Tick(0.02f);

  Localizator::ChangeLanguage(static_cast<int>(Localizator::Language::RUS));
  EXPECT_EQ(text->text, "- ПОЗЖЕ -");
  EXPECT_EQ(hiddenText->text, "ДА");

  GameObject::Destroy(go);
  // A frame runs between Destroy and the next language change, so the change comes after the
  // removal.
  engine.Tick(0.02f);
  Localizator::ChangeLanguage(
      static_cast<int>(Localizator::Language::ENG));  // must not touch the destroyed label
  EXPECT_EQ(hiddenText->text, "是");
}

}  // namespace
}  // namespace pv
