/*
 * Asks the engine to load and unload scenes by name, steps it with Tick and checks what is loaded,
 * destroyed or reported. The fixture registers three scene builders, each making one root object
 * with a recorder whose calls land in the shared Calls() list. Requests take effect in a later
 * Tick, so a test must tick before it looks at the outcome.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace pv::test {
namespace {

class SceneLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Calls().clear();
    for (const char* name : {"menu", "map", "lesson"}) {
      // The builder runs later, during a load, so it copies the pointer to the string literal; a
      // reference to the loop variable would dangle. For "menu" it creates an object called
      // "menuRoot".
      engine.Scenes().RegisterScene(name, [name](Scene& s) {
        AddRecorder(s.CreateObject(std::string(name) + "Root"), name);
        return true;
      });
    }
  }
  Engine engine;
};

TEST_F(SceneLoadTest, LoadsCompleteOnLaterFramesInRequestOrder) {
  auto menu = engine.Scenes().LoadScene("menu");
  int completedAt = -1;
  // Setting the callback after the request is early enough because the load cannot finish before
  // the next Tick. The first Tick is frame 1, hence the 1 expected below.
  menu->completed = [&](AsyncOperation& op) { completedAt = static_cast<int>(Time::FrameCount()); };
  EXPECT_FALSE(menu->isDone);
  engine.Tick(0.02f);
  EXPECT_TRUE(menu->isDone);
  EXPECT_EQ(completedAt, 1);
  EXPECT_EQ(engine.Scenes().GetActiveScene()->Name(), "menu");

  auto map = engine.Scenes().LoadScene("map", SceneManager::LoadMode::ADDITIVE);
  auto lesson = engine.Scenes().LoadScene("lesson", SceneManager::LoadMode::ADDITIVE);
  engine.Tick(0.02f);
  EXPECT_TRUE(map->isDone);
  EXPECT_FALSE(lesson->isDone) << "one load per frame";
  engine.Tick(0.02f);
  EXPECT_TRUE(lesson->isDone);
  EXPECT_EQ(engine.Scenes().LoadedScenes().size(), 3u);
  EXPECT_EQ(engine.Scenes().GetActiveScene()->Name(), "menu") << "additive loads keep the active scene";
  EXPECT_NE(GameObject::Find("lessonRoot"), nullptr);
}

TEST_F(SceneLoadTest, SingleLoadReplacesScenesButKeepsKeptObjects) {
  engine.Scenes().LoadScene("menu");
  engine.Tick(0.02f);
  GameObject* music = GameObject::Create("Music");
  AddRecorder(music, "music");
  GameObject::DontDestroyOnLoad(music);
  engine.Scenes().LoadScene("map", SceneManager::LoadMode::ADDITIVE);
  engine.Tick(0.02f);
  // Drops what building the scenes recorded, so the searches below see only calls made from here
  // on.
  Calls().clear();

  // Without a mode argument the load is a single one: it replaces both menu and map.
  auto op = engine.Scenes().LoadScene("lesson");
  engine.Tick(0.02f);
  ASSERT_TRUE(op->isDone);
  EXPECT_EQ(GameObject::Find("menuRoot"), nullptr);
  EXPECT_EQ(GameObject::Find("mapRoot"), nullptr);
  EXPECT_NE(GameObject::Find("lessonRoot"), nullptr);
  // Compares pointers, so a new object with the same name would not pass.
  EXPECT_EQ(GameObject::Find("Music"), music);
  auto has = [](const std::string& c) {
    return std::find(Calls().begin(), Calls().end(), c) != Calls().end();
  };
  EXPECT_TRUE(has("menu.OnDestroy"));
  EXPECT_TRUE(has("map.OnDestroy"));
  EXPECT_FALSE(has("music.OnDestroy"));
  EXPECT_EQ(engine.Scenes().LoadedScenes().size(), 1u);
}

TEST_F(SceneLoadTest, UnknownSceneFailsAndTheGameGoesOn) {
  engine.Scenes().LoadScene("menu");
  engine.Tick(0.02f);
  LogCapture log;
  auto op = engine.Scenes().LoadScene("nowhere");
  bool called = false;
  // A failed operation still completes: isDone and failed are both set and the callback runs, so
  // waiting code is not left hanging.
  op->completed = [&](AsyncOperation&) { called = true; };
  engine.Tick(0.02f);
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->failed);
  EXPECT_TRUE(called);
  EXPECT_TRUE(log.Contains(Log::Level::ERROR, "nowhere"));
  EXPECT_NE(GameObject::Find("menuRoot"), nullptr) << "a failed single load unloads nothing";
}

TEST_F(SceneLoadTest, UnloadSceneRemovesOnlyThatScene) {
  engine.Scenes().LoadScene("menu");
  engine.Scenes().LoadScene("map", SceneManager::LoadMode::ADDITIVE);
  // Two loads were requested and one is done per frame, so both scenes need two frames.
  engine.RunFrames(2, 0.02f);
  engine.Scenes().UnloadScene("map");
  engine.Tick(0.02f);
  EXPECT_EQ(GameObject::Find("mapRoot"), nullptr);
  EXPECT_NE(GameObject::Find("menuRoot"), nullptr);
}

}  // namespace
}  // namespace pv::test
