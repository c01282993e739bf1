// The garage's decorations: the scripted showcase drive and the scrolling texture.
#include "MenuFixture.h"
#include "menus/OffsetScroller.h"
#include "menus/Presentation.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Transform.h"

namespace pv::test {
namespace {

class ShowcaseTest : public MenuFixture {};

TEST_F(ShowcaseTest, ThePresentationDrivesOutTurnsDrivesBackAndStays) {
  GameObject* car = GameObject::Create("Car");
  // Turned round, so that its left is +x.
  car->transform->SetPositionAndRotation({34, 0, 5}, math::Euler(0, 180, 0));
  car->AddComponent<Presentation>();
  // Starts below the car's first x of 34, so the first frame already replaces it.
  float maxX = 0;
  // 1000 ticks of 0.1 s give the drive 100 s to run to its end.
  for (int i = 0; i < 1000; ++i) {
    engine.Tick(0.1f);
    // The turning point is passed on the way and cannot be read from the final position, so the
    // largest x is kept as the car moves.
    maxX = std::max(maxX, car->transform->Position().x);
  }
  EXPECT_NEAR(maxX, Presentation::TURN_X, 0.1f);
  EXPECT_NEAR(car->transform->Position().x, Presentation::STOP_X, 0.1f);
  EXPECT_NEAR(car->transform->Position().z, 5, 1e-3f) << "sideways only";
  // Turned 180 then -90: facing -x now, its left is -z.
  const Vector3 left = -car->transform->Right();
  EXPECT_NEAR(left.z, -1, 1e-3f);
  const Vector3 stood = car->transform->Position();
  // Another 5 s; the position is then compared exactly, so even a slow drift would show.
  engine.RunFrames(50, 0.1f);
  EXPECT_EQ(car->transform->Position(), stood) << "it stays";
}

TEST_F(ShowcaseTest, TheScrollerRunsTheTextureAndGivesItsOffsetBack) {
  GameObject* band = GameObject::Create("Band");
  auto* r = band->AddComponent<MeshRenderer>();
  // Both parts differ from zero, so the test can tell that x is left alone while scrolling and
  // that y comes back to its own value.
  r->textureOffset = {0.3f, 0.7f};
  band->AddComponent<OffsetScroller>()->scrollSpeed = 0.5f;
  Frames(2);
  std::vector<float> seen;
  // 4 s at half a texture a second is two whole textures, so y must fall back at least once; the
  // search below looks for a value greater than the one after it.
  for (int i = 0; i < 200; ++i) {
    engine.Tick(0.02f);
    EXPECT_FLOAT_EQ(r->textureOffset.x, 0.3f);
    EXPECT_GE(r->textureOffset.y, 0);
    EXPECT_LT(r->textureOffset.y, 1);
    seen.push_back(r->textureOffset.y);
  }
  EXPECT_GT(seen[1], seen[0]) << "it moves";
  EXPECT_TRUE(std::adjacent_find(seen.begin(), seen.end(), std::greater<float>()) != seen.end())
      << "and wraps round within 4 s at half a texture a second";
  band->SetActive(false);
  EXPECT_EQ(r->textureOffset, Vector2(0.3f, 0.7f));
}

}  // namespace
}  // namespace pv::test
