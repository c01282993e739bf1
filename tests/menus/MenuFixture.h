#pragma once
// A headless engine with the menu screens: open a screen, press its buttons by path, run frames.
#include <gtest/gtest.h>

#include <string>

#include "core/PlayerData.h"
#include "core/PlayerSelection.h"
#include "core/Prefs.h"
#include "localization/Localizator.h"
#include "menus/MenuFlow.h"
#include "menus/MenuScenes.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "services/ReviewController.h"

namespace pv::test {

// The menu screens and what they need to be pressed, on an engine; the review prompt stays out of
// the way until EndMenus().
inline void InstallMenus(Engine& engine) {
  ReviewController::IsStartRegistered = true;
  engine.AddModule<InputModule>();
  engine.AddModule<EventSystem>();
  MenuScenes::Register(engine);
}
inline void EndMenus() {
  ReviewController::IsStartRegistered = false;
}

class MenuFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::SetBackend(nullptr);
    PlayerData::Reset();
    PlayerSelection::Reset();
    Localizator::Reset();
    InstallMenus(engine);
  }
  void TearDown() override {
    EndMenus();
    Prefs::SetBackend(nullptr);
    PlayerData::Reset();
    PlayerSelection::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(0.02f);
  }
  // Loads the screen and runs until it has started.
  void Open(const std::string& scene) {
    engine.Scenes().LoadScene(scene);
    Frames(3);
    ASSERT_TRUE(engine.Scenes().GetActiveScene());
    ASSERT_EQ(engine.Scenes().GetActiveScene()->Name(), scene);
  }
  static GameObject* Object(const std::string& path) {
    GameObject* o = GameObject::Find(path);
    EXPECT_TRUE(o) << path;
    return o;
  }
  // Presses a shown button; false when it is missing, hidden or not usable.
  static bool Press(const std::string& path) {
    GameObject* o = GameObject::Find(path);
    if (!o || !o->ActiveInHierarchy()) return false;
    auto* b = o->GetComponent<Button>();
    return b && b->Press();
  }
  static bool Shown(const std::string& path) {
    GameObject* o = GameObject::Find(path);
    return o && o->ActiveInHierarchy();
  }

  Engine engine;
};

}  // namespace pv::test
