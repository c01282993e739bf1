/*
 * Turns the downloaded configuration document into the shared data record and starts what follows
 * from it. Load hands the address to the worker, which comes back with OnWebConfigurationLoaded or
 * OnWebConfigurationFailed. An accepted document is merged into data field by field, then
 * ProcessWebConfiguration raises the update event and sends the worker for the pictures. The
 * worker in turn uses IsFileCached and SaveTextureToFile here and reports a ready banner through
 * OnBannerLoaded.
 */
#include "services/WebConfigurator.h"

#include "core/GameSettings.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/store/DataFolder.h"
#include "services/NativeHandler.h"
#include "services/ServiceAddress.h"
#include "services/WebConfiguratorWorker.h"

namespace pv {

namespace {

constexpr const char* TAG = "webconfig";

// Each key that is present with the field's type replaces the value; others keep theirs.
void Take(const nlohmann::json& doc, const char* key, int32_t& field) {
  // A number written as 10.0 is a float to the JSON library, so it fails the integer test and the
  // field keeps its value.
  auto it = doc.find(key);
  if (it == doc.end() || !it->is_number_integer()) return;
  // Read unsigned values as such: above 2^63 they would wrap into small negative numbers.
  if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) return;
  const auto v = it->get<int64_t>();
  // Negative values are bounded here: -3000000000 is below INT32_MIN and leaves the field alone.
  if (v >= INT32_MIN && v <= INT32_MAX) field = static_cast<int32_t>(v);
}
void Take(const nlohmann::json& doc, const char* key, bool& field) {
  auto it = doc.find(key);
  if (it != doc.end() && it->is_boolean()) field = it->get<bool>();
}
void Take(const nlohmann::json& doc, const char* key, std::optional<std::string>& field) {
  auto it = doc.find(key);
  if (it != doc.end() && it->is_string()) field = it->get<std::string>();
}

// A picture name from the document becomes a file name and part of an address: plain names only.
bool IsPlainName(const std::string& name) {
  // Without slashes and a leading dot a name cannot leave the picture folder: "../a.jpg" fails
  // here and "a/b.jpg" fails in the loop.
  if (name.empty() || name.size() > 128 || name[0] == '.') return false;
  // std::isalnum is undefined for negative values other than EOF, hence the unsigned char.
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return false;
  return true;
}

}  // namespace

WebConfigurator& WebConfigurator::Instance() {
  static WebConfigurator configurator;
  return configurator;
}

void WebConfigurator::Reset() {
  // Assigns into the existing record, so a picture routine that waits with a reference to one of
  // its fields still points at a live field.
  Instance().data = WebConfiguration::Create();
  Instance()._isLoaded = false;
  WebConfiguration::IS_LOADED = false;
  // The events are static and outlive the receivers' scenes, so they need clearing separately from
  // data.
  onUpdateAvailable.RemoveAllListeners();
  onBannerAdLoaded.RemoveAllListeners();
  onInterstitialAdLoaded.RemoveAllListeners();
}

std::string WebConfigurator::URL_API() {
  return ServiceAddress::Url(API_PATH) + "?app=" + GameSettings::identifier +
         "&v=" + std::to_string(GameSettings::version);
}
std::string WebConfigurator::KELVARA_ADS_4x3() {
  return ServiceAddress::Url(ADS_PATH);
}
std::string WebConfigurator::AdsBasePath() {
  // No separator is added, because FOLDER begins with one.
  return DataFolder::Get().Root().string() + FOLDER;
}

// Returns the live worker if there is one. Otherwise it finds or creates the named object and adds
// only the components it lacks, so repeated calls do not stack up workers on it.
WebConfiguratorWorker* WebConfigurator::Worker() {
  if (WebConfiguratorWorker* live = WebConfiguratorWorker::Instance) return live;
  GameObject* host = GameObject::Find(WORKER_OBJECT);
  if (!host) host = GameObject::Create(WORKER_OBJECT);
  if (!host->GetComponent<NativeHandler>()) host->AddComponent<NativeHandler>();
  if (auto* worker = host->GetComponent<WebConfiguratorWorker>()) return worker;
  return host->AddComponent<WebConfiguratorWorker>();
}

void WebConfigurator::Load() {
  if (_isLoaded) return;
  Worker()->LoadJSON(URL_API());
}

void WebConfigurator::OnWebConfigurationFailed() {
  _isLoaded = false;  // the next opening of the main menu tries again
  Log::Warning(TAG, "WebConfiguration failed loading");
}

bool WebConfigurator::OnWebConfigurationLoaded(std::string_view json) {
  // The size limit of 1048576 bytes equals the one JsonRoutine sets on the response, so a change
  // to one needs the other.
  Result<nlohmann::json> parsed = JsonParseObject(json, JsonLimits{1u << 20, 4});
  if (!parsed) {
    Log::Warningf(TAG, "WebConfiguration failed loading: ", parsed.error());
    _isLoaded = false;
    return false;
  }
  const nlohmann::json& doc = *parsed;
  WebConfiguration& d = data;
  Take(doc, "menuBreak", d.menuBreak);
  Take(doc, "gameEnterBreak", d.gameEnterBreak);
  Take(doc, "gameBreak", d.gameBreak);
  Take(doc, "gameExitBreak", d.gameExitBreak);
  Take(doc, "menuExitBreak", d.menuExitBreak);
  Take(doc, "bannerAd", d.bannerAd);
  Take(doc, "bannerAdStoreId", d.bannerAdStoreId);
  Take(doc, "bannerStoreUrl", d.bannerStoreUrl);
  Take(doc, "bannerImagePath", d.bannerImagePath);
  Take(doc, "interstitialAd", d.interstitialAd);
  Take(doc, "interstitialAdStoreId", d.interstitialAdStoreId);
  Take(doc, "interstitialStoreUrl", d.interstitialStoreUrl);
  Take(doc, "interstitialImagePath", d.interstitialImagePath);
  Take(doc, "moreGamesStoreId", d.moreGamesStoreId);
  Take(doc, "moreGamesStoreUrl", d.moreGamesStoreUrl);
  Take(doc, "currentVersion", d.currentVersion);
  Take(doc, "videoUrl", d.videoUrl);
  Take(doc, "allowReplayUploads", d.allowReplayUploads);
  Take(doc, "allowReplayRecord", d.allowReplayRecord);
  Take(doc, "reward", d.reward);
  // Paths on this device are the game's to fill, never the document's.
  d.bannerImagePath.reset();
  d.interstitialImagePath.reset();
  // The member stops further calls of Load, while the static flag can be read without going
  // through the instance.
  _isLoaded = true;
  WebConfiguration::IS_LOADED = true;
  // Must run after the image paths are cleared, since the picture routines it starts fill them
  // again. Receivers of the update event also find the new data and both flags in place.
  ProcessWebConfiguration();
  return true;
}

void WebConfigurator::ProcessWebConfiguration() {
  // The built-in currentVersion of 0 and a document's 47 stay silent; 48 and above raise the
  // event.
  if (data.currentVersion >= WebConfiguration::UPDATE_FROM_VERSION) onUpdateAvailable.Invoke();
  auto picture = [&](const std::optional<std::string>& name, const std::optional<std::string>& storeId,
                     std::optional<std::string>& storeUrl, bool banner) {
    // A picture without a store id, or a store id without a picture, is skipped as a whole.
    if (!name || !storeId) return;
    // Set before the name check, so the store address stays even when the picture name is refused.
    storeUrl = APP_STORE_BASE_URL + *storeId;
    if (!IsPlainName(*name)) {
      Log::Warningf(TAG, "refusing ad picture name '", *name, "'");
      return;
    }
    // ADS_PATH ends with a slash but AdsBasePath does not, so only the local path needs one added.
    const std::string url = KELVARA_ADS_4x3() + *name, path = AdsBasePath() + "/" + *name;
    if (banner)
      Worker()->LoadBanner(url, path);
    else
      Worker()->LoadInterstitial(url, path);
  };
  picture(data.bannerAd, data.bannerAdStoreId, data.bannerStoreUrl, true);
  picture(data.interstitialAd, data.interstitialAdStoreId, data.interstitialStoreUrl, false);
  if (data.moreGamesStoreId) data.moreGamesStoreUrl = APP_STORE_BASE_URL + *data.moreGamesStoreId;
}

bool WebConfigurator::IsFileCached(const std::string& fileName, std::chrono::system_clock::time_point now) {
  if (!IsPlainName(fileName)) return false;
  // Adding 1 skips the leading slash of FOLDER: "a.jpg" gives "kelvara/a.jpg", relative to the
  // data folder.
  const std::string relative = std::string(FOLDER + 1) + "/" + fileName;
  Result<std::chrono::system_clock::time_point> written = DataFolder::Get().LastWriteTime(relative);
  // An error in reading the time counts as not cached, which sends the worker to download.
  if (!written) return false;
  // Five days are 120 hours. A file exactly that old still counts as fresh, because only an
  // earlier time is out of date.
  if (*written < now - std::chrono::hours(24 * CACHE_TIME_DAYS)) {
    // A failed delete is only logged; the picture counts as out of date either way.
    if (Status gone = DataFolder::Get().Delete(relative); !gone)
      Log::Warningf(TAG, "old picture not deleted: ", gone.error());
    return false;
  }
  return true;
}

bool WebConfigurator::SaveTextureToFile(const std::string& bytes, const std::string& fileName) {
  // The name is checked here too, since this can be called without IsFileCached. The length comes
  // from size(), so zero bytes inside a picture do not cut it short.
  Status s = IsPlainName(fileName) ? DataFolder::Get().WriteBytes(
                                         std::string(FOLDER + 1) + "/" + fileName,
                                         {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()})
                                   : Status(Error("not a plain file name"));
  if (!s) Log::Warningf(TAG, "error while saving ", s.error());
  return s.ok();
}

void WebConfigurator::OnBannerLoaded() {
  if (data.bannerImagePath) onBannerAdLoaded.Invoke();
}

}  // namespace pv
