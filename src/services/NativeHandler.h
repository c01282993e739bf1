#pragma once
// The bridge to the maker's Android companion: interstitial ad breaks at least 60 s of wall-clock
// time apart, rewarded videos, analytics events, sharing and opening addresses. Without an Android
// side every break continues through its callback at once.
#include <chrono>
#include <functional>
#include <string>

#include "platform/scene/Component.h"

namespace pv {

class NativeHandler : public Component {
 public:
  using AdBreakCallback = std::function<void()>;
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  static constexpr bool USE_TIME_CONTROL = true;
  static constexpr float NEXT_AD_TIME = 60;  // seconds of wall-clock time between breaks
  static constexpr bool DEBUG = false;

  enum class Break : int32_t { MENU = 0, GAME_ENTER = 1, GAME = 2, GAME_EXIT = 3, MENU_EXIT = 4 };

  // The five breaks; each stores the callback and shows an interstitial when its configuration
  // value is positive and the spacing allows, else continues at once.
  static void OnMenuBreak(AdBreakCallback callback);
  static void OnGameEnter(AdBreakCallback callback);
  static void OnGameBreak(AdBreakCallback callback);
  static void OnGameExit(AdBreakCallback callback);
  static void OnMenuExit(AdBreakCallback callback);
  static void OnBreak(Break which, AdBreakCallback callback);

  static void ShowInterstitial();
  static void ShowRewardedAd();
  static void TrackEvent(const std::string& eventName, const std::string& eventValue);
  static void ShareThisGame();
  // Opens an address in the browser or store app, never through a shell. False when it could not.
  static bool ToURL(const std::string& url);

  // Notifications from the Android side (delivered to the object "kelvara").
  void OnInterstitialClosed() { SendCallback(); }
  void OnAdsNotReady() { SendCallback(); }

  // Runs the pending break's continuation (kept after use, replaced by the next break).
  static void SendCallback();

  // Tests: a wall clock to use instead of the system's (null restores it), and a fresh state
  // (the first break passes the spacing test again).
  static void SetClock(Clock clock);
  static void Reset();
  // Number of interstitials requested from the Android side in this run.
  static int InterstitialRequests();

 private:
  static void ShowAd(int value);
  static bool PassesSpacing();
};

}  // namespace pv
