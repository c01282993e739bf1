/*
 * Draws the town off-screen and judges the pixels read back. One test loads the sandbox scene,
 * looks for plausible sky and road colours, then drives and expects a different picture. The other
 * assembles a town by hand and compares each view with occlusion culling on and off. Both also
 * read the renderer's statistics, which describe the latest frame and so must be taken before the
 * next one is drawn.
 */
#include <gtest/gtest.h>

#include "OffscreenFixture.h"
#include "SandboxEngine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSettings.h"
#include "sandbox/TownBuilder.h"

namespace pv::test {
namespace {

// The sandbox drawn off-screen.
class SandboxPictureTest : public OffscreenTest {
 protected:
  void PrepareEngine() override { PrepareSandboxEngine(engine); }
};

TEST_F(SandboxPictureTest, SandboxFrameIsNotBlankAndChangesWhenTheCameraMoves) {
  LogCapture log;
  auto op = engine.Scenes().LoadScene("sandbox");
  engine.RunFrames(5, 0.02f);
  ASSERT_FALSE(op->failed);
  PixelImage first = renderer->ReadScreen();
  ASSERT_EQ(first.width, W);
  EXPECT_GT(DistinctColours(first), 200u) << "sky, roads, houses, trees and a car";
  // Rows count from the top, so y 1 lies in the sky and H - 4 close to the bottom edge.
  Color sky = first.GetPixel(W / 2, 1);
  EXPECT_GT(sky.b, sky.r) << "blue sky at the top";
  Color road = first.GetPixel(W / 2, H - 4);
  EXPECT_LT(road.r, 0.4f) << "dark asphalt under the camera";
  // Low red alone would also fit dark grass or a deep blue; red and blue lying close together
  // rules out the sky.
  EXPECT_NEAR(road.r, road.b, 0.08f) << "grey, not sky or grass";
  EXPECT_GT(renderer->LastStats().instances, 50);
  EXPECT_GT(renderer->LastStats().culled, 0) << "houses behind the camera are skipped";

  // Drive forward for three seconds: the follow camera goes with the car.
  Input::SimulateKey(Input::Key::UP, true);
  engine.RunFrames(150, 0.02f);
  PixelImage moved = renderer->ReadScreen();
  EXPECT_GT(ChangedFraction(first, moved), 0.15);
  EXPECT_EQ(log.Count(Log::Level::ERROR), 0);
}

// Leaving out what is behind the houses must not change a single pixel, wherever the camera is.
TEST_F(SandboxPictureTest, HidingWhatIsBehindHousesChangesNoPixel) {
  GameObject* settings = GameObject::Create("Render Settings");
  settings->AddComponent<RenderSettings>();
  auto* town = GameObject::Create("Town")->AddComponent<TownBuilder>();
  town->blocksX = town->blocksZ = 4;
  town->colliders = false;
  GameObject* cam = AddCamera("Cam", {0, 0, 0}, math::Identity(), Camera::ClearFlags::SKYBOX, Color::Black());
  auto* camera = cam->GetComponent<Camera>();
  // Viewpoints are derived from the road width and the pitch, so they keep their place in the
  // streets if the town's dimensions change.
  const float half = town->roadWidth * 0.25f, pitch = town->Pitch();
  // A wall across a street, for a camera so close that the near plane cuts it open.
  AddMesh("Building", {0, 5, 0.5f * pitch}, {8, 10, 1}, Color::White(), true);
  struct View {
    const char* what;
    Vector3 position;
    Vector3 angles;
  };
  // In the last view the camera stands 0.65 before the centre of a wall that is 1 thick, which
  // leaves 0.15 to its face.
  const View views[] = {
      {"down a street", {half, 1.6f, -1.5f * pitch}, {2, 0, 0}},
      {"across a crossing", {0, 1.6f, 0}, {0, 45, 0}},
      {"at a corner house", {-half, 1.2f, 0.5f * pitch - 8}, {-5, -60, 0}},
      {"from above the roofs", {10, 45, -2 * pitch}, {25, 20, 0}},
      {"through a wall", {0, 1.6f, 0.5f * pitch - 0.65f}, {0, 0, 0}},
  };
  int occluded = 0;
  for (const View& v : views) {
    cam->transform->SetPositionAndRotation(v.position, math::Euler(v.angles.x, v.angles.y, v.angles.z));
    camera->occlusionCulling = true;
    // ReadScreen returns what was last drawn, so each switch of the culling flag needs a frame of
    // its own before the picture is read.
    engine.Tick(0.02f);
    PixelImage with = renderer->ReadScreen();
    occluded += renderer->LastStats().occluded;
    camera->occlusionCulling = false;
    engine.Tick(0.02f);
    EXPECT_EQ(renderer->LastStats().occluded, 0);
    PixelImage without = renderer->ReadScreen();
    // This has to be an ASSERT, since the loop below uses one index for both pixel arrays.
    ASSERT_EQ(with.pixels.size(), without.pixels.size());
    size_t differ = 0;
    for (size_t i = 0; i < with.pixels.size(); ++i) differ += with.pixels[i] != without.pixels[i];
    EXPECT_EQ(differ, 0u) << v.what << ": " << renderer->LastStats().instances << " things drawn";
  }
  // Guards against an empty success: if culling hid nothing, the two pictures would match
  // trivially. The sum runs over all five views.
  EXPECT_GT(occluded, 100) << "houses behind the first row are left out";
}

}  // namespace
}  // namespace pv::test
