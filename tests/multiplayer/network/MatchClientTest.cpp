// The match client as the lobby drives it: the exact requests (seen by a recording server) and
// whole searches and uploads against the real service binary, both on 127.0.0.1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "LocalHttpServer.h"
#include "MultiplayerTestSupport.h"
#include "ServiceProcess.h"
#include "core/LevelData.h"
#include "core/PlayerData.h"
#include "core/PlayerSelection.h"
#include "core/Prefs.h"
#include "multiplayer/MultiplayerController.h"
#include "multiplayer/MultiplayerNetworkManager.h"
#include "multiplayer/ReplayFile.h"
#include "platform/engine/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Files.h"
#include "platform/store/TempFolder.h"
#include "services/ServiceAddress.h"
#include "services/WebConfigurator.h"

namespace pv {
namespace {

using test::LocalHttpServer;

// A drive whose stored id and name the upload must replace.
ReplayData Drive(int map, int level, int xp) {
  ReplayData d = test::StraightDrive(map, level, xp);
  d.playerId = "stale-id";
  d.playerName = "stale name";
  return d;
}

// The fixture drives one network manager without any lobby around it. The two callbacks store
// their result in uploaded and found; Upload and Search empty the matching one, start the request
// and run frames until it is filled. An empty value means no answer yet, false a reported failure.
// The requests read the player, the map and the service address from static state, so a test
// changes those between calls and keeps the same client.
class MatchClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::FreshGame((temp.Path() / "game").string());
    // The configuration is shared by the whole process, and one test switches uploads off in it.
    WebConfigurator::Reset();
    http = &engine.AddModule<HttpClient>();
    client = GameObject::Create("Lobby")->AddComponent<MultiplayerNetworkManager>();
    client->onUploadDone = [this](bool ok) { uploaded = ok; };
    client->onDownloadDone = [this](bool ok) { found = ok; };
    SignIn("me-id", "Me");
  }
  void TearDown() override {
    test::FreshGame("");
    MultiplayerController::replayData = {};
  }
  // Changes who the local player is for the requests that follow; the client stays the same.
  static void SignIn(const std::string& id, const std::string& name) {
    PlayerData::Instance().playerId = id;
    PlayerData::Instance().playerName = name;
  }
  // Frames until both answers are in (or a generous bound passes).
  void RunUntil(const std::optional<bool>& outcome) {
    // The outcome is taken by reference because a callback fills it while the loop runs; a copy
    // would stay empty until the bound of 3000 rounds.
    for (int i = 0; i < 3000 && !outcome; ++i) {
      http->WaitForActivity(10);
      engine.Tick(0.02f);
    }
  }
  bool Upload(const std::string& fileName) {
    // Must come before SendMatch: a refusal can be reported from inside that call, and a later
    // reset would erase it.
    uploaded.reset();
    client->SendMatch(fileName);
    RunUntil(uploaded);
    // A wait that ran out counts as a failure, just like a reported one.
    return uploaded.value_or(false);
  }
  bool Search(int map) {
    found.reset();
    // FindMatch takes no map argument and reads the selection, so the map has to be set first. It
    // stays set after the search.
    PlayerSelection::Instance().map = map;
    client->FindMatch();
    RunUntil(found);
    return found.value_or(false);
  }

  TempFolder temp;
  Engine engine;
  HttpClient* http = nullptr;
  MultiplayerNetworkManager* client = nullptr;
  std::optional<bool> uploaded, found;
};

// The parts of a multipart body in order: name, file name (empty for a text), content type, value.
struct Part {
  std::string name, fileName, contentType, value;
};
// Splits a multipart body at its boundary and each piece at its first blank line, headers before
// it and value after it. It expects an unquoted boundary as the last parameter of the content
// type. A body without that boundary gives an empty list.
std::vector<Part> Parts(const LocalHttpServer::Request& r) {
  const std::string type = r.Header("content-type");
  // Skips the 9 characters of "boundary=". In the body each delimiter carries two more dashes in
  // front than the header shows.
  const std::string boundary = "--" + type.substr(type.find("boundary=") + 9);
  std::vector<Part> parts;
  size_t at = r.body.find(boundary);
  while (at != std::string::npos) {
    size_t start = at + boundary.size();
    // A delimiter followed by two dashes closes the body, so no part comes after it.
    if (r.body.compare(start, 2, "--") == 0) break;
    size_t next = r.body.find(boundary, start);
    // With start 10 and next 50, the chunk begins at 12, after the line break that ends the
    // delimiter, and is 36 long. It ends before 48, where the line break in front of the next
    // delimiter stands.
    std::string chunk = r.body.substr(start + 2, next - start - 4);  // without CRLFs around
    const size_t split = chunk.find("\r\n\r\n");
    const std::string head = chunk.substr(0, split);
    Part p;
    // Reads a quoted header parameter, or gives an empty string if it is missing. Looking up name
    // depends on it standing before filename, because filename=" contains the same characters.
    auto quoted = [&](const std::string& key) {
      size_t k = head.find(key + "=\"");
      if (k == std::string::npos) return std::string();
      k += key.size() + 2;
      return head.substr(k, head.find('"', k) - k);
    };
    p.name = quoted("name");
    p.fileName = quoted("filename");
    // 14 is the length of "Content-Type: ". The head was cut before the blank line, so its last
    // header has no line break behind it and the type then runs to the end of the head.
    if (size_t c = head.find("Content-Type: "); c != std::string::npos)
      p.contentType =
          head.substr(c + 14, head.find("\r\n", c) == std::string::npos ? std::string::npos
                                                                        : head.find("\r\n", c) - c - 14);
    p.value = chunk.substr(split + 4);
    parts.push_back(p);
    at = next;
  }
  return parts;
}

TEST_F(MatchClientTest, SendsExactlyTheFormsOfTheProtocol) {
  // The server turns every request down but still records it, so one test covers the exact bytes
  // sent and the handling of a 404.
  LocalHttpServer server(
      [](const LocalHttpServer::Request&) { return LocalHttpServer::Reply(404, "no match"); });
  ASSERT_TRUE(ServiceAddress::Set(server.Url("")));
  // The space and the ampersand show the two encodings: the search form must send p+1%26x, while
  // the multipart upload carries the id unchanged.
  SignIn("p 1&x", "Me");
  EXPECT_FALSE(Search(2));
  EXPECT_FALSE(Files::Exists(MultiplayerNetworkManager::GamePlayFilePath())) << "a 404 writes no file";

  ASSERT_TRUE(ReplayFile::Save(Drive(1, 12, 75), "M1L12.rp"));
  PlayerSelection::Instance().map = 3;  // the upload takes map and level from the file
  EXPECT_FALSE(Upload("M1L12.rp")) << "status 404 is a failure";

  const auto received = server.Received();
  ASSERT_EQ(received.size(), 2u);
  const auto& search = received[0];
  EXPECT_EQ(search.method, "POST");
  EXPECT_EQ(search.target, MultiplayerNetworkManager::MATCHFINDER_PATH);
  EXPECT_EQ(search.Header("content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(search.body, "action=randMatch&playerId=p+1%26x&map=2");

  const auto& upload = received[1];
  EXPECT_EQ(upload.target, MultiplayerNetworkManager::MATCHPROCESSOR_PATH);
  const std::vector<Part> parts = Parts(upload);
  // Six text fields and then the file. The parts are compared by position, because a text field
  // and the file part are both called file.
  ASSERT_EQ(parts.size(), 7u) << upload.body;
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"action", "uploadReplay"}, {"file", "file"},    {"map", "1"}, {"level", "12"},
      {"playerId", "p 1&x"},      {"playerName", "Me"}};
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(parts[i].name, texts[i].first) << i;
    EXPECT_EQ(parts[i].value, texts[i].second) << i;
    EXPECT_EQ(parts[i].fileName, "") << i;
  }
  EXPECT_EQ(parts[6].name, "file");
  EXPECT_EQ(parts[6].fileName, "M1L12.rp");
  EXPECT_EQ(parts[6].contentType, "application/json");
  // Rebuilds the expected file from the same drive with only id and name replaced. Comparing the
  // whole JSON also shows that the upload changed nothing else.
  ReplayData sent = Drive(1, 12, 75);
  sent.playerId = "p 1&x";
  sent.playerName = "Me";
  EXPECT_EQ(parts[6].value, sent.ToJSON()) << "the local player's current id and name";
}

TEST_F(MatchClientTest, RefusesLocallyWhatCannotBeUploaded) {
  // The server would accept anything, so a false result below can only come from the client
  // itself, and the empty request list confirms it.
  LocalHttpServer server([](const LocalHttpServer::Request&) { return LocalHttpServer::Reply(200, "ok"); });
  ASSERT_TRUE(ServiceAddress::Set(server.Url("")));
  ASSERT_TRUE(ReplayFile::Save(Drive(0, 1, 10), "M0L1.rp"));
  SignIn("me-id", "");
  EXPECT_FALSE(Upload("M0L1.rp")) << "no name";
  SignIn("me-id", "Me");
  EXPECT_FALSE(Upload("M0L9.rp")) << "no such file";
  EXPECT_FALSE(Upload("../M0L1.rp")) << "outside the replays";
  WebConfigurator::Instance().data.allowReplayUploads = false;
  EXPECT_FALSE(Upload("M0L1.rp")) << "switched off";
  EXPECT_TRUE(server.Received().empty());
  WebConfigurator::Instance().data.allowReplayUploads = true;
  // The same file and player as in the refusal just before, so the switch alone made the
  // difference.
  EXPECT_TRUE(Upload("M0L1.rp"));
}

TEST_F(MatchClientTest, CancelReportsAFailedSearchOnlyToASetReceiver) {
  client->Cancel();
  // An empty optional is not equal to false, so this also proves that the receiver was called.
  EXPECT_EQ(found, false) << "before any search";
  client->onDownloadDone = nullptr;
  client->Cancel();  // nothing to call, nothing breaks

  LocalHttpServer server([](const LocalHttpServer::Request&) {
    LocalHttpServer::Reply r;
    // Keeps the search waiting for its answer, so that Cancel meets a request still under way.
    r.stall = true;
    return r;
  });
  ASSERT_TRUE(ServiceAddress::Set(server.Url("")));
  int calls = 0;
  // A failure adds 1 and a success 100, so the sum tells them apart: 1 is a single failure, 2 a
  // repeated one, 101 a failure followed by a late success.
  client->onDownloadDone = [&](bool ok) { calls += ok ? 100 : 1; };
  client->FindMatch();
  engine.RunFrames(3, 0.02f);
  client->Cancel();
  // These frames give the stopped search a chance to answer after all.
  engine.RunFrames(3, 0.02f);
  EXPECT_EQ(calls, 1) << "one failure, and the stopped search never answers";
  server.Stop();
}

TEST_F(MatchClientTest, AgainstTheServiceAnUploadBecomesSomeoneElsesOpponent) {
  service::ServiceProcess service(temp.Path() / "service", {"--no-seeds"});
  ASSERT_TRUE(service.Running()) << service.Output();
  ASSERT_TRUE(ServiceAddress::Set(service.BaseUrl()));

  EXPECT_FALSE(Search(1)) << "nobody has uploaded yet";
  ASSERT_TRUE(ReplayFile::Save(Drive(1, 5, 140), "M1L5.rp"));
  EXPECT_TRUE(Upload("M1L5.rp"));
  EXPECT_FALSE(Search(1)) << "never one's own drive";

  // With another id the same stored drive becomes a valid opponent. Its name is now "Me", set by
  // the upload, and not the stale one from the file.
  SignIn("other-id", "Other");
  ASSERT_TRUE(Search(1));
  EXPECT_EQ(MultiplayerController::replayData.playerName, "Me");
  EXPECT_EQ(MultiplayerController::replayData.level, 5);
  EXPECT_EQ(MultiplayerController::replayData.Transforms, Drive(1, 5, 140).Transforms);
  ASSERT_TRUE(MultiplayerNetworkManager::IsMatchReady());
  // A match is kept both in memory and in the game play file, and the two must hold the same
  // replay.
  const auto saved = ReplayFile::Load(MultiplayerNetworkManager::GamePlayFilePath());
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, MultiplayerController::replayData);

  EXPECT_FALSE(Search(0)) << "no drive on that map";
  EXPECT_TRUE(MultiplayerNetworkManager::IsMatchReady()) << "a failed search keeps the earlier match";
  MultiplayerNetworkManager::Clear();
  EXPECT_FALSE(MultiplayerNetworkManager::IsMatchReady());

  // The address still points to the stopped service, so the search fails on the connection and not
  // on an answer of 404.
  service.Stop();
  EXPECT_FALSE(Search(1)) << "no service: the failure path";
}

}  // namespace
}  // namespace pv
