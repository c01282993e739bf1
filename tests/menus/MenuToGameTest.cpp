// From the lesson plates into a real game scene (the test lesson on the test map), through the
// drive to its result, and back through the menus to the plates, which now show the lesson passed.
#include "DriveFixture.h"
#include "MenuFixture.h"
#include "core/LevelData.h"
#include "core/controller/GameController.h"
#include "core/hud/GameUI.h"
#include "menus/LevelPlate.h"
#include "menus/LevelSelector.h"
#include "menus/MenuFlow.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "player/Player.h"

namespace pv {
namespace {

class MenuToGameTest : public DriveFixture {
 protected:
  void SetUp() override {
    DriveFixture::SetUp();
    test::InstallMenus(engine);
  }
  void TearDown() override {
    test::EndMenus();
    DriveFixture::TearDown();
  }
  std::string Active() {
    Scene* s = engine.Scenes().GetActiveScene();
    return s ? s->Name() : "";
  }
  // Runs frames until `scene` is the active scene and has started.
  bool RunUntilScene(const std::string& scene, int frames = 200) {
    for (int i = 0; i < frames; ++i) {
      engine.Tick(0.02f);
      if (Active() == scene) {
        engine.RunFrames(3, 0.02f);
        return true;
      }
    }
    return false;
  }
  static bool Press(const std::string& path) {
    GameObject* o = GameObject::Find(path);
    auto* b = o && o->ActiveInHierarchy() ? o->GetComponent<Button>() : nullptr;
    return b && b->Press();
  }
};

TEST_F(MenuToGameTest, APlateStartsTheLessonAndTheMenusLeadBackToItsPlatePassed) {
  PlayerSelection& sel = PlayerSelection::Instance();
  sel.gameMode = PlayerSelection::GameMode::CAREER;
  sel.map = 0;
  engine.Scenes().LoadScene("level_select");
  ASSERT_TRUE(RunUntilScene("level_select"));
  ASSERT_TRUE(Press("Canvas/Root/Plates/Plate0"));
  ASSERT_TRUE(Press("Canvas/Root/Play"));

  // The game scene loads the map and the lesson and spawns the chosen car at the start.
  ASSERT_TRUE(RunUntilScene("game"));
  for (int i = 0; i < 100 && !(GameUI::Instance && GameUI::Instance->panelStart->ActiveSelf()); ++i)
    engine.Tick(0.02f);
  ASSERT_NE(Player::Instance, nullptr) << "the car stands at the lesson's start";
  ASSERT_TRUE(PressStart());
  PlaceCar(60, 0);  // standing inside the finish
  ASSERT_TRUE(RunUntilEnded(10));
  ASSERT_TRUE(GameController::Instance->levelCompleted);
  const int stars = LevelData::GetLevelStars(0, 0);
  EXPECT_GT(stars, 0);
  EXPECT_TRUE(LevelData::GetLevelPassed(0, 0));

  // The result's quit goes to the main menu; career, the garage, its settings and the map lead
  // back to the plates.
  ASSERT_TRUE(UIButton("PanelLevelCompleted/Buttons/Quit")->Press());
  ASSERT_TRUE(RunUntilScene("main"));
  ASSERT_TRUE(Press("Canvas/Root/Play"));
  ASSERT_TRUE(Press("Canvas/Root/PanelGameMode/Box/Career"));
  ASSERT_TRUE(RunUntilScene("vehicle_select"));
  ASSERT_TRUE(Press("Canvas/Root/Next"));
  ASSERT_TRUE(Press("Canvas/Root/PanelSettings/Box/Next"));
  ASSERT_TRUE(RunUntilScene("map_select"));
  ASSERT_TRUE(Press("Canvas/Root/Map0"));
  ASSERT_TRUE(RunUntilScene("level_select"));

  auto* selector = GameObject::FindObjectOfType<LevelSelector>();
  ASSERT_NE(selector, nullptr);
  ASSERT_FALSE(selector->levelPlates.empty());
  LevelPlate* first = selector->levelPlates[0];
  EXPECT_EQ(first->levelIndex, 0);
  EXPECT_TRUE(first->checkmark->ActiveSelf()) << "the lesson just driven is passed";
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(first->stars[k]->color == LevelPlate::GOLD, k < stars) << "star " << k + 1;
  EXPECT_FALSE(selector->levelPlates[1]->checkmark->ActiveSelf());
}

}  // namespace
}  // namespace pv
