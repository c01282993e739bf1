#pragma once
// The update prompt of a screen: shown while a newer version is announced, until closed (for the
// whole run); its button opens this game's store page.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UIEvent.h"

namespace pv {

class Button;

class UpdateController : public Component {
 public:
  static inline bool NEW_VERSION_AVAILABLE = false;
  Ref<GameObject> updatePanel;
  Ref<Button> updateButton;

  void OnCloseClicked();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnUpdateAvailable();
  UIEvent<>::Id listener{};
  bool listening = false;
};

}  // namespace pv
