#pragma once
// The Android companion's rewarded video: ready when the companion says so, and a show that
// reports back only when the video was watched to the end. One instance for the whole run.
#include <functional>

#include "platform/scene/Component.h"

namespace pv {

class RewardedAd : public Component {
 public:
  static RewardedAd* Instance;

  bool IsReady = false;
  // Told whenever readiness changes; one receiver (the garage's gift button).
  std::function<void(bool)> onReadyUpdate;

  void Awake() override;
  void OnDestroy() override;

  // Plays a video; `onCompleted` runs only when it was watched to the end.
  void Show(std::function<void()> onCompleted);
  // The companion's notifications.
  void OnRewardedAdReady();
  void OnRewardedAdCompleted();

 private:
  std::function<void()> _onCompleted;
};

}  // namespace pv
