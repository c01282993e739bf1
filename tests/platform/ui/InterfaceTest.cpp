// The interface pass: layout arithmetic, text layout, and input reaching the right widget.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UITree.h"
#include "platform/ui/VirtualJoystick.h"

namespace pv {
namespace {

GameObject* Placed(const std::string& name, GameObject* parent, Vector2 aMin, Vector2 aMax, Vector2 pivot,
                   Vector2 pos, Vector2 size) {
  GameObject* o = GameObject::Create(name, parent->transform);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = aMin, rt->anchorMax = aMax, rt->pivot = pivot;
  rt->anchoredPosition = pos, rt->sizeDelta = size;
  return o;
}

void ExpectRect(const Vector4& got, const Vector4& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.z, want.z, 0.01f) << what;
  EXPECT_NEAR(got.w, want.w, 0.01f) << what;
}

TEST(InterfaceLayout, CanvasScaleMixesWidthAndHeightGeometrically) {
  Canvas c;  // reference 1280x720, match 0.5
  struct Case {
    Vector2 screen;
    float match, scale;
  } cases[] = {
      {{1280, 720}, 0.5f, 1},
      {{1920, 1080}, 0.5f, 1.5f},
      {{640, 360}, 0.5f, 0.5f},
      // 4:3: sqrt(1024/1280 * 768/720) = sqrt(0.8 * 1.0667) = 0.92376
      {{1024, 768}, 0.5f, 0.92376f},
      {{1024, 768}, 0, 0.8f},
      {{1024, 768}, 1, 1.06667f},
  };
  for (const Case& k : cases) {
    c.matchWidthOrHeight = k.match;
    EXPECT_NEAR(c.ScaleFactor(k.screen), k.scale, 1e-4f)
        << k.screen.x << "x" << k.screen.y << " match " << k.match;
  }
}

TEST(InterfaceLayout, AnchorsPivotsAndOffsetsPlaceElementsOnTheScreen) {
  Engine engine;
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<Canvas>();
  // Worked by hand on a 1920x1080 screen: scale 1.5, canvas 1280x720.
  GameObject* corner = Placed("TopRight", root, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50});
  GameObject* centred = Placed("Centre", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {200, 100});
  GameObject* stretch = Placed("Bottom", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 60});
  GameObject* child = Placed("Child", centred, {0, 0}, {0, 0}, {0, 0}, {5, 5}, {20, 20});
  UITree::SetScreenSize({1920, 1080});
  int visited = 0;
  UITree::Walk([&](const UIElement&) { ++visited; });
  EXPECT_EQ(visited, 5);
  // Canvas: top-right corner at (1280-20, 720-20) is the pivot; the box reaches 100 left, 50 down.
  ExpectRect(corner->GetComponent<RectTransform>()->screenRect, Vector4(1160, 650, 100, 50) * 1.5f, "corner");
  // Centre (640, 360) + 10 right, 200x100 round it.
  ExpectRect(centred->GetComponent<RectTransform>()->screenRect, Vector4(550, 310, 200, 100) * 1.5f,
             "centred");
  // Full width less 40, 60 high, 10 up from the bottom, centred.
  ExpectRect(stretch->GetComponent<RectTransform>()->screenRect, Vector4(20, 10, 1240, 60) * 1.5f,
             "stretched");
  // Inside the centred box, 5 in from its lower-left corner.
  ExpectRect(child->GetComponent<RectTransform>()->screenRect, Vector4(555, 315, 20, 20) * 1.5f, "child");
  // Hidden branches are not laid out or visited.
  centred->SetActive(false);
  visited = 0;
  UITree::Walk([&](const UIElement&) { ++visited; });
  EXPECT_EQ(visited, 3);
  UITree::SetScreenSize({1280, 720});
}

TEST(InterfaceText, WrapsAtSpacesAndBetweenChineseCharactersAndFitsBestSize) {
  Font* font = Font::Default();
  if (!font) GTEST_SKIP() << "the interface font is not installed";
  const float space = font->GetGlyph(U' ', 20, false).advance;
  const float w = font->GetGlyph(U'W', 20, false).advance;
  // Three words of 4 W's: two fit a line of 9 W's, the third goes to the next line.
  TextLayout two = TextLayout::Lay(*font, "WWWW WWWW WWWW", 20, w * 9 + space, true);
  ASSERT_EQ(two.lines.size(), 2u);
  EXPECT_EQ(two.lines[0].count, 10u) << "a trailing space stays on the line it ends";
  EXPECT_NEAR(two.lines[0].width, w * 8 + space, 0.01f) << "but does not count towards its width";
  EXPECT_EQ(TextLayout::Lay(*font, "WWWW WWWW WWWW", 20, 0, true).lines.size(), 1u)
      << "no width, no wrapping";
  EXPECT_EQ(TextLayout::Lay(*font, "a\nb", 20, 1000, true).lines.size(), 2u);
  // Chinese breaks anywhere: six characters in a box three wide make two lines.
  const float han = font->GetGlyph(U'安', 20, false).advance;
  EXPECT_EQ(TextLayout::Lay(*font, "座位安全带好", 20, han * 3 + 1, true).lines.size(), 2u);
  // A word wider than the box overflows on its own line instead of being cut.
  EXPECT_FALSE(TextLayout::Lay(*font, "WWWWWWWW", 20, w * 3, true).FitsIn({w * 3, 100}));
  // Best fit: the largest size whose layout fits, and a bigger one does not.
  Vector2 box{200, 40};
  int size = TextLayout::BestFit(*font, "GESCHWINDIGKEITSBEGRENZUNG", 8, 60, box, true);
  EXPECT_TRUE(TextLayout::Lay(*font, "GESCHWINDIGKEITSBEGRENZUNG", size, box.x, true).FitsIn(box));
  EXPECT_FALSE(TextLayout::Lay(*font, "GESCHWINDIGKEITSBEGRENZUNG", size + 1, box.x, true).FitsIn(box));
  EXPECT_EQ(TextLayout::Decode("Ğ€中"), std::u32string(U"Ğ€中"));
}

class InterfaceInput : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.AddModule<InputModule>();
    events = &engine.AddModule<EventSystem>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    // Two buttons side by side in the middle of a 1280x720 screen, a slider under them.
    for (int i = 0; i < 2; ++i) {
      GameObject* o = Placed("B" + std::to_string(i), canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                             {i == 0 ? -100.0f : 100.0f, 0}, {160, 80});
      o->AddComponent<Image>();
      buttons[i] = o->AddComponent<Button>();
      buttons[i]->onClick.AddListener([this, i] { clicks[i]++; });
    }
    GameObject* s = Placed("Slider", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -150}, {400, 40});
    s->AddComponent<Image>();
    slider = s->AddComponent<Slider>();
    // A see-through cover over the right button that takes no pointer events.
    GameObject* cover =
        Placed("Cover", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 100});
    cover->AddComponent<Image>()->raycastTarget = false;
    UITree::SetScreenSize({1280, 720});
    engine.Tick(0.02f);
  }
  void Click(Vector2 at) {
    Input::SimulateMousePosition(at);
    Input::SimulateMouseButton(Input::MouseButton::LEFT, true);
    engine.Tick(0.02f);
    Input::SimulateMouseButton(Input::MouseButton::LEFT, false);
    engine.Tick(0.02f);
  }
  void Key(Input::Key k) {
    Input::SimulateKey(k, true);
    engine.Tick(0.02f);
    Input::SimulateKey(k, false);
    engine.Tick(0.02f);
  }
  Engine engine;
  EventSystem* events = nullptr;
  Button* buttons[2] = {};
  Slider* slider = nullptr;
  int clicks[2] = {0, 0};
};

TEST_F(InterfaceInput, AClickReachesTheButtonUnderThePointerOnly) {
  struct Case {
    const char* what;
    Vector2 at;
    int left, right;
  } cases[] = {
      {"left button", {540, 360}, 1, 0},
      {"right button, under a cover that lets pointers through", {740, 360}, 1, 1},
      {"between them", {640, 360}, 1, 1},
      {"off both", {100, 100}, 1, 1},
  };
  for (const Case& c : cases) {
    Click(c.at);
    EXPECT_EQ(clicks[0], c.left) << c.what;
    EXPECT_EQ(clicks[1], c.right) << c.what;
  }
  // A press that starts on one button and ends on the other clicks neither.
  Input::SimulateMousePosition({540, 360});
  Input::SimulateMouseButton(Input::MouseButton::LEFT, true);
  engine.Tick(0.02f);
  Input::SimulateMousePosition({740, 360});
  Input::SimulateMouseButton(Input::MouseButton::LEFT, false);
  engine.Tick(0.02f);
  EXPECT_EQ(clicks[0] + clicks[1], 2);
  // A touch clicks like the mouse; a slider follows the finger.
  Input::SimulateTouch(3, {740, 360}, Input::TouchPhase::BEGAN);
  engine.Tick(0.02f);
  Input::SimulateTouch(3, {740, 360}, Input::TouchPhase::ENDED);
  engine.Tick(0.02f);
  EXPECT_EQ(clicks[1], 2);
  Input::SimulateTouch(4, {640 + 100, 210}, Input::TouchPhase::BEGAN);  // 3/4 along the slider
  engine.Tick(0.02f);
  EXPECT_NEAR(slider->Value(), 0.75f, 0.01f);
}

// Hears the raw pointer and counts what it hears.
struct Wheel : Image, PointerHandler {
  int *downs = nullptr, *drags = nullptr, *ups = nullptr;
  void OnPointerDown(Vector2) override { ++*downs; }
  void OnDrag(Vector2) override { ++*drags; }
  void OnPointerUp(Vector2) override { ++*ups; }
};

TEST_F(InterfaceInput, APressWhoseWidgetGoesIsLostAndReachesNoReplacement) {
  // A button destroyed under a held press; a new one in its place must not take the release.
  Input::SimulateMousePosition({540, 360});
  Input::SimulateMouseButton(Input::MouseButton::LEFT, true);
  engine.Tick(0.02f);
  GameObject* parent = buttons[0]->transform->Parent()->gameObject;
  GameObject::Destroy(buttons[0]->gameObject);
  engine.Tick(0.02f);
  GameObject* o = Placed("New", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {160, 80});
  o->AddComponent<Image>();
  int newClicks = 0;
  o->AddComponent<Button>()->onClick.AddListener([&] { ++newClicks; });
  Input::SimulateMouseButton(Input::MouseButton::LEFT, false);
  engine.Tick(0.02f);
  EXPECT_EQ(newClicks, 0);
  EXPECT_EQ(clicks[0], 0);
  // A pointer handler destroyed mid-drag hears nothing more.
  int downs = 0, drags = 0, ups = 0;
  GameObject* w = Placed("Wheel", parent, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200});
  auto* wheel = w->AddComponent<Wheel>();
  wheel->downs = &downs, wheel->drags = &drags, wheel->ups = &ups;
  Input::SimulateMousePosition({100, 100});
  Input::SimulateMouseButton(Input::MouseButton::LEFT, true);
  engine.Tick(0.02f);
  Input::SimulateMousePosition({120, 100});
  engine.Tick(0.02f);
  EXPECT_EQ(downs, 1);
  const int heard = drags;
  EXPECT_GE(heard, 1);
  GameObject::Destroy(w);
  engine.Tick(0.02f);
  Input::SimulateMouseButton(Input::MouseButton::LEFT, false);
  engine.Tick(0.02f);
  EXPECT_LE(drags, heard + 1) << "at most the frame it went";
  EXPECT_EQ(ups, 0);
}

TEST_F(InterfaceInput, KeysMoveTheFocusAndEnterPressesTheFocusedButton) {
  Key(Input::Key::RIGHT);
  EXPECT_EQ(events->Focused(), nullptr) << "arrows alone do not take the focus (they drive the car)";
  Key(Input::Key::RETURN);
  EXPECT_EQ(events->Focused(), buttons[0]) << "Enter with nothing focused focuses the first";
  EXPECT_EQ(clicks[0], 0);
  Key(Input::Key::RETURN);
  EXPECT_EQ(clicks[0], 1);
  Key(Input::Key::RIGHT);
  EXPECT_EQ(events->Focused(), buttons[1]);
  Key(Input::Key::RETURN);
  EXPECT_EQ(clicks[1], 1);
  Key(Input::Key::DOWN);
  EXPECT_EQ(events->Focused(), slider);
  Key(Input::Key::RIGHT);
  EXPECT_NEAR(slider->Value(), 0.1f, 0.01f) << "left and right change a focused slider";
  Key(Input::Key::TAB);
  EXPECT_EQ(events->Focused(), buttons[0]) << "Tab goes round in drawing order";
  // The back key presses the shown cancel button, and nothing when it is hidden.
  buttons[1]->cancel = true;
  Key(Input::Key::ESCAPE);
  EXPECT_EQ(clicks[1], 2);
  buttons[1]->gameObject->SetActive(false);
  Key(Input::Key::ESCAPE);
  EXPECT_EQ(clicks[1], 2);
  // A gamepad: the d-pad takes the focus, A presses.
  Input::SimulateGamepad(true);
  Input::SimulateGamepadButton(Input::PadButton::A, true);
  engine.Tick(0.02f);
  Input::SimulateGamepadButton(Input::PadButton::A, false);
  engine.Tick(0.02f);
  EXPECT_EQ(clicks[0], 1) << "the focus was on the first button";
  Input::SimulateGamepadButton(Input::PadButton::A, true);
  engine.Tick(0.02f);
  EXPECT_EQ(clicks[0], 2);
}

TEST(InterfaceJoystick, AFingerOnTheStickSetsItsAxisAndLettingGoCentresIt) {
  Engine engine;
  engine.AddModule<InputModule>();
  engine.AddModule<EventSystem>();
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  // A 200 px stick centred at (200, 200) on a 1280x720 screen.
  GameObject* area = Placed("Stick", canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {200, 200});
  area->AddComponent<Image>();
  auto* stick = area->AddComponent<VirtualJoystick>();
  GameObject* knob = Placed("Knob", area, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80});
  stick->knob = knob->GetComponent<RectTransform>();
  UITree::SetScreenSize({1280, 720});
  engine.Tick(0.02f);
  struct Case {
    const char* what;
    Vector2 at;
    Vector2 axis;
  } cases[] = {
      {"centre", {200, 200}, {0, 0}},
      {"half right", {250, 200}, {0.5f, 0}},
      {"up at the edge", {200, 300}, {0, 1}},
      {"past the edge, held to length 1", {400, 400}, {0.7071f, 0.7071f}},
      {"dragged off the stick, still held", {600, 200}, {1, 0}},
  };
  Input::SimulateTouch(1, {200, 200}, Input::TouchPhase::BEGAN);
  engine.Tick(0.02f);
  for (const Case& c : cases) {
    Input::SimulateTouch(1, c.at, Input::TouchPhase::MOVED);
    engine.Tick(0.02f);
    const Vector2 axis = Input::GetVirtualAxis("LeftJoystick");
    EXPECT_NEAR(axis.x, c.axis.x, 1e-3f) << c.what;
    EXPECT_NEAR(axis.y, c.axis.y, 1e-3f) << c.what;
  }
  // The knob travels within the area: 60 px to the right at full deflection.
  EXPECT_NEAR(stick->knob->anchoredPosition.x, 60, 0.5f);
  Input::SimulateTouch(1, {600, 200}, Input::TouchPhase::ENDED);
  engine.Tick(0.02f);
  EXPECT_EQ(Input::GetVirtualAxis("LeftJoystick"), Vector2(0));
  EXPECT_FALSE(stick->IsHeld());
  // Untouched, it writes nothing: another source may set the axis; the knob shows the rest value.
  Input::SetVirtualAxis("LeftJoystick", {0, 0.5f});
  stick->restValue = {0, 0.5f};
  engine.Tick(0.02f);
  EXPECT_EQ(Input::GetVirtualAxis("LeftJoystick"), Vector2(0, 0.5f));
  EXPECT_NEAR(stick->knob->anchoredPosition.y, 30, 0.5f);
  // A stick hidden under a finger lets go.
  Input::SimulateTouch(2, {250, 200}, Input::TouchPhase::BEGAN);
  engine.Tick(0.02f);
  EXPECT_TRUE(stick->IsHeld());
  area->SetActive(false);
  EXPECT_EQ(Input::GetVirtualAxis("LeftJoystick"), Vector2(0));
}

TEST_F(InterfaceInput, ADropdownOpensItsListAndMouseTouchKeysAndPadChooseFromIt) {
  GameObject* o = Placed("List", GameObject::Find("Canvas"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                         {0, 250}, {200, 50});
  o->AddComponent<Image>();
  auto* dropdown = o->AddComponent<Dropdown>();
  dropdown->options = {"a", "b", "c"};
  int changes = 0;
  dropdown->onValueChanged.AddListener([&](int) { ++changes; });
  engine.Tick(0.02f);
  const Vector2 at{640, 610};
  auto row = [&](int i) {
    GameObject* list = dropdown->List();
    Transform* r = list ? list->transform->Find("Options/Option" + std::to_string(i)) : nullptr;
    return r ? r->gameObject->GetComponent<RectTransform>() : nullptr;
  };
  auto centre = [](RectTransform* rt) {
    return Vector2{rt->screenRect.x + rt->screenRect.z / 2, rt->screenRect.y + rt->screenRect.w / 2};
  };
  // The mouse opens it: a row an option, below the dropdown, over everything else.
  Click(at);
  UITree::Walk([](const UIElement&) {});  // lays it out, as drawing does
  ASSERT_TRUE(dropdown->IsExpanded());
  ASSERT_TRUE(row(2));
  EXPECT_LT(row(0)->screenRect.y + row(0)->screenRect.w, 585.0f) << "under the dropdown";
  EXPECT_LT(row(2)->screenRect.y, row(1)->screenRect.y) << "in order, downwards";
  Click(centre(row(2)));
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->Value(), 2);
  EXPECT_EQ(changes, 1);
  // A press beside the list closes it and reaches nothing under it.
  Click(at);
  Click({540, 360});
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(clicks[0], 0) << "the button under the open list's cover";
  EXPECT_EQ(dropdown->Value(), 2);
  // A finger chooses like the mouse.
  Click(at);
  UITree::Walk([](const UIElement&) {});
  Vector2 first = centre(row(0));
  Input::SimulateTouch(5, first, Input::TouchPhase::BEGAN);
  engine.Tick(0.02f);
  Input::SimulateTouch(5, first, Input::TouchPhase::ENDED);
  engine.Tick(0.02f);
  EXPECT_EQ(dropdown->Value(), 0);
  EXPECT_FALSE(dropdown->IsExpanded());
  // Keys: Enter opens with the focus on the chosen row, Down moves, Enter chooses and the focus
  // comes back; Escape closes without choosing.
  events->SetFocus(dropdown);
  Key(Input::Key::RETURN);
  ASSERT_TRUE(dropdown->IsExpanded());
  EXPECT_EQ(events->Focused(), row(0)->gameObject->GetComponent<Button>());
  Key(Input::Key::DOWN);
  Key(Input::Key::RETURN);
  EXPECT_EQ(dropdown->Value(), 1);
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(events->Focused(), dropdown);
  Key(Input::Key::RETURN);
  Key(Input::Key::DOWN);
  Key(Input::Key::ESCAPE);
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->Value(), 1);
  EXPECT_EQ(events->Focused(), dropdown);
  // A pad: A opens, the d-pad moves, A chooses.
  Input::SimulateGamepad(true);
  for (Input::PadButton b : {Input::PadButton::A, Input::PadButton::DPAD_DOWN, Input::PadButton::A}) {
    Input::SimulateGamepadButton(b, true);
    engine.Tick(0.02f);
    Input::SimulateGamepadButton(b, false);
    engine.Tick(0.02f);
  }
  EXPECT_EQ(dropdown->Value(), 2);
  EXPECT_EQ(changes, 4);
  // Hidden while open, the list goes with it.
  Click(at);
  ASSERT_TRUE(dropdown->IsExpanded());
  o->SetActive(false);
  EXPECT_FALSE(dropdown->IsExpanded());
}

}  // namespace
}  // namespace pv
