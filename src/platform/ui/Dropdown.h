#pragma once
// A list of options of which one is chosen; the caption label shows the chosen one. Pressed, it
// opens its list over the whole interface, under itself (or above when there is no room): a row an
// option, the chosen one marked. A row pressed chooses; a press beside the list, Escape or the
// pad's B closes it unchanged. Opened from the keyboard or a pad, the focus starts on the chosen row.
#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace pv {

class Text;

class Dropdown : public Selectable {
 public:
  std::vector<std::string> options;
  Ref<Text> captionText;
  UIEvent<int> onValueChanged;

  int Value() const { return value; }
  // Clamped to the options (0 when there are none); notifies when it changes.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  // The chosen option's text, "" when there are none.
  std::string SelectedText() const;
  void AddOptions(const std::vector<std::string>& more);
  void ClearOptions();
  // Writes the chosen option into the caption.
  void RefreshShownValue();

  // Opens the list; returns the chosen option's row (null with no options).
  Selectable* Show();
  void Hide();
  bool IsExpanded() const { return list.Get() != nullptr; }
  // The shown list (a root object with a canvas of its own), null while closed.
  GameObject* List() const { return list; }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Drawn above every other canvas.
  static constexpr int LIST_SORTING_ORDER = 30000;

 private:
  friend void RegisterUIComponents();
  int Constrain(int index) const;
  int value = 0;
  Ref<GameObject> list;
};

}  // namespace pv
