#pragma once
// Holds the menus' one notice banner so any screen can show a short notice ("+200", "没有足够的金币").
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class UIMessageController;

class UIMessage : public Component {
 public:
  // The banner found on messageObject when the component is created; cleared when it goes.
  static UIMessageController* messageController;

  Ref<GameObject> messageObject;

  void Awake() override;
  void OnDestroy() override;

  // Shows the notice; nothing without a banner.
  static void Show(const std::string& message);
};

}  // namespace pv
