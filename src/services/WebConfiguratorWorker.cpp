/*
 * Runs each download as a coroutine and hands the result to WebConfigurator. The document goes to
 * its loaded or failed handler. A picture is first looked up in the cache, and only a missing or
 * expired one is fetched and saved; the image path in data is set once the file is there.
 */
#include "services/WebConfiguratorWorker.h"

#include <filesystem>

#include "platform/log/Log.h"
#include "platform/net/Http.h"
#include "platform/scene/GameObject.h"
#include "services/WebConfigurator.h"

namespace pv {

void WebConfiguratorWorker::Awake() {
  if (Instance && Instance.Get() != this) {
    GameObject::Destroy(gameObject);
    return;
  }
  Instance = this;
  GameObject::DontDestroyOnLoad(gameObject);
}

void WebConfiguratorWorker::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void WebConfiguratorWorker::LoadJSON(const std::string& url) {
  StartCoroutine(JsonRoutine(url));
}
void WebConfiguratorWorker::LoadBanner(const std::string& url, const std::string& filePath) {
  StartCoroutine(PictureRoutine(url, filePath, true));
}
void WebConfiguratorWorker::LoadInterstitial(const std::string& url, const std::string& filePath) {
  StartCoroutine(PictureRoutine(url, filePath, false));
}

Routine WebConfiguratorWorker::JsonRoutine(std::string url) {
  // The routine takes url by value, so its frame keeps a copy while the request waits and the
  // caller's string may go.
  HttpRequest request = HttpRequest::Get(url);
  request.maxResponseBytes = 1u << 20;
  HttpResponse r = co_await Http::Send(std::move(request));
  WebConfigurator& config = WebConfigurator::Instance();
  if (!r.ok)
    config.OnWebConfigurationFailed();
  else
    config.OnWebConfigurationLoaded(r.body);
}

Routine WebConfiguratorWorker::PictureRoutine(std::string url, std::string filePath, bool banner) {
  WebConfigurator& config = WebConfigurator::Instance();
  // The configurator is a function-local static, so this reference stays valid across the co_await
  // below.
  std::optional<std::string>& imagePath =
      banner ? config.data.bannerImagePath : config.data.interstitialImagePath;
  const std::string name = std::filesystem::path(filePath).filename().string();
  if (WebConfigurator::IsFileCached(name)) {
    imagePath = filePath;
    if (banner) config.OnBannerLoaded();
    co_return;
  }
  HttpResponse r = co_await Http::Send(HttpRequest::Get(url));
  if (!r.ok) {
    Log::Warningf("webconfig", banner ? "banner not " : "interstitial not ", r.error);
    // Consumers read the path as a sign of a usable file, so a failed download leaves none.
    imagePath.reset();
    co_return;
  }
  if (!WebConfigurator::SaveTextureToFile(r.body, name)) {
    imagePath.reset();
    co_return;
  }
  // Must precede OnBannerLoaded, which announces nothing while the path is empty.
  imagePath = filePath;
  if (banner) config.OnBannerLoaded();
}

}  // namespace pv
