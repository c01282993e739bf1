// The minimap: the player's marker and its camera, points of interest on and off the map, the
// race target's marker and the render pass of the minimap cameras.
#include <gtest/gtest.h>

#include "core/PlayerSelection.h"
#include "freeride/MinimapRender.h"
#include "freeride/POI.h"
#include "freeride/PlayerIndicator.h"
#include "freeride/TargetIndicator.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace pv {
namespace {

using Mode = PlayerSelection::GameMode;
constexpr float H = PlayerIndicator::INDICATOR_HEIGHT;

// Holds one scene per test. The engine is a member, so it is already built when the constructor
// body creates the player. The player selection outlives a test, so it is reset on both ends and a
// game mode set here cannot leak into the next test.
struct World {
  explicit World(Mode mode) {
    PlayerSelection::Reset();
    PlayerSelection::Instance().gameMode = mode;
    player = GameObject::Create("Walker");
    player->transform->SetPosition(Vector3(10, 0, 20));
  }
  ~World() { PlayerSelection::Reset(); }
  void Frames(int n) { engine.RunFrames(n, Time::FIXED_DELTA_TIME); }
  // The player is assigned after the component is added but before a frame runs, so the marker's
  // first update already has something to follow.
  PlayerIndicator* AddMarker() {
    auto* marker = GameObject::Create("PlayerMarker")->AddComponent<PlayerIndicator>();
    marker->player = player;
    return marker;
  }

  Engine engine;
  GameObject* player = nullptr;
};

TEST(PlayerIndicatorTest, LiesFlatOverThePlayerAndCarriesTheMinimapCamera) {
  World w(Mode::FREE_RIDE);
  GameObject* camera = GameObject::Create(PlayerIndicator::MINIMAP_CAMERA);
  camera->transform->SetPosition(Vector3(0, 0, -40));
  PlayerIndicator* marker = w.AddMarker();
  // The yaw of 30 must reach the marker while its pitch stays at 90, which is what keeps it flat
  // on the ground plane and turning with the player.
  w.player->transform->SetRotation(math::Euler(0, 30, 0));
  w.Frames(1);
  EXPECT_EQ(PlayerIndicator::Current(), marker);
  EXPECT_EQ(marker->transform->Position(), Vector3(10, H, 20));
  EXPECT_NEAR(marker->transform->EulerAngles().y, 30, 1e-3f);
  EXPECT_NEAR(marker->transform->EulerAngles().x, 90, 1e-3f);
  EXPECT_EQ(camera->transform->Parent(), marker->transform);
  // The camera began at x 0 while the marker stands at x 10, so a local x and y of zero shows that
  // it was centred on the marker and not merely reparented where it stood.
  EXPECT_FLOAT_EQ(camera->transform->LocalPosition().x, 0);
  EXPECT_FLOAT_EQ(camera->transform->LocalPosition().y, 0);
}

TEST(PlayerIndicatorTest, CareerHasNoMarkerAndItsCameraStays) {
  World w(Mode::CAREER);
  GameObject* camera = GameObject::Create(PlayerIndicator::MINIMAP_CAMERA);
  w.AddMarker();
  auto* poi = GameObject::Create("Station")->AddComponent<POI>();
  poi->target = w.player;
  poi->transform->SetPosition(Vector3(1, 2, 3));
  // With no current marker the point of interest has nothing to measure from, so it must keep the
  // position it was given even though its target is set.
  w.Frames(2);
  EXPECT_EQ(PlayerIndicator::Current(), nullptr);
  EXPECT_EQ(GameObject::Find("PlayerMarker"), nullptr);
  EXPECT_EQ(camera->transform->Parent(), nullptr);
  EXPECT_EQ(poi->transform->Position(), Vector3(1, 2, 3));
}

TEST(POITest, ShowsNearTargetsInPlaceFarOnesOnTheRimAndDropsTheFarthest) {
  World w(Mode::FREE_RIDE);
  w.AddMarker();
  GameObject* place = GameObject::Create("Place");
  auto* poi = GameObject::Create("Marker")->AddComponent<POI>();
  poi->target = place;
  const Vector3 player(10, 0, 20);
  struct Step {
    Vector3 offset;  // of the target from the player, on the ground
    Vector3 shown;   // where the marker stands afterwards (offset from the player, at the height)
  };
  // The marker uses the offset it measured a frame earlier: each step runs two frames.
  const Step steps[] = {
      {{30, 0, 40}, {30, 0, 40}},   // 50 away: at its true place
      {{60, 0, 80}, {36, 0, 48}},   // 100 away: on the rim, 60 out in its direction
      {{0, 0, -200}, {36, 0, 48}},  // 200 away: left at its last rim place
      {{0, 0, -50}, {0, 0, -50}},   // back within reach
  };
  // The steps share one marker and depend on their order. The second scales an offset of length
  // 100 by 60/100, turning (60, 80) into (36, 48), and the third expects that same place because a
  // target 200 away no longer moves the marker.
  for (const Step& s : steps) {
    place->transform->SetPosition(player + s.offset);
    w.Frames(2);
    Vector3 expected = player + s.shown + Vector3(0, H, 0);
    EXPECT_NEAR(math::Distance(poi->transform->Position(), expected), 0, 1e-3f)
        << s.offset.x << "," << s.offset.z;
  }
  EXPECT_NEAR(math::Distance(poi->transform->Position(), player + Vector3(0, H, -50)), 0, 1e-3f);
}

TEST(TargetIndicatorTest, PinsAFarTargetToTheRimInARace) {
  World w(Mode::MULTIPLAYER);
  GameObject* goal = GameObject::Create("Goal");
  // The goal is 200 ahead of the player at z 20, so the marker belongs at 20 + 60 = 80. A point of
  // interest would stay put at this distance, but the race target is still pinned to the rim.
  goal->transform->SetPosition(Vector3(10, 0, 220));
  auto* marker = GameObject::Create("GoalMarker")->AddComponent<TargetIndicator>();
  marker->player = w.player;
  marker->target = goal;
  w.Frames(1);
  EXPECT_NEAR(math::Distance(marker->transform->Position(), Vector3(10, H, 80)), 0, 1e-3f);
  // Now the goal is 30 to the side, inside the rim, and the marker stands right over it. One frame
  // is enough here, unlike for points of interest.
  goal->transform->SetPosition(Vector3(40, 0, 20));
  w.Frames(1);
  EXPECT_NEAR(math::Distance(marker->transform->Position(), Vector3(40, H, 20)), 0, 1e-3f);
}

TEST(TargetIndicatorTest, RemovesItselfOutsideARace) {
  World w(Mode::FREE_RIDE);
  // Neither player nor target is set, so the component has to remove its object without relying on
  // them.
  GameObject::Create("GoalMarker")->AddComponent<TargetIndicator>();
  w.Frames(1);
  EXPECT_EQ(GameObject::Find("GoalMarker"), nullptr);
}

TEST(MinimapRenderTest, EachCameraDrawsOnceAfterStartAndAfterResume) {
  World w(Mode::FREE_RIDE);
  GameObject* holder = GameObject::Create("Minimaps");
  // The holder stays inactive while it is filled, so the cameras have their texture names and the
  // pass is attached before activation starts anything.
  holder->SetActive(false);
  std::vector<Camera*> cams;
  for (const char* name : {"MapA", "MapB"}) {
    auto* c = GameObject::Create(name, holder->transform)->AddComponent<Camera>();
    c->targetTexture = std::string("rt_") + name;
    cams.push_back(c);
  }
  auto* pass = holder->AddComponent<MinimapRender>();
  holder->SetActive(true);
  // No frame has run yet: activation alone must switch the cameras off and create their textures.
  EXPECT_FALSE(cams[0]->IsEnabled());
  EXPECT_NE(RenderTexture::Find("rt_MapA"), nullptr);

  // Frame by frame: which cameras are on after each frame.
  auto run = [&](int frames) {
    std::vector<std::pair<bool, bool>> seen;
    for (int i = 0; i < frames; ++i) {
      w.Frames(1);
      seen.push_back({cams[0]->IsEnabled(), cams[1]->IsEnabled()});
    }
    return seen;
  };
  using P = std::pair<bool, bool>;
  // The cameras take turns, with an empty frame between them: the first is on after frame 1, the
  // second after frame 3, and both stay off from then on.
  const std::vector<P> once{{true, false},  {false, false}, {false, true},
                            {false, false}, {false, false}, {false, false}};
  EXPECT_EQ(run(6), once);
  EXPECT_FALSE(pass->rendering);
  // The pause and resume pair must start the whole sequence again from the first camera, hence the
  // same expected list.
  w.engine.SendApplicationPause(true);
  w.engine.SendApplicationPause(false);
  EXPECT_EQ(run(6), once);

  // Destroying the holder takes the pass with it, and after one more frame both textures must be
  // gone from the registry.
  GameObject::Destroy(holder);
  w.Frames(1);
  EXPECT_EQ(RenderTexture::Find("rt_MapA"), nullptr);
  EXPECT_EQ(RenderTexture::Find("rt_MapB"), nullptr);
}

}  // namespace
}  // namespace pv
