// The desktop page: fullscreen and the window size are stored for the next start, and a key row
// takes the next key pressed (Escape keeps the old one).
#include "MenuFixture.h"
#include "menus/DesktopSettings.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/system/Display.h"
#include "platform/ui/Dropdown.h"

namespace pv::test {
namespace {

class DesktopSettingsTest : public MenuFixture {
 protected:
  // One full key stroke. The frame after each half lets the page see the key go down and come up
  // before the next step of the test.
  void Key(Input::Key key) {
    Input::SimulateKey(key, true);
    Frames(1);
    Input::SimulateKey(key, false);
    Frames(1);
  }
};

TEST_F(DesktopSettingsTest, StoresTheWindowAndRemapsKeys) {
  // The bindings live in a shared instance, so they are reset here and again at the end.
  KeyBindings::Reset();
  Open("main");
  ASSERT_TRUE(Press("Canvas/Root/Settings"));
  ASSERT_TRUE(Press("Canvas/Root/PanelSettings/Box/Desktop"));
  Frames(1);
  bool fullscreen = false;
  // Stands in for the real window switch and refers to a local variable, so it is cleared before
  // that variable goes away.
  Display::setFullscreen = [&](bool on) { fullscreen = on; };
  ASSERT_TRUE(Press("Canvas/Root/PanelDesktop/Box/Fullscreen"));
  EXPECT_TRUE(fullscreen);
  EXPECT_EQ(Prefs::GetInt(Display::PREFS_FULLSCREEN, 0), 1);
  Display::setFullscreen = nullptr;
  // Entry 3 of the size list is 1920 x 1080.
  GameObject::Find("Canvas/Root/PanelDesktop/Box/Size")->GetComponent<Dropdown>()->SetValue(3);
  EXPECT_EQ(Prefs::GetInt(Display::PREFS_WIDTH, 0), 1920);
  EXPECT_EQ(Prefs::GetInt(Display::PREFS_HEIGHT, 0), 1080);

  using A = KeyBindings::Action;
  // The key rows are named by the number of their action.
  const int row = static_cast<int>(A::BLINKER_LEFT);
  const KeyBindings::Keys before = KeyBindings::Instance().Get(A::BLINKER_LEFT);
  ASSERT_TRUE(Press("Canvas/Root/PanelDesktop/Box/Key" + std::to_string(row)));
  Key(Input::Key::Z);
  EXPECT_EQ(KeyBindings::Instance().Get(A::BLINKER_LEFT)[0], Input::Key::Z);
  // Remapping replaces the first key only; the second slot keeps its earlier key.
  EXPECT_EQ(KeyBindings::Instance().Get(A::BLINKER_LEFT)[1], before[1]);
  // rfind with position 0 can match only at the start, so this asks whether the stored text begins
  // with Z.
  EXPECT_EQ(Prefs::GetString(std::string(KeyBindings::PREFS_PREFIX) + "BLINKER_LEFT").rfind("Z", 0), 0u);
  ASSERT_TRUE(Press("Canvas/Root/PanelDesktop/Box/Key" + std::to_string(row)));
  Key(Input::Key::ESCAPE);
  EXPECT_EQ(KeyBindings::Instance().Get(A::BLINKER_LEFT)[0], Input::Key::Z);
  KeyBindings::Reset();
}

}  // namespace
}  // namespace pv::test
