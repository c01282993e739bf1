/*
 * Drives lessons with the instructor at the wheel and checks that such a drive leaves the player's
 * saves alone. A test begins a game mode through the drive fixture, presses the instructor button
 * on the start panel, lets the engine run, and compares the preference store with a snapshot taken
 * before the press. Completed and failed drives are both covered, as is a mode in which the
 * instructor is not offered.
 */
#include <filesystem>
#include <map>

#include "DriveFixture.h"
#include "core/PlayerData.h"
#include "core/controller/GameController.h"
#include "core/controller/GameScene.h"
#include "core/hud/GameUI.h"
#include "core/hud/LevelStars.h"
#include "core/play/InstructorDrive.h"
#include "core/play/PlayComponents.h"
#include "platform/scene/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/KVR_CarController.h"
#include "rules/Score.h"

namespace pv {
namespace {

namespace fs = std::filesystem;

class InstructorDriveTest : public DriveFixture {
 protected:
  // The fixture's own setup goes first; the components and the scene part are then registered
  // before a test calls Begin.
  void SetUp() override {
    DriveFixture::SetUp();
    RegisterPlayComponents();
    GameScene::AddPart(&InstructorDrive::AddTo);
  }
  // Flushes before reading the entries. The map sorts them by key, so two snapshots compare equal
  // whatever order the store lists them in.
  static std::map<std::string, PreferenceStore::Value> Stored() {
    PreferenceStore::Instance().Flush();
    std::map<std::string, PreferenceStore::Value> out;
    for (const auto& e : PreferenceStore::Instance().Entries()) out[e.key] = e.value;
    return out;
  }
  // Looks at the whole hierarchy, since a button that is active itself may sit under a hidden
  // panel. A missing button counts as not shown.
  static bool Shown(Button* b) { return b && b->gameObject->ActiveInHierarchy(); }
  Button* Instructor() const { return UIButton("PanelStart/Buttons/InstructorButton"); }
};

TEST_F(InstructorDriveTest, TheInstructorDrivesTheLessonToTheFinishAndNothingIsSaved) {
  PlayerData::Instance().money = 40;
  PlayerData::Instance().xp = 500;
  PlayerData::Instance().Save();
  ASSERT_TRUE(Begin(PlayerSelection::GameMode::CAREER));
  ASSERT_TRUE(Shown(Instructor())) << "a career lesson with a route offers the instructor";
  // Taken after Begin, so that anything written while the lesson loads is not blamed on the drive.
  const auto before = Stored();
  ASSERT_TRUE(Instructor()->Press());

  ASSERT_TRUE(RunUntilEnded(60));
  GameController* gc = GameController::Instance;
  ASSERT_TRUE(gc->levelCompleted) << "the instructor stops inside the finish";
  EXPECT_TRUE(gc->instructorDrives);
  ASSERT_NE(Score::Instance, nullptr);
  EXPECT_EQ(Score::Instance->violationCount, 0) << "belted, under the limit";
  EXPECT_TRUE(GameUI::Instance->seatbeltOK) << "it fastened the belt through the interface";
  // Ten more frames give the work that follows the end of the lesson time to run before the store
  // is compared.
  engine.RunFrames(10, 0.02f);

  EXPECT_EQ(Stored(), before) << "no points, coins, stars, unlocks or replay marker";
  EXPECT_FALSE(fs::exists(dir / "replays")) << "no ghost";
  EXPECT_EQ(PlayerData::Instance().money, 40);
  EXPECT_EQ(PlayerData::Instance().xp, 500);
  GameUI* ui = GameUI::Instance;
  EXPECT_TRUE(ui->panelLevelCompleted->ActiveInHierarchy()) << "next, restart and quit are offered";
  EXPECT_FALSE(ui->completedMoney->gameObject->ActiveInHierarchy());
  EXPECT_FALSE(ui->completedXP->gameObject->ActiveInHierarchy());
  EXPECT_FALSE(ui->completedStars->gameObject->ActiveInHierarchy());
}

TEST_F(InstructorDriveTest, AFailedInstructorDriveCostsNoPoints) {
  PlayerData::Instance().xp = 500;
  PlayerData::Instance().Save();
  ASSERT_TRUE(Begin(PlayerSelection::GameMode::CAREER));
  const auto before = Stored();
  ASSERT_TRUE(Instructor()->Press());
  engine.RunFrames(5, 0.02f);
  // Fails the lesson directly instead of staging a crash, with -200 passed along; xp must still be
  // 500 afterwards, both stored and in memory.
  GameController::Instance->LevelFailed("crashed", -200);
  engine.RunFrames(5, 0.02f);
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(PlayerData::Instance().xp, 500);
  EXPECT_FALSE(GameUI::Instance->lblLevelFailedXp->gameObject->ActiveInHierarchy());
}

TEST_F(InstructorDriveTest, OnlyACareerLessonWithARouteOffersTheInstructor) {
  ASSERT_TRUE(Begin(PlayerSelection::GameMode::FREE_RIDE));
  EXPECT_FALSE(Shown(Instructor())) << "a free ride has no route";
  // Goes around the hidden button, so the handler itself has to refuse.
  GameController::Instance->OnInstructorClicked();
  EXPECT_FALSE(GameController::Instance->instructorDrives);
}

}  // namespace
}  // namespace pv
