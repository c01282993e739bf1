// The lobby scene with its match client, against the service binary on 127.0.0.1: the marker of
// the last replay, the status line, the way into the race, and the name asked once.
#include <gtest/gtest.h>

#include <cstdlib>

#include "MultiplayerTestSupport.h"
#include "ServiceProcess.h"
#include "core/LevelData.h"
#include "core/PlayerData.h"
#include "core/PlayerSelection.h"
#include "core/Prefs.h"
#include "localization/Localizator.h"
#include "multiplayer/LobbyController.h"
#include "multiplayer/MultiplayerComponents.h"
#include "multiplayer/MultiplayerController.h"
#include "multiplayer/MultiplayerNetworkManager.h"
#include "multiplayer/PlayerNamePrompt.h"
#include "multiplayer/ReplayFile.h"
#include "platform/engine/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/store/Files.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIComponents.h"
#include "services/ServiceAddress.h"

namespace pv {
namespace {

// The fixture gives each test a game folder inside a temp folder and an engine that knows the
// lobby's components and scenes. A test points ServiceAddress at a service or a dead port, opens
// the scene with Open, presses the button through Next and then reads labels, panels and the
// static game state. That state outlives a scene, which is how the tests follow the replay marker,
// the chosen lesson and the found match from one visit to the next.
class LobbyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::FreshGame((temp.Path() / "game").string());
    RegisterUIComponents();
    RegisterMultiplayerComponents();
    RegisterMultiplayerScenes(engine);
    http = &engine.AddModule<HttpClient>();
    PlayerData::Instance().playerId = "me";
    PlayerData::Instance().playerName = "玩家 1234";
  }
  // The found match is a static member, so without this it would still be there when the next test
  // opens its lobby.
  void TearDown() override {
    test::FreshGame("");
    MultiplayerController::replayData = {};
  }
  // Loads the lobby scene and runs up to ten frames until a new controller has started. The old
  // instance is remembered first, because on a second call Instance may still point to the
  // previous lobby, which has already started and would end the wait too early. If no lobby starts
  // in time, the result is whatever Instance holds, possibly null.
  LobbyController* Open() {
    LobbyController* before = LobbyController::Instance;
    engine.Scenes().LoadScene(LobbyController::SCENE);
    auto open = [&] {
      return LobbyController::Instance && LobbyController::Instance != before &&
             LobbyController::Instance->HasStarted();
    };
    for (int i = 0; i < 10 && !open(); ++i) engine.Tick(0.02f);
    return LobbyController::Instance;
  }
  // Presses next and runs frames until the wait panel is gone again.
  void Next(LobbyController* lobby) {
    // A failed ASSERT leaves only this helper, not the calling test, so the expectations after
    // Next still run.
    ASSERT_TRUE(lobby->btnNext->Press());
    // The bound of 3000 rounds turns a search that never ends into a failed expectation instead of
    // a hanging test.
    for (int i = 0; i < 3000 && lobby->panelWait->ActiveSelf(); ++i) {
      http->WaitForActivity(10);
      engine.Tick(0.02f);
    }
  }
  std::string Said(LANG::Key key) const { return Localizator::Instance().GetString(key); }

  // Declared before the engine and so destroyed after it: the folder is still there while the
  // engine shuts down.
  TempFolder temp;
  Engine engine;
  HttpClient* http = nullptr;
};

TEST_F(LobbyTest, UploadsOnceThenSearchesAndOpensTheRaceOnTheOpponentsLesson) {
  // The service starts without opponents, so the searches can only find what this test uploads.
  service::ServiceProcess service(temp.Path() / "service", {"--no-seeds"});
  ASSERT_TRUE(service.Running());
  ASSERT_TRUE(ServiceAddress::Set(service.BaseUrl()));
  // Somebody else's drive on the country map, lesson 7.
  ASSERT_TRUE(ReplayFile::Save(test::StraightDrive(1, 7, 60), "M1L7.rp"));
  // The first drive goes up under another id, since a search never returns the searcher's own
  // drive.
  PlayerData::Instance().playerId = "other";
  LevelData::SetLastReplayFileName("M1L7.rp");
  LobbyController* lobby = Open();
  ASSERT_NE(lobby, nullptr);
  Next(lobby);
  EXPECT_FALSE(LevelData::GetLastReplayFileName()) << "uploaded: not sent again";
  EXPECT_EQ(lobby->lblStatus->text, Said(LANG::Key::NO_MATCH)) << "no drive on the city map";

  // My own drive: the marker of a file that has gone is cleared, and the search goes on.
  PlayerData::Instance().playerId = "me";
  // This file was never saved here. The upload therefore has nothing to send, and the marker must
  // go, or each visit would try the same missing file again.
  LevelData::SetLastReplayFileName("M0L3.rp");
  PlayerSelection::Instance().map = 1;
  // Starting from lesson 0 makes the 7 expected below a proof that the match set it.
  PlayerSelection::Instance().level = 0;
  Next(lobby);
  EXPECT_FALSE(LevelData::GetLastReplayFileName());
  EXPECT_EQ(lobby->lblStatus->text, Said(LANG::Key::READY_TO_CONNECT));
  EXPECT_EQ(lobby->lblConnect->text, Said(LANG::Key::PLAY));
  EXPECT_EQ(PlayerSelection::Instance().level, 7) << "the opponent's lesson";
  EXPECT_EQ(PlayerSelection::Instance().gameMode, PlayerSelection::GameMode::MULTIPLAYER);
  ASSERT_TRUE(MultiplayerNetworkManager::IsMatchReady());

  // Opening the lobby again forgets the match.
  lobby = Open();
  EXPECT_FALSE(MultiplayerNetworkManager::IsMatchReady());
}

TEST_F(LobbyTest, AFailedUploadKeepsTheMarkerAndSaysNoMatch) {
  ASSERT_TRUE(ServiceAddress::Set("http://127.0.0.1:1"));  // nobody there
  ASSERT_TRUE(ReplayFile::Save(test::StraightDrive(0, 2, 60), "M0L2.rp"));
  LevelData::SetLastReplayFileName("M0L2.rp");
  // Both the upload and the search fail against this address, yet the wait panel has to close and
  // the file name has to survive.
  LobbyController* lobby = Open();
  Next(lobby);
  EXPECT_EQ(LevelData::GetLastReplayFileName(), "M0L2.rp") << "tried again at the next visit";
  EXPECT_EQ(lobby->lblStatus->text, Said(LANG::Key::NO_MATCH));
  EXPECT_FALSE(lobby->panelWait->ActiveSelf());
}

TEST_F(LobbyTest, TheNameIsAskedOnce) {
  LobbyController* lobby = Open();
  auto* prompt = lobby->gameObject->GetComponent<PlayerNamePrompt>();
  ASSERT_NE(prompt, nullptr);
  EXPECT_TRUE(prompt->panel->ActiveSelf());
  EXPECT_EQ(prompt->nameField->GetText(), "玩家 1234") << "the current name is offered";
  // The outer spaces and the control character must go, while the inner space and the non-ASCII
  // letter stay.
  prompt->nameField->SetText("  Ana\x01 Marić  ");
  ASSERT_TRUE(prompt->okButton->Press());
  EXPECT_FALSE(prompt->panel->ActiveSelf());
  EXPECT_EQ(lobby->playerName->text, "Ana Marić");
  // Drops the copy in memory, so the name checked next must come from what the prompt saved.
  PlayerData::Reset();
  EXPECT_EQ(PlayerData::Instance().playerName, "Ana Marić");

  lobby = Open();
  EXPECT_FALSE(lobby->gameObject->GetComponent<PlayerNamePrompt>()->panel->ActiveSelf()) << "not asked again";
  EXPECT_EQ(PlayerNamePrompt::CleanName("   "), "");
  // 40 letters are cut to 16. With plain ASCII this doesn't tell whether the limit counts bytes or
  // characters.
  EXPECT_EQ(PlayerNamePrompt::CleanName(std::string(40, 'a')), std::string(16, 'a'));
}

}  // namespace
}  // namespace pv
