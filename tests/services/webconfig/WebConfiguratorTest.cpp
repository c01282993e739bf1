// The remote configuration loaded from the service binary on 127.0.0.1: the document over the
// defaults, the update prompt, the house banner downloaded and cached for five days.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ServiceProcess.h"
#include "core/Prefs.h"
#include "platform/engine/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/GameObject.h"
#include "platform/store/DataFolder.h"
#include "platform/store/TempFolder.h"
#include "services/ServiceAddress.h"
#include "services/UpdateController.h"
#include "services/WebConfigurator.h"
#include "services/WebConfiguratorWorker.h"

namespace pv {
namespace {

namespace fs = std::filesystem;

// Runs during static initialisation, ahead of the tests, so that no proxy setting from the
// environment gets between the client and the local service.
const bool PROXIES_CLEARED = [] {
  for (const char* v : {"http_proxy", "https_proxy", "all_proxy", "ALL_PROXY", "HTTPS_PROXY"}) ::unsetenv(v);
  return true;
}();

class WebConfiguratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::SetBackend(nullptr);
    WebConfigurator::Reset();
    UpdateController::NEW_VERSION_AVAILABLE = false;
    // The game's data folder lies beside the service's folder in the same temporary directory,
    // which keeps the files of the two sides apart.
    ASSERT_TRUE(DataFolder::SetRoot(temp.Path() / "game"));
    http = &engine.AddModule<HttpClient>();
  }
  void TearDown() override {
    EXPECT_TRUE(DataFolder::SetRoot(""));
    WebConfigurator::Reset();
    Prefs::SetBackend(nullptr);
  }
  // The operator's files of the service.
  void Publish(const std::string& document) {
    // An output stream does not create missing folders, so they come first. Folders that already
    // exist are no error, which lets a test publish repeatedly.
    fs::create_directories(serviceDir / "webconfig" / "ads_480x320");
    std::ofstream(serviceDir / "webconfig" / "api_v3.json") << document;
    // The content is no real picture; tests only compare the bytes, "fresh" for a download and
    // "old" for a cached copy.
    std::ofstream(serviceDir / "webconfig" / "ads_480x320" / "b.jpg", std::ios::binary) << "fresh";
  }
  // Loads and runs frames until the loader and its downloads are done.
  void LoadAndWait() {
    WebConfigurator::Instance().Load();
    // The first three frames run even with no active request, so a load that only gets going once
    // frames run is not mistaken for a finished one. The upper bound ends the wait if a request
    // never completes.
    for (int i = 0; i < 3000 && (http->ActiveCount() > 0 || i < 3); ++i) {
      http->WaitForActivity(10);
      engine.Tick(0.02f);
    }
  }
  static std::string CachedBanner() {
    // A file that cannot be opened gives an empty string, which matches neither "old" nor "fresh".
    std::ifstream in(WebConfigurator::AdsBasePath() + "/b.jpg", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TempFolder temp;
  // Built from temp, so it must stay declared after it: members are initialised in declaration
  // order.
  fs::path serviceDir = temp.Path() / "service";
  Engine engine;
  HttpClient* http = nullptr;
};

TEST_F(WebConfiguratorTest, TheDocumentOverridesOnlyTheKeysItHas) {
  // Mixes changed values, an unknown key that must do no harm, and store ids that are expected
  // back as full store addresses. Keys such as gameEnterBreak are left out on purpose to show
  // their defaults surviving.
  Publish(R"({"currentVersion": 48, "reward": 25, "allowReplayUploads": false, "unknown": 1,
              "bannerAd": "b.jpg", "bannerAdStoreId": "com.kelvara.other", "moreGamesStoreId": "com.kelvara.more"})");
  service::ServiceProcess service(serviceDir, {"--no-seeds"});
  ASSERT_TRUE(service.Running());
  ASSERT_TRUE(ServiceAddress::Set(service.BaseUrl()));
  GameObject* screen = GameObject::Create("Screen");
  GameObject* panel = GameObject::Create("UpdatePanel", screen->transform);
  auto* prompt = screen->AddComponent<UpdateController>();
  prompt->updatePanel = panel;
  int banners = 0;
  WebConfigurator::onBannerAdLoaded.AddListener([&] { ++banners; });
  // The prompt gets a frame before the load, so the panel has to be closed now and open again once
  // the document announces version 48.
  engine.Tick(0.02f);
  EXPECT_FALSE(panel->ActiveSelf()) << "no update announced yet";

  LoadAndWait();
  const WebConfiguration& d = WebConfigurator::Instance().data;
  EXPECT_TRUE(WebConfigurator::Instance().IsLoaded());
  EXPECT_EQ(d.reward, 25);
  EXPECT_FALSE(d.allowReplayUploads);
  EXPECT_TRUE(d.allowReplayRecord) << "a key the document omits keeps its default";
  EXPECT_EQ(d.gameEnterBreak, 1);
  EXPECT_EQ(d.bannerStoreUrl, "https://play.google.com/store/apps/details?id=com.kelvara.other");
  EXPECT_EQ(d.moreGamesStoreUrl, "https://play.google.com/store/apps/details?id=com.kelvara.more");
  EXPECT_TRUE(UpdateController::NEW_VERSION_AVAILABLE);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(d.bannerImagePath, WebConfigurator::AdsBasePath() + "/b.jpg");
  EXPECT_EQ(CachedBanner(), "fresh");
  EXPECT_EQ(banners, 1);
  EXPECT_NE(GameObject::Find("kelvara"), nullptr) << "the worker's persistent object";

  prompt->OnCloseClicked();
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FALSE(UpdateController::NEW_VERSION_AVAILABLE);
  // The service's output doubles as a record of requests: if it is unchanged after the second
  // load, nothing was fetched.
  const std::string log = service.Output();
  LoadAndWait();  // loaded once per run: no second request
  EXPECT_EQ(service.Output(), log);
}

TEST_F(WebConfiguratorTest, ACachedBannerIsUsedForFiveDaysThenFetchedAgain) {
  Publish(R"({"bannerAd": "b.jpg", "bannerAdStoreId": "x"})");
  service::ServiceProcess service(serviceDir, {"--no-seeds"});
  ASSERT_TRUE(service.Running());
  ASSERT_TRUE(ServiceAddress::Set(service.BaseUrl()));
  // The test writes the cached file itself before the first load, so the folder must already
  // exist.
  fs::create_directories(WebConfigurator::AdsBasePath());
  const fs::path cached = WebConfigurator::AdsBasePath() + "/b.jpg";
  for (int days : {4, 6}) {
    SCOPED_TRACE(days);
    // Forgets the earlier load; a configuration that is already loaded would not be fetched a
    // second time.
    WebConfigurator::Reset();
    std::ofstream(cached, std::ios::binary) << "old";
    // A file's age is taken from its modification time. It is set back after the write, which
    // would otherwise make the file new again: 4 days stays within the five and keeps "old", 6
    // days is past them and fetches "fresh".
    fs::last_write_time(cached, fs::file_time_type::clock::now() - std::chrono::hours(24 * days));
    LoadAndWait();
    EXPECT_EQ(CachedBanner(), days == 4 ? "old" : "fresh");
    EXPECT_EQ(WebConfigurator::Instance().data.bannerImagePath, cached.string());
  }
}

TEST_F(WebConfiguratorTest, WithoutADocumentTheDefaultsStayAndTheNextLoadTriesAgain) {
  struct Case {
    const char* what;
    const char* document;
    bool loaded;
  };
  // An empty object is a valid document and counts as loaded although it changes nothing. An array
  // or text that is not JSON leaves the configuration unloaded, so a later load may try again.
  for (const Case& c : {Case{"an empty object", "{}", true}, Case{"not an object", "[1, 2]", false},
                        Case{"not JSON", "<html>", false}}) {
    SCOPED_TRACE(c.what);
    WebConfigurator::Reset();
    Publish(c.document);
    service::ServiceProcess service(serviceDir, {"--no-seeds"});
    // Each case starts a service of its own, so the address is set anew every time.
    ASSERT_TRUE(ServiceAddress::Set(service.BaseUrl()));
    LoadAndWait();
    EXPECT_EQ(WebConfigurator::Instance().IsLoaded(), c.loaded);
    EXPECT_EQ(WebConfigurator::Instance().data.reward, 10);
    EXPECT_FALSE(UpdateController::NEW_VERSION_AVAILABLE);
  }
  WebConfigurator::Reset();
  ASSERT_TRUE(ServiceAddress::Set("http://127.0.0.1:1"));  // nobody there
  // A failed connection ends like an unusable document: not loaded, with the defaults in place.
  LoadAndWait();
  EXPECT_FALSE(WebConfigurator::Instance().IsLoaded());
  EXPECT_TRUE(WebConfigurator::Instance().data.allowReplayRecord);
}

TEST_F(WebConfiguratorTest, APictureNameThatIsNotAPlainFileNameIsRefused) {
  // The name would lead two folders up from where banners are kept.
  Publish(R"({"bannerAd": "../../prefs.db", "bannerAdStoreId": "x"})");
  service::ServiceProcess service(serviceDir, {"--no-seeds"});
  ASSERT_TRUE(ServiceAddress::Set(service.BaseUrl()));
  LoadAndWait();
  EXPECT_TRUE(WebConfigurator::Instance().IsLoaded());
  // Only the banner is dropped, the rest of the document still counts as loaded. The missing
  // folder below shows that not even a download was prepared.
  EXPECT_FALSE(WebConfigurator::Instance().data.bannerImagePath);
  EXPECT_FALSE(fs::exists(WebConfigurator::AdsBasePath()));
}

}  // namespace
}  // namespace pv
