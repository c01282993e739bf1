/*
 * Works the test settings panel through its buttons: open it, add coins, wipe the stored progress,
 * close it. Make wires the controller's fields while its object is inactive and runs one frame,
 * after which a test presses buttons and reads the result from the preferences and the player
 * record. IsTest decides whether the button that opens the panel is shown.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/LevelData.h"
#include "core/Prefs.h"
#include "core/TestController.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace pv {
namespace {

class TestControllerTest : public CoreFixture {
 protected:
  TestController* Make(bool isTest) {
    auto button = [](const char* name) { return GameObject::Create(name)->AddComponent<Button>(); };
    panel = GameObject::Create("panelTestSettings");
    panel->SetActive(false);
    GameObject* host = GameObject::Create("Test");
    host->SetActive(false);  // fields first, then Awake when it goes live
    auto* c = host->AddComponent<TestController>();
    c->IsTest = isTest;
    c->btnTestSettings = button("btnTestSettings");
    c->panelTestSettings = panel;
    c->btnAddmoney = button("btnAddmoney");
    c->btnClearAll = button("btnClearAll");
    c->btnClose = button("btnClose");
    host->SetActive(true);
    engine.Tick(0.02f);
    return c;
  }
  Engine engine;
  GameObject* panel = nullptr;
};

TEST_F(TestControllerTest, PanelAddsCoinsAndWipesTheStore) {
  TestController* c = Make(true);
  EXPECT_TRUE(c->btnTestSettings->gameObject->ActiveSelf());
  c->btnTestSettings->Press();
  EXPECT_TRUE(panel->ActiveSelf());
  c->btnAddmoney->Press();
  // Read from the preferences and not from the player record, so the coins must have been written
  // through.
  EXPECT_EQ(Prefs::GetInt("money"), 10000);
  LevelData::SetLevelStars(0, 0, 3);
  c->btnClearAll->Press();
  // No Reset comes before this read, so the wipe must reach the record in memory as well as the
  // stored keys.
  EXPECT_EQ(PlayerData::Instance().money, 0);
  EXPECT_EQ(LevelData::GetLevelStars(0, 0), 0);
  c->btnClose->Press();
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(TestControllerTest, OpenButtonIsHiddenOutsideTestBuilds) {
  TestController* c = Make(false);
  EXPECT_FALSE(c->btnTestSettings->gameObject->ActiveSelf());
}

}  // namespace
}  // namespace pv
