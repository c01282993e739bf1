/*
 * Checks the car table, the state kept for each car, the licence plate text and the paint list.
 * The table holds fixed data, while unlocking, colour and wheels go through preference keys built
 * from the car's id. The paint list is one shared instance that loads on demand, so the tests that
 * change its source call Unload before reading it and once more at the end, which keeps their list
 * from reaching later tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CoreFixture.h"
#include "core/CoreComponents.h"
#include "core/KVR_ChangableColor.h"
#include "core/KVR_ChangableColorAsset.h"
#include "core/LicencePlate.h"
#include "core/Prefs.h"
#include "core/VehicleData.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/store/TempFolder.h"

namespace pv {
namespace {

using VehicleDataTest = CoreFixture;

TEST_F(VehicleDataTest, TableHoldsTheTenCarsInIndexOrder) {
  const struct {
    VehicleData::VehicleIndex index;
    const char* id;
    // 0 for the golf, the one car that is available without being unlocked.
    int cost;
    float wheelScale;
  } cases[] = {
      {VehicleData::VehicleIndex::HUMMER, "hummer", 820, 1.0f},
      {VehicleData::VehicleIndex::CORVETTE, "corvette", 310, 0.78f},
      {VehicleData::VehicleIndex::BMW_M3, "bmwm3", 550, 0.8f},
      {VehicleData::VehicleIndex::FERRARI, "ferrari", 860, 0.8f},
      {VehicleData::VehicleIndex::GOLF_GTI, "golf", 0, 0.72f},
      {VehicleData::VehicleIndex::R8, "r8", 950, 0.8f},
      {VehicleData::VehicleIndex::S_COUPE, "scoupe", 1060, 0.8f},
      {VehicleData::VehicleIndex::PORSCHE, "porsche", 960, 0.75f},
      {VehicleData::VehicleIndex::MINI, "mini", 410, 0.7f},
      {VehicleData::VehicleIndex::AUDI_A7, "audia7", 920, 0.75f},
  };
  for (const auto& c : cases) {
    const auto& v = VehicleData::Instance().Get(c.index);
    EXPECT_EQ(v.id, c.id);
    EXPECT_EQ(v.cost, c.cost);
    EXPECT_FLOAT_EQ(v.wheelScale, c.wheelScale);
  }
  // A bad index never reads out of bounds.
  EXPECT_EQ(VehicleData::Instance().Get(42).id, "hummer");
  // A negative index falls back to the same car as one past the end.
  EXPECT_EQ(VehicleData::Instance().Get(-1).id, "hummer");
}

TEST_F(VehicleDataTest, FreshStoreLocksEveryCarButTheFreeOne) {
  for (const auto& v : VehicleData::Instance().vehicles) {
    SCOPED_TRACE(v.id);
    EXPECT_FALSE(v.IsUnlocked());
    // Being available and being unlocked are separate: the golf can be used although its unlock
    // key was never set.
    EXPECT_EQ(v.IsAvailable(), v.id == "golf");
    // -1 means nothing was chosen. 0 could not serve as the default, because it is a valid choice.
    EXPECT_EQ(v.ActiveWheels(), -1);
    EXPECT_EQ(v.ActiveColor(), -1);
  }
}

TEST_F(VehicleDataTest, PerCarStateUsesTheCarKeys) {
  // A const reference is enough, since the setters put the state in the preferences.
  const auto& mini = VehicleData::Instance().Get(VehicleData::VehicleIndex::MINI);
  mini.Unlock();
  mini.SetActiveColor(3);
  mini.SetActiveWheels(0);
  EXPECT_EQ(Prefs::GetInt("mini"), 1);
  EXPECT_EQ(Prefs::GetInt("vehicle_mini_color"), 3);
  EXPECT_EQ(Prefs::GetInt("vehicle_mini_wheels"), 0);
  EXPECT_TRUE(mini.IsUnlocked());
  Prefs::SetInt("r8", 2);  // only exactly 1 unlocks
  EXPECT_FALSE(VehicleData::Instance().Get(VehicleData::VehicleIndex::R8).IsUnlocked());
}

TEST_F(VehicleDataTest, PlateIsStoredAndReadInUpperCase) {
  EXPECT_EQ(LicencePlate::GetText(), "冒险家");
  LicencePlate::SetText("ab12");
  EXPECT_EQ(Prefs::GetString("licence_plate"), "AB12");
  // Written past SetText, so the upper-casing must also happen on reading. The ß turns into two
  // letters, which makes six characters out of five.
  Prefs::SetString("licence_plate", "zg-ß1");
  EXPECT_EQ(LicencePlate::GetText(), "ZG-SS1");
}

TEST_F(VehicleDataTest, PaintListIsLoadedOnceAndAgainAfterUnload) {
  KVR_ChangableColor& first = KVR_ChangableColor::Instance();
  EXPECT_FALSE(first.colors.empty());
  EXPECT_TRUE(first.IsValidIndex(0));
  EXPECT_FALSE(first.IsValidIndex(-1));
  EXPECT_FALSE(first.IsValidIndex(static_cast<int>(first.colors.size())));
  // The same address shows that the second call hands back the loaded list and builds no new one.
  EXPECT_EQ(&KVR_ChangableColor::Instance(), &first);
  KVR_ChangableColor::Unload();
  EXPECT_EQ(KVR_ChangableColor::Instance().colors.size(), KVR_ChangableColor::DefaultColors().size());
}

TEST_F(VehicleDataTest, PaintListComesFromItsResource) {
  Engine engine;
  engine.GetAssets().AddRootBack(std::string(PAVOLETTE_TEST_ASSETS) + "/../../assets");
  // Needed before the list loads, because the JSON names its component by type.
  RegisterCoreComponents();
  KVR_ChangableColor::Unload();
  // The shipped asset: the same paints as the built-in list.
  ASSERT_EQ(KVR_ChangableColor::Instance().colors.size(), KVR_ChangableColor::DefaultColors().size());
  EXPECT_EQ(KVR_ChangableColor::Instance().colors[0].color, KVR_ChangableColor::DefaultColors()[0].color);

  // An asset folder searched first with a list of its own.
  TempFolder mod;
  std::filesystem::create_directories(mod.Path() / "templates/KVRAssets");
  // The stream is a temporary, so the file is closed and complete when this statement ends. It
  // lists two paints but one texture, which leaves the second paint without a texture.
  std::ofstream(mod.Path() / "templates/KVRAssets/KVR_ChangableColor.json")
      << R"({"objects": [{"name": "KVR_ChangableColor", "components": [{"type": "KVR_ChangableColorAsset",
           "colors": [[1, 0, 1], [0, 1, 1]], "textures": ["body_metal"]}]}]})";
  engine.GetAssets().AddRootFront(mod.Path());
  // Resources loaded earlier and the paint list itself both have to be dropped, or the list from
  // the first half of the test could be served again.
  Resources::Get().Clear();
  KVR_ChangableColor::Unload();
  const auto& colors = KVR_ChangableColor::Instance().colors;
  ASSERT_EQ(colors.size(), 2u);
  EXPECT_EQ(colors[1].color, Color(0, 1, 1));
  EXPECT_EQ(colors[0].texture, "body_metal");
  EXPECT_EQ(colors[1].texture, "") << "plain paint, no texture";
  KVR_ChangableColor::Unload();
}

TEST_F(VehicleDataTest, PaintListWithoutItsAssetFallsBackWithAWarning) {
  Engine engine;  // no asset folders
  // Created before the list loads, so that it is there to catch the warning.
  LogCapture log;
  KVR_ChangableColor::Unload();
  EXPECT_EQ(KVR_ChangableColor::Instance().colors.size(), KVR_ChangableColor::DefaultColors().size());
  EXPECT_EQ(log.Count(Log::Level::ERROR), 0);
  EXPECT_TRUE(log.Contains(Log::Level::WARNING, "KVR_ChangableColor"));
  KVR_ChangableColor::Unload();
}

}  // namespace
}  // namespace pv
