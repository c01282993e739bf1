#pragma once
// The publisher's closed ad SDK. There is none on this platform: nothing is ever loaded or shown,
// every query answers "not ready", and every show request reports completion at once so the
// caller's flow continues.
#include <functional>
#include <string>

namespace pv {

class PublisherAdSdk {
 public:
  using Done = std::function<void(bool shown)>;
  // What the publisher's channel supplies for the splash and the logo panel: picture resource names
  // and texts, each empty when the channel has none (always, here).
  struct ChannelData {
    std::string logoTexture;
    std::string ageTexture;  // the age-rating badge
    std::string legalNotice;
    std::string ageNotice;
  };
  static ChannelData GetChannelData() { return {}; }
  static bool IsAvailable() { return false; }
  static void Init(const std::string& appKey) {}
  static bool IsInterstitialReady() { return false; }
  static bool IsRewardedVideoReady() { return false; }
  static bool IsBannerReady() { return false; }
  static void ShowInterstitial(const Done& done) {
    if (done) done(false);
  }
  static void ShowRewardedVideo(const Done& done) {
    if (done) done(false);
  }
  // Numbered events the publisher's SDK acts on (its own ad and rating flows); ignored here.
  static void SendEvent(const std::string& code) {}
  // The SDK's own recurring interstitials; nothing to time here.
  static void StartInterstitialTimer() {}
  static void ShowBanner() {}
  static void HideBanner() {}
  // Function codes and state queries answer 0 ("off").
  static int GetFunctionCode(const std::string& name) { return 0; }
  static int GetState(const std::string& name) { return 0; }
};

}  // namespace pv
