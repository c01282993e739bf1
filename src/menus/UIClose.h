#pragma once
// A close button: hides its panel.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class UIClose : public Component {
 public:
  Ref<GameObject> panel;

  void Awake() override;
  void OnClose();
};

}  // namespace pv
