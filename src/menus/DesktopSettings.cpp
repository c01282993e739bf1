/*
 * Shows the stored display settings and key table, and writes each change back to Prefs at once.
 * Start fills the controls before it attaches their handlers, and the handlers save first and then
 * call the Display hook if one is set. Rebinding runs over several frames: OnKeyRowClicked stores
 * the action in waitingAction, Update polls for a key, and RefreshKeys redraws the rows.
 */
#include "menus/DesktopSettings.h"

#include "core/Prefs.h"
#include "menus/UIToggleButton.h"
#include "platform/input/Input.h"
#include "platform/system/Display.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"

namespace pv {

// The dropdown's index is an index into this list. Widths must stay distinct, because Start finds
// the stored size by width alone.
const std::vector<DesktopSettings::Size> DesktopSettings::SIZES = {
    {1024, 576}, {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}};

std::vector<std::string> DesktopSettings::SizeNames() {
  std::vector<std::string> names;
  for (const Size& s : SIZES)
    names.push_back(std::to_string(s.width) + " \u00D7 " + std::to_string(s.height));
  return names;
}

// The second key is left out when it is unset or repeats the first, so a pair of equal keys shows
// one name.
std::string DesktopSettings::KeysText(const KeyBindings::Keys& keys) {
  std::string text = Input::KeyName(keys[0]);
  if (keys[1] != Input::Key::NONE && keys[1] != keys[0]) text += std::string(" / ") + Input::KeyName(keys[1]);
  return text;
}

void DesktopSettings::Start() {
  if (btnFullscreen) {
    btnFullscreen->SetOn(Prefs::GetInt(Display::PREFS_FULLSCREEN, 0) == 1);
    btnFullscreen->onSelected = [this](int, bool isOn) { OnFullscreenToggle(isOn); };
  }
  if (dropdownSize) {
    const int width = Prefs::GetInt(Display::PREFS_WIDTH, 1280);
    // Entry 1 is 1280 × 720, the same as the default width; it also stands in for a stored width
    // that is not in the list.
    int chosen = 1;
    for (size_t i = 0; i < SIZES.size(); ++i)
      if (SIZES[i].width == width) chosen = static_cast<int>(i);
    dropdownSize->options = SizeNames();
    dropdownSize->SetValueWithoutNotify(chosen);
    dropdownSize->RefreshShownValue();
    dropdownSize->onValueChanged.AddListener([this](int index) { OnSizeChosen(index); });
  }
  RefreshKeys();
}

void DesktopSettings::OnFullscreenToggle(bool isOn) {
  Prefs::SetInt(Display::PREFS_FULLSCREEN, isOn ? 1 : 0);
  Prefs::Save();
  if (Display::setFullscreen) Display::setFullscreen(isOn);
}

void DesktopSettings::OnSizeChosen(int index) {
  if (index < 0 || index >= static_cast<int>(SIZES.size())) return;
  const Size& s = SIZES[static_cast<size_t>(index)];
  Prefs::SetInt(Display::PREFS_WIDTH, s.width);
  Prefs::SetInt(Display::PREFS_HEIGHT, s.height);
  Prefs::Save();
  if (Display::setSize) Display::setSize(s.width, s.height);
}

void DesktopSettings::OnKeyRowClicked(int action) {
  waitingAction = action;
  RefreshKeys();
}

void DesktopSettings::Update() {
  if (waitingAction < 0) return;
  // The click that chose the row may still be the Enter of a keyboard: only later frames count.
  for (int k = static_cast<int>(Input::Key::NONE) + 1; k < static_cast<int>(Input::Key::COUNT); ++k) {
    const auto key = static_cast<Input::Key>(k);
    if (!Input::GetKeyDown(key)) continue;
    // Escape and back end the wait without touching the table.
    if (key != Input::Key::ESCAPE && key != Input::Key::BACK) {
      auto& table = KeyBindings::Instance();
      const auto action = static_cast<KeyBindings::Action>(waitingAction);
      // Works on a copy of the pair so that the second key survives the change.
      KeyBindings::Keys keys = table.Get(action);
      keys[0] = key;
      table.Set(action, keys);
      Prefs::Save();
    }
    // Cleared before the redraw, or the row would go on showing the ellipsis instead of its keys.
    waitingAction = -1;
    RefreshKeys();
    return;
  }
}

void DesktopSettings::RefreshKeys() {
  auto& table = KeyBindings::Instance();
  for (size_t i = 0; i < keyLabels.size(); ++i) {
    const auto action = static_cast<KeyBindings::Action>(i);
    keyLabels[i]->text =
        std::string(KeyBindings::ActionName(action)) + "   " +
        (static_cast<int>(i) == waitingAction ? std::string("\u2026") : KeysText(table.Get(action)));
  }
}

}  // namespace pv
