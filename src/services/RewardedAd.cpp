/*
 * Holds the callback of the current video from Show until the completion notice, and keeps IsReady
 * in step with the companion's notices. A second live instance destroys its own object, so
 * Instance keeps naming the first.
 */
#include "services/RewardedAd.h"

#include <utility>

#include "platform/scene/GameObject.h"
#include "services/NativeHandler.h"

namespace pv {

RewardedAd* RewardedAd::Instance = nullptr;

void RewardedAd::Awake() {
  if (Instance && Instance != this) {
    GameObject::Destroy(gameObject);
    return;
  }
  Instance = this;
  GameObject::DontDestroyOnLoad(gameObject);
}

void RewardedAd::OnDestroy() {
  // A duplicate removed by Awake must not clear the first instance's pointer.
  if (Instance == this) Instance = nullptr;
}

void RewardedAd::Show(std::function<void()> onCompleted) {
  IsReady = false;
  // Replaces a callback still waiting from an earlier show, which then never runs.
  _onCompleted = std::move(onCompleted);
  NativeHandler::ShowRewardedAd();
}

void RewardedAd::OnRewardedAdReady() {
  IsReady = true;
  if (onReadyUpdate) onReadyUpdate(true);
}

void RewardedAd::OnRewardedAdCompleted() {
  IsReady = false;
  // One video, one reward: a repeated notification finds nothing to pay.
  if (auto completed = std::exchange(_onCompleted, nullptr)) completed();
  if (onReadyUpdate) onReadyUpdate(false);
}

}  // namespace pv
