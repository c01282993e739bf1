#pragma once
// The coin balance with its top-up: a click asks for a rewarded video, and only a video watched
// to the end pays out.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Text;

class MoneyButton : public Component {
 public:
  static constexpr int VIDEO_REWARD = 100;  // coins

  Ref<Text> money;

  void Start() override;
  void Update() override;
  void AddMoreMoney();
  // The ad SDK's answer: coins only for a video watched to the end.
  void OnVideoDone(bool watched);
};

}  // namespace pv
