/*
 * Draws a licence plate offscreen and judges it by counting pixels in the screenshot; no glyph
 * shapes are compared. Each test places a camera and one plate, gives it a text, runs two frames
 * and sorts the pixels into ink, paper and spill. A text shared by plates takes SetText and then
 * ReloadAll, whereas Show gives one plate a text of its own.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "OffscreenFixture.h"
#include "core/CoreComponents.h"
#include "core/LicencePlate.h"
#include "core/Prefs.h"
#include "platform/render/PixelImage.h"

namespace pv::test {
namespace {

const Color INK{0.05f, 0.05f, 0.05f, 1};
const Color PAPER{0.95f, 0.95f, 0.9f, 1};

// A plate quad straight ahead of the camera, filling the middle of the picture.
class LicencePlateTest : public OffscreenTest {
 protected:
  void PrepareEngine() override {
    OffscreenTest::PrepareEngine();
    RegisterCoreComponents();
    Prefs::SetBackend(nullptr);
  }
  void TearDown() override { Prefs::SetBackend(nullptr); }

  LicencePlate* AddPlate(Vector3 at) {
    MeshRenderer* r = AddMesh("Quad", at, {0.48f, 0.1f, 1}, Color::White());
    return r->gameObject->AddComponent<LicencePlate>();
  }
  PixelImage Shot() {
    engine.RunFrames(2, 0.02f);
    return renderer->ReadScreen();
  }
  // The plate covers about 150 x 30 pixels around the middle of the 320 x 180 picture: ink and
  // paper are counted well inside it, anything but the black background well outside it.
  struct Region {
    int ink = 0, paper = 0, outside = 0;
  };
  static Region Count(const PixelImage& img) {
    Region out;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        const int dx = std::abs(x - W / 2), dy = std::abs(y - H / 2);
        const Color c = img.GetPixel(x, y);
        // The inner area is 139 x 23 pixels, 3197 in all. Pixels between it and the outer limit
        // count nowhere, which leaves slack for the plate's edge.
        if (dx < 70 && dy < 12) {
          // Black background is also within this tolerance of INK, so a missing plate would still
          // score ink; only the paper count shows that a plate is there.
          out.ink += Near(c, INK, 0.25f);
          out.paper += Near(c, PAPER);
        } else if (dx > 85 || dy > 20) {
          out.outside += !Near(c, Color::Black());
        }
      }
    return out;
  }
};

TEST_F(LicencePlateTest, EveryScriptIsDrawnOnThePlateAndANewTextReloadsIt) {
  AddCamera("Cam", {0, 0, -0.5f}, math::Identity(), Camera::ClearFlags::SOLID_COLOR, Color::Black());
  LicencePlate* plate = AddPlate({0, 0, 0});
  PixelImage previous;
  for (const char* text : {"冒险家", "ab 842", "МОСКВА", "İZMİR 34"}) {
    LicencePlate::SetText(text);
    LicencePlate::ReloadAll();
    PixelImage img = Shot();
    Region r = Count(img);
    EXPECT_GT(r.paper, 1000) << text << ": the plate's paper";
    EXPECT_GT(r.ink, 60) << text << ": its characters";
    EXPECT_EQ(r.outside, 0) << text << ": nothing beyond the plate";
    // The first text has no earlier picture to compare. After that 0.004 of 57600 pixels, about
    // 230, must change, so a plate stuck on its old text fails.
    if (!previous.Empty())
      EXPECT_GT(ChangedFraction(previous, img), 0.004) << text << " differs from the one before";
    previous = img;
  }
  EXPECT_EQ(plate->Shown(), "İZMİR 34");
  EXPECT_EQ(LicencePlate::GetText(), "İZMİR 34");
}

TEST_F(LicencePlateTest, AGhostKeepsItsOwnPlateAndAnEmptyPlateIsBlankPaper) {
  AddCamera("Cam", {0, 0, -0.5f}, math::Identity(), Camera::ClearFlags::SOLID_COLOR, Color::Black());
  LicencePlate* ghost = AddPlate({0, 0, 0});
  // Must come before the reload below, which then has a chance to overwrite it: an empty text
  // still counts as the plate's own.
  ghost->Show("");
  LicencePlate::SetText("冒险家");
  LicencePlate::ReloadAll();
  EXPECT_EQ(ghost->Shown(), "");
  Region r = Count(Shot());
  EXPECT_GT(r.paper, 1000);
  EXPECT_EQ(r.ink, 0) << "an opponent without a plate text shows none, not ours";
  ghost->Show("ri 42");
  EXPECT_EQ(ghost->Shown(), "RI 42");
  EXPECT_GT(Count(Shot()).ink, 30);
}

}  // namespace
}  // namespace pv::test
