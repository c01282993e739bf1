// The service binary on 127.0.0.1, spoken to as the game speaks to it; the same cases run against
// the SQLite file and against a throwaway PostgreSQL cluster.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "BlockingHttp.h"
#include "MultiplayerTestSupport.h"
#include "PostgresCluster.h"
#include "ServiceProcess.h"
#include "multiplayer/ReplayData.h"
#include "platform/store/TempFolder.h"

namespace pv::service {
namespace {

constexpr const char* FINDER = "/apps/api/pavolette/multiplayer/v1/matchfinder.php";
constexpr const char* PROCESSOR = "/apps/api/pavolette/multiplayer/v1/matchprocessor.php";

// Equal arguments give equal drives, so a test can build the expected answer afresh instead of
// keeping what it uploaded.
ReplayData Drive(int map, int level, int xp) {
  ReplayData d = test::StraightDrive(map, level, xp, 20);
  d.vehicleId = 3;
  return d;
}

// The match processor's form as the game builds it: "file" first as a text, then as the file.
std::vector<BlockingPart> UploadForm(const std::string& map, const std::string& level, const std::string& id,
                                     const std::string& name, const std::string& content) {
  // Tests rely on this order: they drop the last part to lose the file and overwrite the first to
  // change the action. Map and level are texts so that a case can send something that is no
  // number. Map "1" and level "12" give the file name M1L12.rp.
  return {{"action", "uploadReplay"},
          {"file", "file"},
          {"map", map},
          {"level", level},
          {"playerId", id},
          {"playerName", name},
          {"file", content, "M" + map + "L" + level + ".rp", "application/json"}};
}

enum class Backend { SQLITE, POSTGRES };

// Runs each case once per store. Every test gets its own service process and data folder, while
// the PostgreSQL cluster is shared by the whole suite because starting one is slow.
class ServiceTest : public ::testing::TestWithParam<Backend> {
 protected:
  static void SetUpTestSuite() {}
  // Stops the server once the last test is done, rather than leaving it to the destruction of
  // statics at program exit.
  static void TearDownTestSuite() { cluster.reset(); }

  void SetUp() override {
    // Without this flag the service would start with drives of its own, and the tests that expect
    // 404 or a count of 0 would fail.
    std::vector<std::string> flags = {"--no-seeds"};
    if (GetParam() == Backend::POSTGRES) {
      if (!cluster) cluster = std::make_unique<PostgresCluster>();
      // A machine without PostgreSQL skips the case, but a cluster that is installed and fails to
      // start is an error, reported by the next line.
      if (cluster->NotInstalled()) GTEST_SKIP() << "PostgreSQL case skipped: " << cluster->Problem();
      ASSERT_FALSE(cluster->ConnectionString().empty()) << cluster->Problem();
      flags.insert(flags.end(), {"--database", cluster->ConnectionString()});
      // Each test starts from empty tables.
      ServiceProcess wipe(temp.Path() / "wipe", {"--no-seeds", "--database", cluster->ConnectionString()});
      // On a new cluster the tables do not exist yet, and TRUNCATE would fail. Running a service
      // briefly against the database creates them, and it is stopped again before they are
      // emptied.
      ASSERT_TRUE(wipe.Running());
      wipe.Stop();
      ASSERT_EQ(std::system(("psql -q '" + cluster->ConnectionString() +
                             "' -c 'TRUNCATE replays, reviews' >/dev/null 2>&1")
                                .c_str()),
                0);
    }
    // Started only after the tables are empty, so the service under test never sees rows of an
    // earlier test.
    service = std::make_unique<ServiceProcess>(temp.Path() / "data", flags);
    ASSERT_TRUE(service->Running()) << service->Output();
  }

  std::string Url(const std::string& path) const { return service->BaseUrl() + path; }
  BlockingResult Find(const std::string& playerId, const std::string& map) {
    return http.PostForm(Url(FINDER), {{"action", "randMatch"}, {"playerId", playerId}, {"map", map}});
  }
  BlockingResult Upload(const std::vector<BlockingPart>& form) {
    return http.PostMultipart(Url(PROCESSOR), form);
  }
  // Reads the number of stored replays from the health answer; the 10 skipped characters are the
  // quoted key and its colon. An answer without the key gives -1, which matches no expected count,
  // so a failed request cannot pass for an empty store.
  long Stored() {
    BlockingResult r = http.Get(Url("/health"));
    auto at = r.body.find("\"replays\":");
    return at == std::string::npos ? -1 : std::atol(r.body.c_str() + at + 10);
  }

  static inline std::unique_ptr<PostgresCluster> cluster;
  // Declared before service, since members are destroyed in reverse order: the process object goes
  // first, then the folder that holds its data.
  TempFolder temp;
  std::unique_ptr<ServiceProcess> service;
  BlockingHttp http;
};

// The first search shows the store is empty, so the later 404 answers for the uploader and for the
// other map come from the selection and the later match from the upload.
TEST_P(ServiceTest, AnUploadIsHandedToOthersButNeverBackToItsDriver) {
  EXPECT_EQ(Find("bob", "1").status, 404) << "nothing stored yet";
  const std::string text = Drive(1, 12, 140).ToJSON();
  ASSERT_EQ(Upload(UploadForm("1", "12", "ana-id", "Ana", text)).status, 200);

  EXPECT_EQ(Find("ana-id", "1").status, 404) << "the uploader's own drive";
  EXPECT_EQ(Find("bob", "0").status, 404) << "another map";
  BlockingResult match = Find("bob", "1");
  ASSERT_EQ(match.status, 200);
  // The answer must equal the uploaded drive byte for byte, apart from the two fields set below.
  ReplayData expected = Drive(1, 12, 140);
  expected.playerName = "Ana";  // the uploader's current name; the id stays with the service
  expected.playerId = "";
  EXPECT_EQ(match.body, expected.ToJSON());
  EXPECT_EQ(Find("", "1").status, 200) << "a player without an id may search";

  // A newer drive of the same lesson replaces the older one.
  ASSERT_EQ(Upload(UploadForm("1", "12", "ana-id", "Ana", Drive(1, 12, 200).ToJSON())).status, 200);
  // Player, map and level are the same as before, so the count stays at 1 and the next search
  // returns 200 xp instead of 140.
  EXPECT_EQ(Stored(), 1);
  EXPECT_EQ(ReplayData::FromJSON(Find("bob", "1").body).xp, 200);
}

TEST_P(ServiceTest, BadUploadsAreRefusedAndNothingIsStored) {
  const std::string good = Drive(0, 2, 50).ToJSON();
  auto drive = [](auto change) {
    ReplayData d = Drive(0, 2, 50);
    change(d);
    return d.ToJSON();
  };
  std::string infinite = good;
  // Swaps the first z of exactly 1 for a number beyond the range of a double. The replaced text
  // includes the closing brace, so it cannot match a longer number such as 1.5.
  infinite.replace(infinite.find("\"z\":1}"), 6, "\"z\":1e999}");
  struct Case {
    const char* what;
    std::vector<BlockingPart> form;
    long status;
  };
  std::vector<BlockingPart> noFile = UploadForm("0", "2", "p", "P", good);
  // Removes only the uploaded file. The text field that is also called "file" stays, so the case
  // shows that the field does not stand in for it.
  noFile.pop_back();
  std::vector<BlockingPart> wrongAction = UploadForm("0", "2", "p", "P", good);
  wrongAction[0].value = "deleteAll";
  // Each form differs from an acceptable one in a single respect. The oversized body is a valid
  // replay followed by spaces, so only its size can cause the 413. For a map or level out of range
  // the form and the replay agree with each other, since a mismatch, tested separately with level
  // 3 against 2, would be refused as well.
  const Case cases[] = {
      {"a body over 256 KiB", UploadForm("0", "2", "p", "P", good + std::string(300 * 1024, ' ')), 413},
      {"not a replay", UploadForm("0", "2", "p", "P", "{\"hello\":1}"), 400},
      {"not JSON", UploadForm("0", "2", "p", "P", "M0L2"), 400},
      {"a number beyond range", UploadForm("0", "2", "p", "P", infinite), 400},
      {"a backwards time step",
       UploadForm("0", "2", "p", "P", drive([](ReplayData& d) { d.Transforms[4].timeDelta = -1; })), 400},
      {"an absurd time step",
       UploadForm("0", "2", "p", "P", drive([](ReplayData& d) { d.Transforms[4].timeDelta = 3600; })), 400},
      {"faster than any car",
       UploadForm("0", "2", "p", "P", drive([](ReplayData& d) { d.Transforms[5].position.z = 900; })), 400},
      {"map out of range",
       UploadForm("4", "0", "p", "P", drive([](ReplayData& d) { d.map = 4, d.level = 0; })), 400},
      {"level beyond the map's lessons",
       UploadForm("2", "12", "p", "P", drive([](ReplayData& d) { d.map = 2, d.level = 12; })), 400},
      {"form and replay disagree", UploadForm("0", "3", "p", "P", good), 400},
      {"map not a number", UploadForm("0; DROP TABLE replays", "2", "p", "P", good), 400},
      {"no player id", UploadForm("0", "2", "", "P", good), 400},
      {"no player name", UploadForm("0", "2", "p", "", good), 400},
      {"a control character in the name", UploadForm("0", "2", "p", "Ana\nBob", good), 400},
      {"a name of 200 letters", UploadForm("0", "2", "p", std::string(200, 'n'), good), 400},
      {"a player id of 200 letters", UploadForm("0", "2", std::string(200, 'i'), "P", good), 400},
      {"no file part", noFile, 400},
      {"another action", wrongAction, 400},
  };
  for (const Case& c : cases) EXPECT_EQ(Upload(c.form).status, c.status) << c.what;
  // Sent as an ordinary form instead of multipart, so the refusal also covers the other body
  // encoding.
  EXPECT_EQ(http.PostForm(Url(PROCESSOR), {{"action", "uploadReplay"}, {"map", "0"}}).status, 400)
      << "a form without the file";
  EXPECT_EQ(http.Get(Url(PROCESSOR)).status, 405);
  // Checked once after all the refusals: a single case that answered with an error but still wrote
  // its row would show up here.
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(Find("someone", "0").status, 404);
}

// The last argument supplies the ending of the test names, so a failure names the store instead of
// an index.
INSTANTIATE_TEST_SUITE_P(Stores, ServiceTest, ::testing::Values(Backend::SQLITE, Backend::POSTGRES),
                         [](const auto& info) {
                           return info.param == Backend::SQLITE ? "sqlite" : "postgres";
                         });

// The files an operator edits, the review collector, the limits and the stop: the same for every
// store, so they run against the SQLite file only.
class ServiceFilesTest : public ::testing::Test {
 protected:
  std::string Url(const ServiceProcess& s, const std::string& path) const { return s.BaseUrl() + path; }
  TempFolder temp;
  BlockingHttp http;
};

TEST_F(ServiceFilesTest, ServesTheDocumentAndPicturesAndCollectsReviews) {
  const auto data = temp.Path() / "data";
  ServiceProcess service(data, {"--no-seeds"});
  ASSERT_TRUE(service.Running());
  const std::string config = "/apps/webconfigurator/android/api_v3.php?app=com.kelvara.pavolette&v=47";
  EXPECT_EQ(http.Get(Url(service, config)).body, "{}") << "no document yet";
  // Written while the service is already running and has answered "{}" once, so the next request
  // shows that a new document is picked up without a restart.
  std::filesystem::create_directories(data / "webconfig" / "ads_480x320");
  std::ofstream(data / "webconfig" / "api_v3.json") << R"({"currentVersion":48,"bannerAd":"b.jpg"})";
  // The length is given explicitly and the file is opened as binary, so the comparison below
  // covers exactly these 6 bytes, two of which are not text.
  std::ofstream(data / "webconfig" / "ads_480x320" / "b.jpg", std::ios::binary)
      << std::string("\xff\xd8jpeg", 6);
  std::ofstream(data / "secret.txt") << "not for the web";
  EXPECT_EQ(http.Get(Url(service, config)).body, R"({"currentVersion":48,"bannerAd":"b.jpg"})");
  const std::string ads = "/apps/webconfigurator/ads_480x320/";
  BlockingResult picture = http.Get(Url(service, ads + "b.jpg"));
  EXPECT_EQ(picture.status, 200);
  EXPECT_EQ(picture.body, std::string("\xff\xd8jpeg", 6));
  // A name with no file behind it and the empty name, which asks for the folder itself, must give
  // 404 too.
  for (const char* outside :
       {"../secret.txt", "..%2Fsecret.txt", "..%2F..%2Fdata%2Fsecret.txt", "missing.jpg", ""})
    EXPECT_EQ(http.Get(Url(service, ads + outside)).status, 404) << outside;

  const std::string collector = "/apps/reviews/collector.php";
  // A line break is allowed in a review, unlike in a player name. The empty review that follows is
  // refused, and the health answer then counts one review.
  EXPECT_EQ(http.PostForm(Url(service, collector),
                          {{"app", "com.kelvara.pavolette"}, {"review", "more maps\nplease"}})
                .status,
            200);
  EXPECT_EQ(http.PostForm(Url(service, collector), {{"app", "com.kelvara.pavolette"}, {"review", ""}}).status,
            400);
  EXPECT_NE(http.Get(Url(service, "/health")).body.find("\"reviews\":1"), std::string::npos);
  EXPECT_EQ(http.Get(Url(service, "/apps/other.php")).status, 404);

  EXPECT_EQ(service.Stop(), 0) << "a clean stop on SIGTERM";
  // Read after the process has ended. Each request is logged with method, path and status, refused
  // ones included.
  const std::string log = service.Output();
  EXPECT_NE(log.find("GET /health 200"), std::string::npos) << log;
  EXPECT_NE(log.find("POST /apps/reviews/collector.php 400"), std::string::npos) << log;
}

TEST_F(ServiceFilesTest, LimitsRequestsPerAddressAndPerPlayer) {
  // Each limit is tested with the other one set to 0, which leaves it out of play. The four
  // requests carry different player ids, so only their common address can add up to the limit.
  ServiceProcess byAddress(temp.Path() / "a", {"--no-seeds", "--address-rate", "3", "--player-rate", "0"});
  ASSERT_TRUE(byAddress.Running());
  const std::string finder = Url(byAddress, FINDER);
  std::vector<long> statuses;
  for (int i = 0; i < 4; ++i)
    statuses.push_back(
        http.PostForm(finder, {{"action", "randMatch"}, {"playerId", "p" + std::to_string(i)}, {"map", "0"}})
            .status);
  // With no drives stored, 404 is the normal answer of a request that was let through; only the
  // fourth goes over the limit of 3.
  EXPECT_EQ(statuses, (std::vector<long>{404, 404, 404, 429}));

  ServiceProcess byPlayer(temp.Path() / "p", {"--no-seeds", "--address-rate", "0", "--player-rate", "2"});
  ASSERT_TRUE(byPlayer.Running());
  auto find = [&](const std::string& id) {
    return http.PostForm(Url(byPlayer, FINDER), {{"action", "randMatch"}, {"playerId", id}, {"map", "0"}})
        .status;
  };
  EXPECT_EQ(find("same"), 404);
  EXPECT_EQ(find("same"), 404);
  // The third request of the same player is over the limit of 2, while the next one, from the same
  // address with another id, still passes: the count is kept per player.
  EXPECT_EQ(find("same"), 429);
  EXPECT_EQ(find("other"), 404);
}

TEST_F(ServiceFilesTest, StartsSeededWithADriveForEveryMap) {
  // No flags here, so the service fills its store by itself.
  ServiceProcess service(temp.Path() / "data");
  ASSERT_TRUE(service.Running()) << service.Output();
  for (const char* map : {"0", "1", "2", "3"}) {
    BlockingResult r =
        http.PostForm(Url(service, FINDER), {{"action", "randMatch"}, {"playerId", ""}, {"map", map}});
    // Stops the test on failure, because the next line parses the body as a replay.
    ASSERT_EQ(r.status, 200) << map;
    EXPECT_FALSE(ReplayData::FromJSON(r.body).Transforms.empty());
  }
}

// Uploads from four clients while the service is killed outright: every upload it answered with
// success is in the file afterwards.
TEST_F(ServiceFilesTest, AKilledServiceKeepsEveryUploadItConfirmed) {
  const auto data = temp.Path() / "data";
  // Both limits are set to 0, since four clients sending without pause would otherwise soon be
  // answered with 429 and confirm too few uploads.
  auto service = std::make_unique<ServiceProcess>(
      data, std::vector<std::string>{"--no-seeds", "--address-rate", "0", "--player-rate", "0"});
  ASSERT_TRUE(service->Running());
  const std::string url = Url(*service, PROCESSOR);
  const std::string text = Drive(0, 1, 10).ToJSON();
  std::mutex mutex;
  std::set<std::string> confirmed;
  std::atomic<bool> stop = false;
  std::vector<std::thread> clients;
  for (int c = 0; c < 4; ++c) {
    // c is copied because the loop changes it while the threads run. The rest is shared by
    // reference, which holds because the threads are joined before these locals end.
    clients.emplace_back([&, c] {
      BlockingHttp client;
      for (int i = 0; !stop; ++i) {
        // A fresh id for each upload gives each its own row; with the same player and lesson a
        // newer drive would replace the older one.
        const std::string id = "p" + std::to_string(c) + "-" + std::to_string(i);
        // An id is recorded only after the success answer has arrived. Once the service is dead,
        // requests fail and the loop keeps turning until stop is set.
        if (client.PostMultipart(url, UploadForm("0", "1", id, "P", text)).status != 200) continue;
        std::lock_guard lock(mutex);
        confirmed.insert(id);
      }
    });
  }
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::lock_guard lock(mutex);
    // Waiting for 40 confirmed uploads makes sure there is something to lose. The lock is released
    // at the end of each round, and the sleep comes before it, so the clients can add their ids.
    if (confirmed.size() >= 40) break;
  }
  // Killed before stop is set, so that the clients are still uploading at that moment. After the
  // joins no thread touches confirmed, and it is read below without the mutex.
  service->Kill();
  stop = true;
  for (std::thread& t : clients) t.join();

  sqlite3* db = nullptr;
  // Without the create flag, a missing file is an error instead of a new empty database. Write
  // access lets SQLite roll back a transaction that the kill left unfinished.
  ASSERT_EQ(sqlite3_open_v2((data / "service.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  std::set<std::string> stored;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT player_id FROM replays", -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW)
    stored.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  // The statement has to be finalized first, as sqlite3_close refuses to close a connection that
  // still has one.
  sqlite3_finalize(st);
  sqlite3_close(db);
  // Checked in this direction only: the kill can fall between storing a drive and answering, so
  // the file may rightly hold ids that no client saw confirmed.
  for (const std::string& id : confirmed) EXPECT_TRUE(stored.count(id)) << id << " was confirmed but is lost";
  // The file opens again for a new service.
  service = std::make_unique<ServiceProcess>(data, std::vector<std::string>{"--no-seeds"});
  ASSERT_TRUE(service->Running());
}

}  // namespace
}  // namespace pv::service
