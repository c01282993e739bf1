/*
 * Tests the state rules of single widgets by calling their setters and Press directly, with no
 * pointer, key or layout involved. Listeners append to local logs, so the tests can check which
 * changes were reported and in what order, as well as the final value. Tests that create objects
 * set up an Engine first; a frame is ticked only where a destroyed object has to be really gone.
 * The last test builds the same kinds of widgets from scene JSON instead of code.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIComponents.h"

namespace pv {
namespace {

// Each row after the first turns off a single condition, so a failure names the check that was
// lost. Two of the conditions sit on the parent panel, so the button has to look further up than
// its own flags.
TEST(ButtonTest, PressRunsOnlyWhileUsable) {
  Engine engine;
  GameObject* panel = GameObject::Create("Panel");
  GameObject* go = GameObject::Create("Button", panel->transform);
  auto* group = panel->AddComponent<CanvasGroup>();
  auto* button = go->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  struct Case {
    const char* what;
    bool panelActive, groupInteractable, interactable, enabled;
    int expected;
  } cases[] = {
      {"usable", true, true, true, true, 1},
      {"parent hidden", false, true, true, true, 0},
      {"group not interactable", true, false, true, true, 0},
      {"button not interactable", true, true, false, true, 0},
      {"component disabled", true, true, true, false, 0},
  };
  // All four switches are set again for every row, so nothing carries over from the row before.
  for (const auto& c : cases) {
    clicks = 0;
    panel->SetActive(c.panelActive);
    group->interactable = c.groupInteractable;
    button->interactable = c.interactable;
    button->SetEnabled(c.enabled);
    // Press also reports whether the click went through, and this has to agree with the listener
    // count.
    EXPECT_EQ(button->Press(), c.expected == 1) << c.what;
    EXPECT_EQ(clicks, c.expected) << c.what;
  }
}

TEST(UIEventTest, ListenerRemovingItselfDoesNotDisturbTheOthers) {
  UIEvent<int> ev;
  std::vector<int> seen;
  UIEvent<int>::Id first = 0;
  // The id exists only once AddListener has returned, so the lambda captures the variable by
  // reference and reads it when called. It records the value before removing itself and touches
  // none of its captures afterwards.
  first = ev.AddListener([&](int v) {
    seen.push_back(v);
    ev.RemoveListener(first);
  });
  ev.AddListener([&](int v) { seen.push_back(v * 10); });
  ev.Invoke(1);
  ev.Invoke(2);
  // The first call reaches both listeners, giving 1 and 10, although one leaves during it. The
  // second reaches only the one that stayed, giving 20.
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
}

TEST(ToggleTest, GroupKeepsOneOnAndNotifiesChanges) {
  Engine engine;
  auto* group = GameObject::Create("Group")->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    auto* t = GameObject::Create("T" + std::to_string(i))->AddComponent<Toggle>();
    t->SetGroup(group);
    // The index is captured by value because the loop variable is gone by the time the toggles
    // report.
    t->onValueChanged.AddListener(
        [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  toggles[0]->SetIsOn(true);
  toggles[2]->Press();
  EXPECT_EQ(group->ActiveToggle(), toggles[2]);
  EXPECT_FALSE(toggles[0]->IsOn());
  // The on toggle of a group that does not allow switching off stays on.
  toggles[2]->Press();
  EXPECT_TRUE(toggles[2]->IsOn());
  // The toggle that is replaced reports off before the new one reports on, and the refused second
  // press adds no entry.
  EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "2+"}));

  group->allowSwitchOff = true;
  toggles[2]->Press();
  EXPECT_EQ(group->ActiveToggle(), nullptr);
}

// A group that goes before its toggles leaves them without a group instead of one that is freed.
TEST(ToggleTest, AGroupDestroyedBeforeItsTogglesLeavesThemWithoutOne) {
  Engine engine;
  auto* group = GameObject::Create("Group")->AddComponent<ToggleGroup>();
  auto* a = GameObject::Create("A")->AddComponent<Toggle>();
  auto* b = GameObject::Create("B")->AddComponent<Toggle>();
  a->SetGroup(group);
  b->SetGroup(group);
  a->SetIsOn(true);
  GameObject::Destroy(group->gameObject);
  // Destroy takes effect at the end of the frame, so the group is gone only after this tick.
  engine.Tick(0.02f);
  EXPECT_EQ(a->group, nullptr);
  b->SetIsOn(true);  // switching on asks the group to turn the others off
  EXPECT_TRUE(a->IsOn()) << "without a group both may be on";
  b->gameObject->SetActive(false);  // leaving the group that is gone
  GameObject::Destroy(a->gameObject);
  engine.Tick(0.02f);
}

TEST(SliderTest, ValuesAreConstrainedAndChangesNotified) {
  Engine engine;
  auto* s = GameObject::Create("S")->AddComponent<Slider>();
  s->minValue = 0;
  s->maxValue = 10;
  s->wholeNumbers = true;
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  // The order of the rows matters, since a report depends on the value already stored: 3.2 rounds
  // to the 3 that 3.4 left, so it stays silent. The NaN arrives while 0 is stored and must leave 0
  // without a report. 6.6 becoming 7 shows rounding rather than truncation.
  struct Case {
    float in, stored;
  } cases[] = {{3.4f, 3}, {3.2f, 3}, {12, 10}, {-5, 0}, {std::numeric_limits<float>::quiet_NaN(), 0},
               {6.6f, 7}};
  for (const auto& c : cases) {
    s->SetValue(c.in);
    EXPECT_EQ(s->Value(), c.stored) << c.in;
  }
  // Only real changes are reported: 3, 10, 0, 7.
  EXPECT_EQ(seen, (std::vector<float>{3, 10, 0, 7}));
  EXPECT_FLOAT_EQ(s->NormalizedValue(), 0.7f);
}

TEST(DropdownTest, ValueStaysInsideTheOptionsAndCaptionFollows) {
  Engine engine;
  GameObject* go = GameObject::Create("D");
  auto* caption = GameObject::Create("Caption", go->transform)->AddComponent<Text>();
  auto* d = go->AddComponent<Dropdown>();
  d->captionText = caption;
  d->AddOptions({"ENGLISH", "DEUTSCH", "中文"});
  // An index past the end goes to the last option, here 2, and a negative one to the first; the
  // caption is rewritten to match.
  d->SetValue(7);
  EXPECT_EQ(d->Value(), 2);
  EXPECT_EQ(caption->text, "中文");
  d->SetValue(-1);
  EXPECT_EQ(d->Value(), 0);
  d->ClearOptions();
  EXPECT_EQ(d->SelectedText(), "");
  EXPECT_EQ(caption->text, "");
}

TEST(InputFieldTest, LimitCountsCharactersAndNeverSplitsOne) {
  Engine engine;
  auto* f = GameObject::Create("F")->AddComponent<InputField>();
  // The limit counts characters, not UTF-8 bytes. The four kept here take 2 + 1 + 1 + 3 = 7 bytes;
  // a limit of 4 bytes would already stop after the C.
  f->characterLimit = 4;
  f->SetText("ÄBC冒险家");
  EXPECT_EQ(f->GetText(), "ÄBC冒");
  f->Backspace();
  EXPECT_EQ(f->GetText(), "ÄBC");
  // Three characters are in the field, so only the first of the two typed fits.
  f->Type("家家");
  EXPECT_EQ(f->GetText(), "ÄBC家");
  std::string ended;
  f->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
  f->EndEdit();
  EXPECT_EQ(ended, "ÄBC家");
  EXPECT_EQ(InputField::CharacterCount("冒险家"), 3u);
}

TEST(CanvasGroupTest, AlphaMultipliesDownTheTreeUntilAGroupIgnoresItsParents) {
  Engine engine;
  GameObject* outer = GameObject::Create("Outer");
  GameObject* inner = GameObject::Create("Inner", outer->transform);
  auto* image = GameObject::Create("Img", inner->transform)->AddComponent<Image>();
  auto* g1 = outer->AddComponent<CanvasGroup>();
  auto* g2 = inner->AddComponent<CanvasGroup>();
  g1->SetAlpha(0.5f);
  g2->SetAlpha(0.5f);
  image->color = Color(1, 1, 1, 0.8f);
  // The image's own 0.8 times 0.5 from each of the two groups.
  EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.2f);
  g2->ignoreParentGroups = true;
  // The inner group still applies its own alpha, 0.8 * 0.5, but the outer one no longer counts.
  EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.4f);
  // Alpha and fill amount are both clamped to the range 0 to 1 by their setters.
  g1->SetAlpha(7);
  EXPECT_FLOAT_EQ(g1->Alpha(), 1);
  image->SetFillAmount(-0.5f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0);
}

TEST(UIComponentsTest, WidgetsLoadFromSceneFiles) {
  Engine engine;
  // Registration comes before loading, because the scene data names its components by type strings
  // such as "Dropdown".
  RegisterUIComponents();
  auto doc = nlohmann::json::parse(R"({"objects": [
    {"name": "Menu", "components": [{"type": "CanvasGroup", "alpha": 0.25}], "children": [
      {"name": "Caption", "components": [{"type": "Text", "text": "GO", "color": "#ff000080"}]},
      {"name": "Fuel", "components": [{"type": "Image", "imageType": "FILLED", "fillAmount": 0.3}]},
      {"name": "List", "components": [{"type": "Dropdown", "options": ["A", "B"], "value": 1,
                                        "captionText": "Menu/Caption"}]}
    ]}]})");
  Scene scene("ui", Scene::Kind::NORMAL);
  Status loaded = SceneLoader::LoadSceneJson(doc, "ui", scene);
  ASSERT_TRUE(loaded) << loaded.error();
  GameObject* menu = scene.FindRoot("Menu");
  ASSERT_NE(menu, nullptr);
  EXPECT_FLOAT_EQ(menu->GetComponent<CanvasGroup>()->Alpha(), 0.25f);
  // The dropdown names this text as its caption and has option B selected, yet loading alone
  // leaves the text from the file in place.
  EXPECT_EQ(menu->transform->Find("Caption")->gameObject->GetComponent<Text>()->text, "GO");
  EXPECT_FLOAT_EQ(menu->transform->Find("Fuel")->gameObject->GetComponent<Image>()->FillAmount(), 0.3f);
  // Value 1 is valid only together with the two options, so this also shows that the list was
  // loaded.
  EXPECT_EQ(menu->transform->Find("List")->gameObject->GetComponent<Dropdown>()->Value(), 1);
}

}  // namespace
}  // namespace pv
