// The lesson plates on a fresh and on a played store: stars, check marks, no locks, the final
// exam on the map's last lesson, and paging that stops at the ends.
#include "MenuFixture.h"
#include "core/LevelData.h"
#include "core/MapSelector.h"
#include "core/PlayerSelection.h"
#include "core/Prefs.h"
#include "freeride/CoinController.h"
#include "menus/LevelPlate.h"
#include "menus/LevelSelector.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace pv::test {
namespace {

class LevelSelectTest : public MenuFixture {
 protected:
  LevelSelector* Selector() { return GameObject::Find("LevelSelect")->GetComponent<LevelSelector>(); }
};

TEST_F(LevelSelectTest, PlatesShowStarsChecksAndTheFinalExamOnEveryPage) {
  // Level numbers here are zero-based, while the plates show them plus one.
  struct Played {
    int level, stars;
  };
  struct Case {
    const char* what;
    int map;
    std::vector<Played> played;
  };
  // Lesson 0 of the highway is passed with no stars, which separates the two marks: its check mark
  // shows although no star is gold.
  const Case cases[] = {{"fresh city", MapSelector::MAP_CITY, {}},
                        {"played city", MapSelector::MAP_CITY, {{1, 2}, {6, 3}, {23, 1}}},
                        {"played highway", MapSelector::MAP_HIGHWAY, {{0, 0}, {11, 3}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::SetBackend(nullptr);
    for (const Played& p : c.played) {
      LevelData::SetLevelStars(c.map, p.level, p.stars);
      LevelData::SetLevelPassed(c.map, p.level);
    }
    // The screen takes its map from the selection, so this must be set before the scene opens.
    PlayerSelection::Instance().map = c.map;
    Open("level_select");
    LevelSelector* s = Selector();
    ASSERT_EQ(s->levelCount, MapSelector::LEVELS_COUNT[static_cast<size_t>(c.map)]);
    // The lessons must fill whole pages, since the page count and the start of the last page below
    // are worked out from that.
    ASSERT_EQ(s->levelCount % s->levelPlatesCount, 0);
    EXPECT_TRUE(LevelData::IsLevelUnlocked(c.map, 0));
    int pages = 0;
    // pages counts the successful page turns. The loop ends when a click leaves the first index
    // unchanged, so with 12 lessons on pages of 6 it would stop at 1, and 1 + 1 equals 12 / 6.
    for (;; ++pages) {
      for (LevelPlate* plate : s->levelPlates) {
        const int level = plate->levelIndex;
        int stars = 0;
        bool passed = false;
        for (const Played& p : c.played)
          if (p.level == level) stars = p.stars, passed = true;
        SCOPED_TRACE(level);
        EXPECT_EQ(plate->labelLevel->text, std::to_string(level + 1));
        for (int k = 0; k < 3; ++k) {
          // Stars fill from the left; one not earned is white.
          const Color want = k < stars ? LevelPlate::GOLD : Color(1, 1, 1, 1);
          EXPECT_EQ(plate->stars[static_cast<size_t>(k)]->color, want) << "star " << k + 1;
        }
        EXPECT_EQ(plate->checkmark->ActiveSelf(), passed);
        EXPECT_FALSE(plate->panelDisabled->ActiveSelf()) << "every lesson can be chosen";
        // Only the last lesson of the map is the final exam, so every other plate, on every page,
        // must hide that panel.
        EXPECT_EQ(plate->panelFinal->ActiveSelf(), level == s->levelCount - 1);
      }
      const int first = s->firstLevelIndex;
      s->OnNextSetClicked();
      if (s->firstLevelIndex == first) break;
    }
    EXPECT_EQ(s->firstLevelIndex, s->levelCount - s->levelPlatesCount)
        << "the last page ends on the last lesson";
    EXPECT_EQ(pages + 1, s->levelCount / s->levelPlatesCount);
    // Two clicks more than the way back needs, to show that paging stops at lesson 0 and does not
    // go below it.
    for (int i = 0; i < pages + 2; ++i) s->OnPreviusSetClicked();
    EXPECT_EQ(s->firstLevelIndex, 0);
  }
}

TEST_F(LevelSelectTest, PlayWithoutAChosenLessonStays) {
  PlayerSelection::Instance().level = -1;
  Open("level_select");
  // Compared with the last request made so far, because opening the screen may itself have left
  // one.
  const std::string before = MenuFlow::LastRequested();
  ASSERT_TRUE(Press("Canvas/Root/Play"));
  // Gives a delayed scene change time to be requested.
  Frames(20);
  EXPECT_EQ(MenuFlow::LastRequested(), before);
  // Choosing a plate, then paging, keeps the choice.
  ASSERT_TRUE(Press("Canvas/Root/Plates/Plate2"));
  Selector()->OnNextSetClicked();
  // The choice is the lesson's own index, so the plate that takes the same place on the next page
  // does not change it.
  EXPECT_EQ(PlayerSelection::Instance().level, 2);
}

// The map screen counts each map's found coins in free ride only.
TEST_F(LevelSelectTest, TheFreeRideMapScreenCountsEachMapsFoundCoins) {
  Prefs::SetBackend(nullptr);
  // Each coin has its own key made from map and coin number. Coins 0 and 3 give the city 2/5, coin
  // 4 gives the highway 1/5, and the other maps stay at 0/5.
  Prefs::SetInt(CoinController::Key(MapSelector::MAP_CITY, 0), 1);
  Prefs::SetInt(CoinController::Key(MapSelector::MAP_CITY, 3), 1);
  Prefs::SetInt(CoinController::Key(MapSelector::MAP_HIGHWAY, 4), 1);
  const char* want[MapSelector::MAP_COUNT] = {"2/5", "0/5", "1/5", "0/5"};
  PlayerSelection::Instance().gameMode = PlayerSelection::GameMode::FREE_RIDE;
  Open("map_select");
  for (int m = 0; m < MapSelector::MAP_COUNT; ++m) {
    const std::string path = "Canvas/Root/Map" + std::to_string(m) + "/Coins";
    ASSERT_TRUE(Shown(path)) << path;
    EXPECT_EQ(Object(path + "/Count")->GetComponent<Text>()->text, want[m]) << path;
  }
  PlayerSelection::Instance().gameMode = PlayerSelection::GameMode::CAREER;
  // The coins from above are still stored, so it is the career mode that hides the counters, not
  // an empty count.
  Open("map_select");
  EXPECT_FALSE(Shown("Canvas/Root/Map0/Coins")) << "no coins in the career";
}

}  // namespace
}  // namespace pv::test
