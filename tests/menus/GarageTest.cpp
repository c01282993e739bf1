// The garage on a fresh and on a played store: which cars are open, unlocking with coins, and
// upgrades that are only previewed until paid for.
#include <algorithm>

#include "MenuFixture.h"
#include "core/LicencePlate.h"
#include "core/PrefsKeys.h"
#include "core/VehicleData.h"
#include "menus/MoneyButton.h"
#include "menus/Shop.h"
#include "menus/VehicleModel.h"
#include "menus/VehicleSelect.h"
#include "menus/VehicleUpgrade.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/RewardedAd.h"

namespace pv::test {
namespace {

class GarageTest : public MenuFixture {
 protected:
  VehicleSelect& Garage() { return *VehicleSelect::Instance; }
  // Browses to the car; false when the garage has none of that id.
  bool ShowCar(const std::string& id) {
    // An unknown id returns false without moving. Otherwise it steps forward until the index
    // matches, so NextVehicle has to reach that index from the present car or the loop would not
    // end.
    for (size_t i = 0; i < Garage().vehicles.size(); ++i) {
      if (Garage().vehicles[i]->Record().id != id) continue;
      while (Garage().currentVehicleIndex != static_cast<int>(i)) Garage().NextVehicle();
      return true;
    }
    return false;
  }
  // What is stored for one car: the coins, the mounted wheels and paint, and the plate text, with
  // -1 as wheels or paint for the car's own.
  struct Look {
    int money, wheels, color;
    std::string plate;
    bool operator==(const Look&) const = default;
  };
  // The coins come from the preference store and not from PlayerData, so a purchase that was not
  // saved shows up as a difference. An unknown id gives zeros and an empty plate, which cannot
  // pass for a car with its own parts.
  Look Stored(const std::string& id) {
    for (const auto& v : VehicleData::Instance().vehicles)
      if (v.id == id)
        return {Prefs::GetInt(PrefsKeys::MONEY, 0), v.ActiveWheels(), v.ActiveColor(),
                LicencePlate::GetText()};
    return {};
  }
};

TEST_F(GarageTest, OnlyTheFreeCarIsOpenOnAFreshStoreAndUnlockedCarsStayOpen) {
  struct Case {
    const char* what;
    std::vector<std::string> unlockedBefore;
  };
  for (const Case& c : {Case{"fresh", {}}, Case{"played", {"bmw", "audi"}}}) {
    SCOPED_TRACE(c.what);
    // The store is emptied first and PlayerData reset after it, so neither the unlocked cars nor
    // the coins of the earlier case remain.
    Prefs::SetBackend(nullptr);
    PlayerData::Reset();
    // The cars are unlocked before the scene opens, as they would be by an earlier session.
    for (const auto& v : VehicleData::Instance().vehicles)
      for (const auto& id : c.unlockedBefore)
        if (v.id == id) v.Unlock();
    Open("vehicle_select");
    ASSERT_EQ(Garage().vehicles.size(), 10u);
    EXPECT_EQ(Garage().currentVehicle->Record().cost, 0) << "the garage opens on the free car";
    for (size_t i = 0; i < Garage().vehicles.size(); ++i) {
      const VehicleData::Vehicle& v = Garage().vehicles[i]->Record();
      ShowCar(v.id);
      // A car is expected open if it is free or was unlocked beforehand. Next and Upgrade show for
      // open cars, the lock panel and the Unlock button for the others.
      const bool open = v.cost == 0 || std::find(c.unlockedBefore.begin(), c.unlockedBefore.end(), v.id) !=
                                           c.unlockedBefore.end();
      EXPECT_EQ(Shown("Canvas/Root/Next"), open) << v.id;
      EXPECT_EQ(Shown("Canvas/Root/PanelSelect/Upgrade"), open) << v.id;
      EXPECT_EQ(Shown("Canvas/Root/PanelSelect/PanelLocked"), !open) << v.id;
      EXPECT_EQ(Shown("Canvas/Root/PanelSelect/Unlock"), !open) << v.id;
      // Browsing alone makes a car the player's selection, even a locked one; only the missing
      // Next button keeps the player from going on with it.
      EXPECT_EQ(static_cast<int>(PlayerSelection::Instance().vehicle),
                static_cast<int>(Garage().currentVehicle->id));
    }
  }
}

TEST_F(GarageTest, UnlockingCostsThePriceAndTooFewCoinsChangeNothing) {
  Open("vehicle_select");
  Garage().NextVehicle();  // the cheapest locked car
  const VehicleData::Vehicle& car = Garage().currentVehicle->Record();
  ASSERT_GT(car.cost, 0);
  // One coin short is the closest case that must fail; the exact price below is the lowest that
  // must pass.
  PlayerData::Instance().money = car.cost - 1;
  ASSERT_TRUE(Press("Canvas/Root/PanelSelect/Unlock"));
  EXPECT_FALSE(car.IsUnlocked());
  EXPECT_EQ(PlayerData::Instance().money, car.cost - 1);
  EXPECT_FALSE(Shown("Canvas/Root/Next"));
  PlayerData::Instance().money = car.cost;
  ASSERT_TRUE(Press("Canvas/Root/PanelSelect/Unlock"));
  EXPECT_TRUE(car.IsUnlocked());
  EXPECT_EQ(Prefs::GetInt(PrefsKeys::MONEY, -1), 0) << "exactly the price leaves nothing, and is stored";
  EXPECT_TRUE(Shown("Canvas/Root/Next"));
}

TEST_F(GarageTest, UpgradesArePaidOnlyWithEnoughCoinsAndCancelPutsTheStoredLookBack) {
  Open("vehicle_select");
  const std::string car = Garage().currentVehicle->Record().id;
  VehicleUpgrade& up = *VehicleUpgrade::Instance;
  struct Case {
    const char* what;
    ModUI::Type kind;
    int id, cost, money;
    std::string plate;  // typed into the plate field
    bool accept;
    Look after;  // stored afterwards (money, wheels, paint, plate)
  };
  const std::string plate = LicencePlate::GetText();
  // The cases build on each other, because the stored look carries over while the coins are set
  // anew. Paint 2 is bought for 100 of 150 coins, leaving 50; the cancelled paint 3 therefore
  // falls back to 2, not to -1, and the next case returns to the car's own paint for nothing.
  const Case cases[] = {
      {"wheels, 150 of 200 coins", ModUI::Type::WHEELS, 0, 200, 150, "", true, {150, -1, -1, plate}},
      {"paint, enough coins", ModUI::Type::COLOR, 2, 100, 150, "", true, {50, -1, 2, plate}},
      {"paint previewed, cancelled", ModUI::Type::COLOR, 3, 100, 500, "", false, {500, -1, 2, plate}},
      {"the car's own paint", ModUI::Type::COLOR, -1, 0, 500, "", true, {500, -1, -1, plate}},
      {"same plate costs nothing", ModUI::Type::LICENCE_PLATE, 0, 50, 60, plate, true, {60, -1, -1, plate}},
      {"plate below its price", ModUI::Type::LICENCE_PLATE, 0, 50, 40, "pv 12", true, {40, -1, -1, plate}},
      {"new plate, upper case", ModUI::Type::LICENCE_PLATE, 0, 50, 60, "pv 12", true, {10, -1, -1, "PV 12"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerData::Instance().money = c.money;
    // Stored reads the saved coins, so the starting sum must be saved too; otherwise a refused or
    // cancelled purchase would be compared with the sum of an earlier case.
    PlayerData::Instance().Save();
    up.ShowModOptions();
    up.OnModSelected(c.kind);
    // A plate is set through its text field, so its id and cost in the table are not passed on.
    // The garage charges its own price, 50, which turns 60 coins into 10.
    if (c.kind == ModUI::Type::LICENCE_PLATE)
      up.plateText->SetText(c.plate);
    else
      up.ApplyUpgrade(c.id, c.cost);
    if (c.accept)
      up.Accept();
    else
      up.Cancel();
    EXPECT_EQ(Stored(car), c.after);
    // Runs after accepted and cancelled cases alike, so no editing is left open when the next case
    // starts.
    up.Cancel();
  }
}

// The plate being typed shows on the shown car at once, in upper case, and only there; cancel
// puts the stored text back, accept puts the new one on every plate.
TEST_F(GarageTest, TheTypedPlateIsPreviewedOnTheCarUntilCancelled) {
  Open("vehicle_select");
  const std::string stored = LicencePlate::GetText();
  auto plates = [this] {
    return Garage().currentVehicle->gameObject->GetComponentsInChildren<LicencePlate>();
  };
  // The test garage has no car models; give the shown place a front and a rear plate.
  for (const char* name : {"PlateFront", "PlateRear"}) {
    GameObject* plate = engine.Scenes().GetActiveScene()->CreateObject(name);
    // The plates are looked up among the children of the shown car, so they must be attached to it
    // to be found.
    plate->transform->SetParent(Garage().currentVehicle->transform);
    plate->AddComponent<LicencePlate>();
  }
  // Without this check an empty list would make showing() true for every text.
  ASSERT_EQ(plates().size(), 2u);
  auto showing = [&](const std::string& text) {
    for (LicencePlate* p : plates())
      if (p->Shown() != text) return false;
    return true;
  };
  VehicleUpgrade& up = *VehicleUpgrade::Instance;
  PlayerData::Instance().money = 100;
  // Cancel comes first, while the original text is still the stored one; accepting replaces it.
  for (bool accept : {false, true}) {
    SCOPED_TRACE(accept ? "accepted" : "cancelled");
    up.ShowModOptions();
    up.OnModSelected(ModUI::Type::LICENCE_PLATE);
    EXPECT_TRUE(showing(stored));
    // Empties the field, which starts from the stored text, so the typed letters make up the whole
    // plate.
    up.plateText->SetText("");
    // Typed in two parts, as the preview has to follow the whole field and not just the latest
    // input: "ab" and "ç 7" give "ABÇ 7".
    up.plateText->Type("ab");
    up.plateText->Type("ç 7");
    EXPECT_TRUE(showing("ABÇ 7"));
    EXPECT_EQ(LicencePlate::GetText(), stored) << "typing stores nothing";
    if (accept)
      up.Accept();
    else
      up.Cancel();
    EXPECT_TRUE(showing(accept ? "ABÇ 7" : stored));
    EXPECT_EQ(LicencePlate::GetText(), accept ? "ABÇ 7" : stored);
  }
  // Of the 100 coins, only the accepted round took 50.
  EXPECT_EQ(PlayerData::Instance().money, 50);
  // Typing elsewhere (no plate being edited) leaves the car alone.
  up.plateText->SetText("zz");
  EXPECT_TRUE(showing("ABÇ 7"));
}

TEST_F(GarageTest, TheVideoTopUpPaysNothingWithoutAVideo) {
  Open("vehicle_select");
  PlayerData::Instance().money = 30;
  ASSERT_TRUE(Press("Canvas/Root/Coins"));
  EXPECT_EQ(PlayerData::Instance().money, 30);
  // Reports a finished video directly to the button. The reward of 100 on top of 30 must also
  // reach the store.
  GameObject::Find("Canvas/Root/Coins")->GetComponent<MoneyButton>()->OnVideoDone(true);
  EXPECT_EQ(Prefs::GetInt(PrefsKeys::MONEY, 0), 130);
}

// Without a video watched to the end nothing is unlocked or paid: no gift button, and a locked car
// stays locked after its video button.
TEST_F(GarageTest, VideoRewardsNeedAVideoWatchedToTheEnd) {
  Open("vehicle_select");
  ASSERT_NE(RewardedAd::Instance, nullptr);
  EXPECT_FALSE(Shown("Canvas/Root/Gift")) << "no video is ready";
  ASSERT_TRUE(ShowCar("corvette"));
  ASSERT_TRUE(Press("Canvas/Root/PanelSelect/VideoUnlock"));
  EXPECT_FALSE(Garage().currentVehicle->Record().IsUnlocked());
  EXPECT_TRUE(Shown("Canvas/Root/PanelSelect/VideoUnlock"));

  // The companion says a video is ready: the gift shows; watching pays only on completion.
  PlayerData::Instance().money = 5;
  // The ad callbacks are called by hand, in the order ready, watch, completed; the gift appears
  // with the first and pays with the last.
  RewardedAd::Instance->OnRewardedAdReady();
  ASSERT_TRUE(Press("Canvas/Root/Gift"));
  EXPECT_TRUE(Shown("Canvas/Root/PanelReward"));
  // The spaces around the number keep a reward such as 100 from matching.
  EXPECT_NE(
      GameObject::Find("Canvas/Root/PanelReward/Box/Description")->GetComponent<Text>()->text.find(" 10 "),
      std::string::npos)
      << "the configured reward in the offer";
  ASSERT_TRUE(Press("Canvas/Root/PanelReward/Box/Watch"));
  EXPECT_EQ(PlayerData::Instance().money, 5) << "not before the video ends";
  EXPECT_TRUE(Shown("Canvas/Root/PanelReward"));
  RewardedAd::Instance->OnRewardedAdCompleted();
  EXPECT_EQ(Prefs::GetInt(PrefsKeys::MONEY, 0), 15);
  EXPECT_FALSE(Shown("Canvas/Root/PanelReward"));
  EXPECT_FALSE(Shown("Canvas/Root/Gift"));
  RewardedAd::Instance->OnRewardedAdCompleted();
  EXPECT_EQ(PlayerData::Instance().money, 15) << "one video, one reward";
  GameObject::Destroy(RewardedAd::Instance->gameObject);
}

TEST_F(GarageTest, TheRatingRewardComesOnlyFromAStartedRatingAndOpensTheFifthCar) {
  Open("main");
  ASSERT_TRUE(Shop::Instance);
  // The callback counts only after startHaoPing, so this early call must earn nothing.
  Shop::Instance->haoPingCallBack();
  EXPECT_FALSE(Shop::RewardEarned()) << "no rating was started";
  Shop::Instance->startHaoPing();
  Shop::Instance->haoPingCallBack();
  EXPECT_TRUE(Shop::RewardEarned());
  EXPECT_TRUE(Shown("Shop/PanelHaoPingCallBack"));
  Open("vehicle_select");
  const VehicleData::Vehicle& fifth = Garage().vehicles[VehicleSelect::RATING_REWARD_INDEX]->Record();
  ASSERT_GT(fifth.cost, 0);
  EXPECT_FALSE(fifth.IsUnlocked()) << "not before it is shown";
  // Takes as many steps as the index, which reaches the reward car only because the garage opens
  // on the first one.
  for (int i = 0; i < VehicleSelect::RATING_REWARD_INDEX; ++i) Garage().NextVehicle();
  // The car is unlocked by being browsed to, and although it has a price, it opens with a balance
  // of 0.
  EXPECT_TRUE(fifth.IsUnlocked());
  EXPECT_EQ(PlayerData::Instance().money, 0);
  EXPECT_TRUE(Shown("Canvas/Root/Next"));
  // The shop is still there after the second scene has opened, so the test removes it itself.
  GameObject::Destroy(Shop::Instance->gameObject);
}

}  // namespace
}  // namespace pv::test
