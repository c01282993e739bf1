#pragma once
// The remote configuration: every consumer reads WebConfigurator::Instance().data. It starts with
// the built-in defaults, which stay in force until a downloaded document is applied (and for good
// when none ever arrives). Load() asks the configuration service once per run; the house banner
// and interstitial pictures it names are cached under "/kelvara" for five days.
#include <chrono>
#include <string>
#include <string_view>

#include "platform/ui/UIEvent.h"
#include "services/WebConfiguration.h"

namespace pv {

class WebConfiguratorWorker;

class WebConfigurator {
 public:
  static inline bool DEBUG = false;
  static constexpr const char* API_PATH = "/apps/webconfigurator/android/api_v3.php";
  static constexpr const char* ADS_PATH = "/apps/webconfigurator/ads_480x320/";
  static constexpr const char* APP_STORE_BASE_URL = "https://play.google.com/store/apps/details?id=";
  static constexpr const char* FOLDER = "/kelvara";
  static constexpr int32_t CACHE_TIME_DAYS = 5;
  static constexpr const char* WORKER_OBJECT = "kelvara";

  WebConfiguration data = WebConfiguration::Create();

  // Raised on the main loop; any number of receivers.
  static inline UIEvent<> onUpdateAvailable;
  static inline UIEvent<> onBannerAdLoaded;
  static inline UIEvent<> onInterstitialAdLoaded;  // never raised: consumers ask for the path

  // Created on first use, with its download worker on the persistent object "kelvara".
  static WebConfigurator& Instance();
  // Back to the defaults with nothing loaded and nobody listening (a fresh process; tests).
  static void Reset();

  // The configuration address with its query ("?app=...&v=47") and the ad-picture folder.
  static std::string URL_API();
  static std::string KELVARA_ADS_4x3();
  // Data folder + "/kelvara".
  static std::string AdsBasePath();

  // Starts loading the document unless one was applied in this run.
  void Load();
  bool IsLoaded() const { return _isLoaded; }

  // Applies a document (overwrite semantics) and processes it; false, changing nothing, when it is
  // not a JSON object.
  bool OnWebConfigurationLoaded(std::string_view json);
  void OnWebConfigurationFailed();
  // A cached picture younger than CACHE_TIME_DAYS; an older one is deleted.
  static bool IsFileCached(const std::string& fileName,
                           std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
  // Writes downloaded bytes into AdsBasePath(); false (logged) when it cannot.
  static bool SaveTextureToFile(const std::string& bytes, const std::string& fileName);
  // Announces the banner when it is on disk and somebody listens.
  void OnBannerLoaded();

 private:
  WebConfigurator() = default;
  void ProcessWebConfiguration();
  WebConfiguratorWorker* Worker();
  bool _isLoaded = false;
};

}  // namespace pv
