#pragma once
// A list of options of which one is chosen; the caption label shows the chosen one.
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

  void Awake() override;

 private:
  friend void RegisterUIComponents();
  int Constrain(int index) const;
  int value = 0;
};

}  // namespace pv
