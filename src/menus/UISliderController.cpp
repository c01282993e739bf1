/*
 * Loads a slider from the preference store and mirrors it in a fill image; changes are stored only
 * when Save is called.
 */
#include "menus/UISliderController.h"

#include "core/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace pv {

void UISliderController::Start() {
  // Set without notifying, so loading does not look like a change by the player.
  if (slider) slider->SetValueWithoutNotify(GetValue(key, defaultValue));
}

void UISliderController::Update() {
  if (slider && fill) fill->SetFillAmount(slider->NormalizedValue());
}

void UISliderController::Save() const {
  if (!slider || key.empty()) return;
  Prefs::SetFloat(key, slider->Value());
  Prefs::Save();
}

float UISliderController::GetValue(const std::string& key, float defaultValue) {
  return Prefs::GetFloat(key, defaultValue);
}

}  // namespace pv
