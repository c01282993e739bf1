#pragma once
// A slider whose value is kept in the preference store under its own key.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Image;
class Slider;

class UISliderController : public Component {
 public:
  std::string key;
  float defaultValue = 0.5f;
  Ref<Slider> slider;
  Ref<Image> fill;  // the filled part of the bar, kept in step with the value

  void Start() override;
  void Update() override;
  // Stores the slider's value and flushes the store.
  void Save() const;
  static float GetValue(const std::string& key, float defaultValue);
};

}  // namespace pv
