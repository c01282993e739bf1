// The drawn in-game interface: every localized label holds its text in all ten languages, the
// keyboard presses the interface's buttons through the remappable key table, and an off-screen
// picture has text where the labels are.
#include <gtest/gtest.h>

#include <memory>

#include "core/hud/GameUI.h"
#include "core/hud/HUDBuilder.h"
#include "core/hud/HUDKeys.h"
#include "core/hud/UILoading.h"
#include "core/hud/UIMessage.h"
#include "localization/Localizator.h"
#include "localization/TextLocalizator.h"
#include "localization/UpperCase.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/input/KeyBindings.h"
#include "platform/render/EglContext.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UITree.h"

namespace pv {
namespace {

// Builds the interface with HUDBuilder on a bare engine, with button presses collected in a list
// where the controller would act on them. Tests call Build first, then either ShowAll to measure
// rectangles or engine.Tick to handle keys and draw.
class HUDLayout : public ::testing::Test {
 protected:
  // These singletons outlive a single test, so bindings and language left by another one are
  // dropped here. The store goes first because the key table is read from it. The input module
  // lets ticks deliver simulated keys.
  void SetUp() override {
    PreferenceStore::ResetInstance();
    KeyBindings::Reset();
    Localizator::Reset();
    engine.AddModule<InputModule>();
  }
  void TearDown() override {
    KeyBindings::Reset();
    Localizator::Reset();
    // The screen size is shared by all tests of the process, so the 1024 by 768 layout must not
    // leak into the next one.
    UITree::SetScreenSize({1280, 720});
  }
  // The game scene's interface without the game behind it.
  void Build() {
    ui = GameObject::Create("Canvas")->AddComponent<GameUI>();
    HUDBuilder::BuildInterface(*ui, [this](Button& b, HUDBuilder::Press p) {
      // The press kind is captured by value, since the builder's argument is gone by the time the
      // button is pressed.
      b.onClick.AddListener([this, p] { presses.push_back(p); });
    });
    GameObject* score = GameObject::Create("Score");
    score->AddComponent<Canvas>();
    banner = HUDBuilder::BuildBanner(score, 20, 72, 30);
    HUDBuilder::BuildNotices(*GameObject::Create("Notices")->AddComponent<UIMessage>());
    loading = GameObject::Create("Loading")->AddComponent<UILoading>();
    HUDBuilder::BuildLoading(*loading);
  }
  // Lays out at `screen` with every panel shown.
  void ShowAll(Vector2 screen) {
    // Panels are activated before the layout pass, so that their rectangles are worked out along
    // with the rest.
    for (GameObject* p : {ui->panelStart, ui->panelStartButtons, ui->panelPaused, ui->panelLevelCompleted,
                          ui->panelLevelCompletedButtons, ui->panelLevelFailed, ui->panelLevelFailedButtons,
                          ui->panelGameCompleted, ui->panelSteeringArrows, loading->panelLoading})
      p->SetActive(true);
    UITree::SetScreenSize(screen);
    // The visitor does nothing; the walk is made for its layout, which fills the screenRect values
    // the tests read.
    UITree::Walk([](const UIElement&) {});
  }
  // Gives the width and height, which sit in z and w of the rectangle; x and y hold its position.
  // Valid only after a layout pass.
  static Vector2 Box(const Text* t) {
    const Vector4& r = t->gameObject->GetComponent<RectTransform>()->screenRect;
    return {r.z, r.w};
  }
  Engine engine;
  GameUI* ui = nullptr;
  HUDBuilder::Banner banner;
  UILoading* loading = nullptr;
  std::vector<HUDBuilder::Press> presses;
};

// Measures every table's text against the boxes directly, without switching the interface's
// language. Each label is tried at its smallest allowed size, so a failure means that shrinking
// cannot save the text.
TEST_F(HUDLayout, EveryLocalizedLabelHoldsItsTextInAllTenLanguages) {
  Font* font = Font::Default();
  if (!font) GTEST_SKIP() << "the interface font is not installed";
  Build();
  ShowAll({1280, 720});
  std::vector<TextLocalizator*> labels = GameObject::FindObjectsOfType<TextLocalizator>();
  // Guards against a pass without any checks, should the search find no labels.
  ASSERT_GE(labels.size(), 6u);
  Text* message = ui->lblLevelFailedDetails;  // the widest label that shows rule texts
  // Goes through the enum by number and ends at RUS, so a language placed after it would not be
  // measured.
  for (int l = 0; l <= static_cast<int>(Localizator::Language::RUS); ++l) {
    const auto lang = static_cast<Localizator::Language>(l);
    std::unique_ptr<LANG> table = Localizator::CreateTable(lang);
    table->Load();
    // Turkish capitalizes i with a dot, so the default rules would measure a different text from
    // the one shown.
    const CaseRules rules = lang == Localizator::Language::TUR ? CaseRules::TURKISH : CaseRules::DEFAULT;
    for (TextLocalizator* loc : labels) {
      const Text* t = loc->gameObject->GetComponent<Text>();
      const std::string text = ToUpperText(table->GetString(loc->stringId), rules);
      EXPECT_TRUE(TextLayout::Lay(*font, text, t->resizeTextMinSize, Box(t).x, t->wrap).FitsIn(Box(t)))
          << "language " << l << ": \"" << text << "\" in " << loc->gameObject->name;
    }
    // The longest text of the table (by drawn width) fits the failure details at their smallest.
    std::string longest;
    float widest = 0;
    // Picks the widest text by its drawn width, as letters differ in width and a character count
    // could choose the wrong one. All are laid at size 20 without wrapping, so the widths are
    // comparable.
    for (int k = 0; k < LANG::KEY_COUNT; ++k) {
      std::string text = ToUpperText(table->GetString(static_cast<LANG::Key>(k)), rules);
      float w = TextLayout::Lay(*font, text, 20, 0, false).Extent().x;
      if (w > widest) widest = w, longest = text;
    }
    // Wrapping is on here, so the text may take several lines; the check is then whether their
    // total height still fits.
    EXPECT_TRUE(TextLayout::Lay(*font, longest, message->resizeTextMinSize, Box(message).x, true)
                    .FitsIn(Box(message)))
        << "language " << l << ": \"" << longest << "\"";
  }
}

// A 4:3 screen is narrower than the usual 1280 by 720, so controls placed from opposite edges move
// closer together. Checks both that panels stay on screen and that controls do not overlap.
TEST_F(HUDLayout, FourByThreeKeepsTheControlsApartAndThePanelsOnScreen) {
  Build();
  ShowAll({1024, 768});
  auto rect = [](const Component* c) { return c->gameObject->GetComponent<RectTransform>()->screenRect; };
  auto inside = [](const Vector4& r) {
    return r.x >= 0 && r.y >= 0 && r.x + r.z <= 1024 && r.y + r.w <= 768;
  };
  for (GameObject* p : {ui->panelStart, ui->panelPaused, ui->panelLevelCompleted, ui->panelLevelFailed})
    EXPECT_TRUE(inside(p->GetComponent<RectTransform>()->screenRect)) << p->name;
  auto apart = [](const Vector4& a, const Vector4& b) {
    // Two rectangles are apart when one ends before the other begins on at least one axis.
    // Touching is allowed: a box from x = 0 with width 100 and another starting at x = 100 pass.
    return a.x + a.z <= b.x || b.x + b.z <= a.x || a.y + a.w <= b.y || b.y + b.w <= a.y;
  };
  // The driving controls and the banner may not cover one another.
  ui->panelAutoTransmission->SetActive(true);
  banner.root->SetActive(true);
  // The transmission panel and the banner were switched on after the first layout, so a second
  // pass is needed before their rectangles are read.
  UITree::Walk([](const UIElement&) {});
  std::vector<std::pair<const char*, Vector4>> boxes = {
      {"sign", rect(ui->speedLimit->transform->Parent()->gameObject->GetComponent<RectTransform>())},
      {"score", rect(ui->lblXP->transform->Parent()->gameObject->GetComponent<RectTransform>())},
      {"belt", rect(ui->seatBelt)},
      {"left blinker", rect(ui->leftBlinker)},
      {"right blinker", rect(ui->rightBlinker)},
      {"banner", banner.root->GetComponent<RectTransform>()->screenRect},
      {"reverse", ui->panelAutoTransmission->transform->Find("Reverse")
                      ->gameObject->GetComponent<RectTransform>()
                      ->screenRect},
      {"left arrow", ui->panelSteeringArrows->transform->Find("Right")
                         ->gameObject->GetComponent<RectTransform>()
                         ->screenRect},
  };
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_TRUE(inside(boxes[i].second)) << boxes[i].first;
    // Starting at i + 1 compares each pair once, which makes 28 pairs for the 8 boxes.
    for (size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_TRUE(apart(boxes[i].second, boxes[j].second)) << boxes[i].first << " and " << boxes[j].first;
  }
}

// Keys are sent through the input module and must reach the buttons' own listeners, first with the
// default table and then with a changed one.
TEST_F(HUDLayout, KeysOfTheTablePressTheInterfaceButtonsAndCanBeRemapped) {
  Build();
  int left = 0, right = 0, belt = 0;
  ui->leftBlinker->onClick.AddListener([&] { ++left; });
  ui->rightBlinker->onClick.AddListener([&] { ++right; });
  ui->seatBelt->onClick.AddListener([&] { ++belt; });
  engine.Tick(0.02f);
  // One frame with the key down and one with it up, so each call counts as a single press and the
  // next one starts from a released key.
  auto key = [&](Input::Key k) {
    Input::SimulateKey(k, true);
    engine.Tick(0.02f);
    Input::SimulateKey(k, false);
    engine.Tick(0.02f);
  };
  key(Input::Key::Q);
  key(Input::Key::E);
  key(Input::Key::B);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 1);
  EXPECT_EQ(belt, 1);
  key(Input::Key::P);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0], HUDBuilder::Press::PAUSE);
  // The pause press was only recorded, so the panel is opened by hand. Its being shown is what
  // turns the next pause key into RESUME.
  ui->panelPaused->SetActive(true);  // as the controller does
  key(Input::Key::ESCAPE);
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_EQ(presses[1], HUDBuilder::Press::RESUME) << "the pause key resumes while paused";

  // Remapped: Z is the left blinker now, Q no longer; the table reads back from the store.
  KeyBindings::Instance().Set(KeyBindings::Action::BLINKER_LEFT, {Input::Key::Z, Input::Key::NONE});
  key(Input::Key::Q);
  key(Input::Key::Z);
  // Only Z adds a press, taking the count from 1 to 2; had Q still worked it would be 3.
  EXPECT_EQ(left, 2);
  EXPECT_EQ(PreferenceStore::Instance().GetString("keys_BLINKER_LEFT"), "Z,None");
  // Drops the table in memory, so the Z found next can only come from the stored text.
  KeyBindings::Reset();
  EXPECT_EQ(KeyBindings::Instance().Get(KeyBindings::Action::BLINKER_LEFT)[0], Input::Key::Z);
  // A damaged entry leaves that action at its defaults.
  PreferenceStore::Instance().SetString("keys_CAMERA", "Banana,C");
  KeyBindings::Reset();
  EXPECT_EQ(KeyBindings::Instance().Get(KeyBindings::Action::CAMERA),
            KeyBindings::Defaults(KeyBindings::Action::CAMERA));
}

// Whether a rectangle of the picture (screen pixels, origin bottom-left) holds pixels near `c`.
bool Has(const PixelImage& img, const Vector4& r, const Color& c, float eps = 0.15f) {
  // Scans from the rectangle's lower left corner up to but not including its far edges, and stops
  // at the first match. Alpha is not compared.
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.w); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.z); ++x) {
      // The picture's rows run from the top while the layout counts from the bottom, so y is
      // flipped: in a 720-row picture, y = 0 reads row 719.
      Color p = img.GetPixel(x, img.height - 1 - y);
      if (std::abs(p.r - c.r) < eps && std::abs(p.g - c.g) < eps && std::abs(p.b - c.b) < eps) return true;
    }
  return false;
}

TEST_F(HUDLayout, AnOffscreenPictureHasTextWhereTheLabelsAre) {
  if (!Font::Default()) GTEST_SKIP() << "the interface font is not installed";
  auto created = EglContext::Create(false);
  // A missing font skips the test, but a missing off-screen context fails it.
  ASSERT_TRUE(created) << "off-screen OpenGL is needed: " << created.error();
  std::shared_ptr<EglContext> context = std::move(*created);
  Renderer& renderer = engine.AddModule<Renderer>(false);
  // The renderer belongs to the fixture's engine, which outlives this function's local pointer, so
  // it needs its own share of the context.
  renderer.KeepAlive(context);
  ASSERT_TRUE(renderer.IsReady());
  // The picture has the same size as the layout, so a label's rectangle can be used directly as
  // pixel coordinates.
  renderer.UseOffscreenScreen(1280, 720);
  Build();
  ui->lblXP->text = "120";
  ui->speedLimit->text = "50";
  engine.Tick(0.02f);
  PixelImage img = renderer.ReadScreen();
  auto rect = [](const Component* c) { return c->gameObject->GetComponent<RectTransform>()->screenRect; };
  // With the default tolerance of 0.15, white means every channel above 0.85 and black every
  // channel below 0.20.
  const Color white{1, 1, 1, 1}, black{0.05f, 0.05f, 0.05f, 1};
  EXPECT_TRUE(Has(img, rect(ui->lblXP), white)) << "score digits";
  EXPECT_TRUE(Has(img, rect(ui->speedLimit), black)) << "black limit on the white sign";
  EXPECT_TRUE(Has(img, rect(ui->speedLimit), white)) << "the sign itself";
  // The seat-belt caption: white letters on the red button.
  const Vector4 belt = rect(ui->seatBelt);
  // The rectangle is drawn in by 10 pixels on each side, so white along the button's edge cannot
  // pass for the caption.
  EXPECT_TRUE(Has(img, {belt.x + 10, belt.y + 10, belt.z - 20, belt.w - 20}, white));
  // The middle of the screen shows nothing while driving (the panels are hidden).
  EXPECT_FALSE(Has(img, {440, 300, 400, 160}, white, 0.3f));
  // A shown panel puts its title there.
  ui->panelPaused->SetActive(true);
  // The picture is a copy of the earlier frame, so the panel needs a new tick to be drawn and a
  // new read to be seen.
  engine.Tick(0.02f);
  img = renderer.ReadScreen();
  EXPECT_TRUE(
      Has(img, rect(ui->panelPaused->transform->Find("Title")->gameObject->GetComponent<Text>()), white));
}

}  // namespace
}  // namespace pv
