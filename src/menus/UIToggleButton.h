#pragma once
// A button with an "on" and an "off" look, alone or in a radio group (UIToggleGroup).
#include <cstdint>
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Button;
class UIToggleGroup;

class UIToggleButton : public Component {
 public:
  Ref<Button> button;
  Ref<GameObject> on;
  Ref<GameObject> off;
  int32_t id = 0;  // passed to onSelected; a group numbers its members 0, 1, ...
  UIToggleGroup* group = nullptr;
  bool deactivable = false;  // a click on a lit button switches it off
  bool IsOn = false;
  std::function<void(int32_t id, bool isOn)> onSelected;

  void Awake() override { Bind(); }
  // Attaches OnClicked to the button, once; for code that sets `button` after creating this.
  void Bind();
  void OnClicked();
  void SetOn(bool isOn);
  // Only the look; IsOn stays.
  void Highlight(bool isOn);
  bool GetOn() const { return IsOn; }

 private:
  bool bound = false;
};

}  // namespace pv
