#pragma once
// The gift dialog: offers a rewarded video for the configured coins; only a video watched to the
// end pays, and then the gift button goes away.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Button;
class Text;

class RewardDialog : public Component {
 public:
  Ref<GameObject> panelRewarded;
  Ref<Text> lblDescription;
  Ref<Button> btnWatch;
  Ref<GameObject> giftButton;  // the screen's button that opened the dialog

  void Show();
  void OnClick();
  void OnCompleted();

 private:
  bool bound = false;
};

}  // namespace pv
