#pragma once
// The remote configuration record with its built-in defaults; each field is a key of the
// configuration document. Unset strings are empty optionals ("present" means set, even if empty).
#include <cstdint>
#include <optional>
#include <string>

namespace pv {

class WebConfiguration {
 public:
  // Ad settings of a break: 0 = no ad, any positive value = show an interstitial.
  static constexpr int32_t AD_DISABLED = 0;
  static constexpr int32_t AD_ADMOB = 1;
  static constexpr int32_t AD_FACEBOOK = 2;
  static constexpr int32_t AD_KELVARA = 3;
  static constexpr int32_t AD_ENGINE_VENDOR = 4;
  // First version code that raises the update prompt (this build is 47).
  static constexpr int32_t UPDATE_FROM_VERSION = 48;
  // A document has been received and applied in this run.
  static inline bool IS_LOADED = false;

  int32_t menuBreak = AD_DISABLED;
  int32_t gameEnterBreak = AD_ADMOB;
  int32_t gameBreak = AD_ADMOB;
  int32_t gameExitBreak = AD_ADMOB;
  int32_t menuExitBreak = AD_DISABLED;
  std::optional<std::string> bannerAd;  // file name on the ad server (.jpg picture or .mp4 video)
  std::optional<std::string> bannerAdStoreId;
  std::optional<std::string> bannerStoreUrl;   // filled by the game
  std::optional<std::string> bannerImagePath;  // filled by the game when cached
  std::optional<std::string> interstitialAd;
  std::optional<std::string> interstitialAdStoreId;
  std::optional<std::string> interstitialStoreUrl;
  std::optional<std::string> interstitialImagePath;
  std::optional<std::string> moreGamesStoreId;
  std::optional<std::string> moreGamesStoreUrl;
  int32_t currentVersion = 0;
  std::optional<std::string> videoUrl;
  bool allowReplayUploads = true;
  bool allowReplayRecord = true;
  int32_t reward = 10;  // coins for a rewarded video watched to the end

  // A record with the defaults above.
  static WebConfiguration Create() { return WebConfiguration{}; }
};

}  // namespace pv
