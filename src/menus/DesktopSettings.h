#pragma once
// The desktop's own settings: fullscreen, the window size and the key table. A key row, once
// clicked, takes the next key pressed as its first key.
#include <string>
#include <vector>

#include "platform/input/KeyBindings.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Dropdown;
class Text;
class UIToggleButton;

class DesktopSettings : public Component {
 public:
  struct Size {
    int width, height;
  };
  static const std::vector<Size> SIZES;

  Ref<UIToggleButton> btnFullscreen;
  Ref<Dropdown> dropdownSize;
  // One label per action, in the order of KeyBindings::Action.
  std::vector<Text*> keyLabels;

  void Start() override;
  void Update() override;
  void OnFullscreenToggle(bool isOn);
  void OnSizeChosen(int index);
  // The row waits for a key; Escape leaves it as it was.
  void OnKeyRowClicked(int action);
  void RefreshKeys();
  // "Up / W".
  static std::string KeysText(const KeyBindings::Keys& keys);
  static std::vector<std::string> SizeNames();

 private:
  int waitingAction = -1;
};

}  // namespace pv
