#pragma once
// A value between minValue and maxValue, dragged by the player.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace pv {

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;  // values are rounded to integers
  UIEvent<float> onValueChanged;

  float Value() const { return value; }
  // Clamps (and rounds for whole numbers); notifies when the stored value changes. A non-finite
  // value is ignored.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0..1 across the range (0 when the range is empty).
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  void Awake() override;

 private:
  friend void RegisterUIComponents();
  float Constrain(float v) const;
  float value = 0;
};

}  // namespace pv
