#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/ui/Text.h"

namespace pv {

int Dropdown::Constrain(int index) const {
  if (options.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int index) {
  int c = Constrain(index);
  bool changed = c != value;
  value = c;
  RefreshShownValue();
  if (changed) onValueChanged.Invoke(value);
}

void Dropdown::SetValueWithoutNotify(int index) {
  value = Constrain(index);
  RefreshShownValue();
}

std::string Dropdown::SelectedText() const {
  if (options.empty()) return "";
  return options[static_cast<size_t>(Constrain(value))];
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (captionText) captionText->text = SelectedText();
}

void Dropdown::Awake() {
  value = Constrain(value);
  RefreshShownValue();
}

}  // namespace pv
