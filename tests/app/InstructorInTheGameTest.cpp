// The whole game as the binary wires it, on the generated city: from the lesson plates into the
// first lesson, where the player lets the instructor drive; it passes the lesson, and back at the
// plates nothing of the drive was kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "CommandLine.h"
#include "Setup.h"
#include "core/LevelData.h"
#include "core/PlayerData.h"
#include "core/PlayerSelection.h"
#include "core/Prefs.h"
#include "core/controller/GameController.h"
#include "core/hud/GameUI.h"
#include "localization/Localizator.h"
#include "menus/LevelPlate.h"
#include "menus/LevelSelector.h"
#include "multiplayer/ReplayFile.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "player/Player.h"
#include "rules/Score.h"
#include "services/ReviewController.h"

namespace pv {
namespace {

namespace fs = std::filesystem;

// The members give a test its own engine and folder, but the store, the preferences, the player's
// data and the replay folder are reached through statics that outlive a test. SetUp and TearDown
// therefore both reset them, so that neither an earlier test in the process nor a later one shares
// their contents.
class InstructorInTheGameTest : public ::testing::Test {
 protected:
  // The statics are pointed at the temporary folder and cleared before the modules go in, so the
  // game starts with an empty store and default selections. The asset roots are added before the
  // modules too.
  void SetUp() override {
    ReplayFile::SetDataFolder(temp.Path().string());
    Prefs::SetBackend(nullptr);
    PreferenceStore::Instance().Open(temp.Path());
    PlayerData::Reset();
    PlayerSelection::Reset();
    Localizator::Reset();
    ReviewController::IsStartRegistered = true;  // the prompt stays out of the way
    RegisterAllComponents();
    engine.GetAssets().AddRootBack(PAVOLETTE_ASSET_DIR);
    engine.GetAssets().AddRootBack(PAVOLETTE_GENERATED_ASSETS);
    CommandLine cl;
    cl.headless = true;
    InstallModules(engine, cl);
  }
  // Runs while `engine` and `temp` are still alive, as members are destroyed only after TearDown.
  void TearDown() override {
    ReviewController::IsStartRegistered = false;
    PreferenceStore::ResetInstance();
    Prefs::SetBackend(nullptr);
    PlayerData::Reset();
    ReplayFile::SetDataFolder("");
  }
  // With no active scene the name is empty, so a wait for a named scene simply goes on.
  std::string Active() {
    Scene* s = engine.Scenes().GetActiveScene();
    return s ? s->Name() : "";
  }
  // Runs until `done` or `seconds` of game time passed.
  template <class F>
  bool RunUntil(F done, float seconds) {
    // `done` is asked before each tick and once more after the last, so a condition met by the
    // final tick still counts. A wait of 10 s is about 500 ticks.
    for (float t = 0; t < seconds; t += 0.02f) {
      if (done()) return true;
      engine.Tick(0.02f);
    }
    return done();
  }
  // The answer is fixed before the three extra frames, which run even when the scene never came.
  // They give a new scene's objects some updates before the caller presses anything.
  bool OnScreen(const std::string& scene) {
    const bool there = RunUntil([&] { return Active() == scene; }, 10);
    engine.RunFrames(3, 0.02f);
    return there;
  }
  // False for a missing object, one hidden by itself or a parent, one without a Button, or a press
  // the button refuses. Asserting on it thus also checks that the player could reach the button.
  static bool Press(const std::string& path) {
    GameObject* o = GameObject::Find(path);
    auto* b = o && o->ActiveInHierarchy() ? o->GetComponent<Button>() : nullptr;
    return b && b->Press();
  }
  // Flushes first, then copies by key, so two snapshots compare equal whatever order the store
  // lists its entries in.
  static std::map<std::string, PreferenceStore::Value> Stored() {
    PreferenceStore::Instance().Flush();
    std::map<std::string, PreferenceStore::Value> out;
    for (const auto& e : PreferenceStore::Instance().Entries()) out[e.key] = e.value;
    return out;
  }

  TempFolder temp;  // removed after the engine is gone
  // Has to stay declared below `temp`: members are destroyed in reverse order of declaration.
  Engine engine;
};

TEST_F(InstructorInTheGameTest, TheInstructorPassesTheFirstCityLessonAndNothingIsKept) {
  // The test enters at the plates, past the menus that would make these choices, so it sets them
  // by hand. On the way back the buttons make them.
  PlayerSelection::Instance().gameMode = PlayerSelection::GameMode::CAREER;
  PlayerSelection::Instance().map = 0;
  engine.Scenes().LoadScene("level_select");
  ASSERT_TRUE(OnScreen("level_select"));
  ASSERT_TRUE(Press("Canvas/Root/Plates/Plate0"));
  ASSERT_TRUE(Press("Canvas/Root/Play"));
  ASSERT_TRUE(OnScreen("game"));
  // The order of the conditions matters: GameUI::Instance is checked before its panel is read,
  // since it may still be null while the city loads.
  ASSERT_TRUE(RunUntil(
      [] { return Player::Instance && GameUI::Instance && GameUI::Instance->panelStart->ActiveSelf(); }, 30))
      << "the city and its first lesson load and the start panel waits";
  // Taken once the lesson is loaded, so that whatever the menus and the loading store is on both
  // sides of the comparison and only the drive can make a difference.
  const auto before = Stored();
  ASSERT_TRUE(Press("Canvas/PanelStart/Buttons/InstructorButton")) << "the lesson offers the instructor";

  GameController* gc = GameController::Instance;
  // Either outcome ends the wait, so a failed lesson shows at once and not after 600 s of game
  // time, some 30000 ticks.
  ASSERT_TRUE(RunUntil([&] { return gc->levelCompleted || gc->levelFailed; }, 600));
  EXPECT_TRUE(gc->levelCompleted) << "the instructor passes the lesson";
  EXPECT_EQ(Score::Instance->violationCount, 0);
  EXPECT_GT(Score::Instance->xp, 0) << "judged on screen";
  // Ten more frames let anything written just after the finish reach the store before it is
  // compared.
  engine.RunFrames(10, 0.02f);
  EXPECT_EQ(Stored(), before) << "nothing of the drive is kept";
  EXPECT_FALSE(fs::exists(temp.Path() / "replays"));

  // Goes back through every menu, so the plates are set up anew from what is stored; the selector
  // is looked up only after that.
  ASSERT_TRUE(Press("Canvas/PanelLevelCompleted/Buttons/Quit"));
  ASSERT_TRUE(OnScreen("main"));
  ASSERT_TRUE(Press("Canvas/Root/Play"));
  ASSERT_TRUE(Press("Canvas/Root/PanelGameMode/Box/Career"));
  ASSERT_TRUE(OnScreen("vehicle_select"));
  ASSERT_TRUE(Press("Canvas/Root/Next"));
  ASSERT_TRUE(Press("Canvas/Root/PanelSettings/Box/Next"));
  ASSERT_TRUE(OnScreen("map_select"));
  ASSERT_TRUE(Press("Canvas/Root/Map0"));
  ASSERT_TRUE(OnScreen("level_select"));
  auto* selector = GameObject::FindObjectOfType<LevelSelector>();
  ASSERT_TRUE(selector && !selector->levelPlates.empty());
  LevelPlate* first = selector->levelPlates[0];
  EXPECT_FALSE(first->checkmark->ActiveSelf()) << "the watched lesson is not passed";
  for (Graphic* star : first->stars) EXPECT_NE(star->color, LevelPlate::GOLD);
  // Asks the stored result itself, apart from what the plate draws: map 0, lesson 0.
  EXPECT_EQ(LevelData::GetLevelStars(0, 0), 0);
}

}  // namespace
}  // namespace pv
