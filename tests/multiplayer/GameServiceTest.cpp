/*
 * Checks which identity each game service gives the player, what is stored of it and when a score
 * goes out. The tests install a service with `SetInstance`, or pass null and let `Instance()`
 * supply the desktop one. The identity is kept in `PlayerData` and `Prefs`, both outside the
 * service, so it survives a change of service. A later run is imitated by dropping the service and
 * `PlayerData` while leaving `Prefs` alone.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "core/PlayerData.h"
#include "core/Prefs.h"
#include "localization/Localizator.h"
#include "multiplayer/service/GameServiceDesktop.h"
#include "multiplayer/service/GameServiceIOS.h"

namespace pv {
namespace {

class GameServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  void TearDown() override { Fresh(); }
  // Runs before and after each test, because all three are static state that would carry over to
  // the next.
  static void Fresh() {
    GameService::SetInstance(nullptr);
    Prefs::SetBackend(nullptr);
    PlayerData::Reset();
  }
};

TEST_F(GameServiceTest, DesktopMakesALocalIdentityOnceAndKeepsIt) {
  GameService& service = GameService::Instance();
  ASSERT_NE(dynamic_cast<GameServiceDesktop*>(&service), nullptr);
  EXPECT_TRUE(service.IsAuthenticated());
  std::string id = PlayerData::Instance().playerId;
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(Prefs::GetString("player_id"), id);
  const std::string name = PlayerData::Instance().playerName;
  // The default name is worked out from the id, so the same id gives the same name again; the
  // login-name case below relies on this.
  EXPECT_EQ(name, GameServiceDesktop::DefaultName(id));
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(name.rfind(Localizator::Instance().GetString(LANG::Key::PLAYER) + " ", 0), 0u) << name;
  const passwd* pw = getpwuid(getuid());
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(name.find(pw->pw_name), std::string::npos) << "never the login name";

  // A later run reads the stored identity and does not make a new one.
  GameService::SetInstance(nullptr);
  PlayerData::Reset();
  bool status = false;
  GameService::Instance().onAuthCompleted = [&](bool ok) { status = ok; };
  GameService::Instance().SignIn();
  EXPECT_TRUE(status);
  EXPECT_EQ(PlayerData::Instance().playerId, id);

  // A login name stored by an earlier build gives way; a name the player chose stays.
  for (const auto& [stored, kept] :
       {std::pair{std::string(pw->pw_name), name}, std::pair{std::string("Ana"), std::string("Ana")},
        std::pair{std::string("Ana Lee"), std::string("Ana Lee")}}) {
    // Only the name is overwritten. The stored id stays, which is why a replaced login name must
    // give the first default name again.
    Prefs::SetString("player_name", stored);
    GameService::SetInstance(nullptr);
    PlayerData::Reset();
    GameService::Instance().SignIn();
    EXPECT_EQ(PlayerData::Instance().playerName, kept) << stored;
  }
}

TEST_F(GameServiceTest, ScoresGoOutOnlyWhenSignedIn) {
  GameService::SetInstance(std::make_unique<GameServiceAndroid>());
  PlayerData::Instance().xp = 900;
  GameService::Instance().SendPlayerScore();  // no id: nothing is sent, nothing breaks
  EXPECT_FALSE(GameService::Instance().IsAuthenticated());

  auto desktop = std::make_unique<GameServiceDesktop>();
  // Ownership moves to the service holder on the next line; this pointer keeps the desktop type
  // within reach and is valid while that service stays installed.
  GameServiceDesktop* d = desktop.get();
  GameService::SetInstance(std::move(desktop));
  GameService::Instance().SendPlayerScore();
  EXPECT_EQ(d->BestScore(), 900);
}

TEST_F(GameServiceTest, StandaloneAndIosVariants) {
  GameService::SetInstance(std::make_unique<GameServiceStandalone>());
  GameService::Instance().SignIn();
  EXPECT_EQ(PlayerData::Instance().playerId, GameServiceStandalone::TEST_ID);
  EXPECT_EQ(Prefs::GetString("player_name"), GameServiceStandalone::TEST_NAME);

  // Without Game Center the sign-in fails and the stored identity stays.
  GameService::SetInstance(std::make_unique<GameServiceIOS>());
  // Starts empty, so a callback that never ran is not mistaken for one that reported failure.
  std::optional<bool> status;
  GameService::Instance().onAuthCompleted = [&](bool ok) { status = ok; };
  GameService::Instance().SignIn();
  EXPECT_EQ(status, false);
  EXPECT_EQ(PlayerData::Instance().playerId, GameServiceStandalone::TEST_ID);
}

}  // namespace
}  // namespace pv
