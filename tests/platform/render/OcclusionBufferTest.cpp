/*
 * Draws box-shaped occluders into an occlusion buffer and asks it which other boxes are wholly
 * hidden behind them. A box is a matrix that carries the unit cube into the world, built by BoxAt;
 * View supplies the camera, and Buffer calls Begin with it before adding any box. Fixed cases pin
 * down the answers at the edges, then random scenes compare every "hidden" answer with a separate
 * ray test. The two kinds of error differ in cost: a box wrongly called visible is merely drawn,
 * while one wrongly called hidden goes missing from the picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <random>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/OcclusionBuffer.h"

namespace pv::test {
namespace {

constexpr int W = 1280, H = 720;

// The matrix acts on a point from right to left: scale first, then turn about the box's own
// centre, then move. The size is the full edge length, as the cube runs from -0.5 to 0.5.
Matrix4 BoxAt(Vector3 centre, Vector3 size, float yawDegrees = 0) {
  Matrix4 m = glm::translate(Matrix4(1), centre);
  m = glm::rotate(m, yawDegrees * math::DEG2RAD, math::UP);
  return glm::scale(m, size);
}

struct View {
  Vector3 eye{0};
  Quaternion rotation = math::Identity();
  Matrix4 viewProj() const {
    // The cast keeps the aspect a fraction, as 1280 / 720 in integers would be 1. The near
    // distance of 0.3 has to match the one Buffer passes to Begin.
    return Camera::PerspectiveMatrix(60, static_cast<float>(W) / H, 0.3f, 1000) *
           Camera::ViewMatrix(eye, rotation);
  }
};

OcclusionBuffer Buffer(const View& v, const std::vector<Matrix4>& occluders) {
  OcclusionBuffer b;
  b.Begin(v.viewProj(), v.eye, 0.3f, W, H);
  for (const Matrix4& m : occluders) b.AddBox(m);
  return b;
}

TEST(OcclusionBuffer, HidesOnlyWhatIsWhollyBehindAWall) {
  View v;
  // A wall 10 m wide and high, 1 m thick, 20 m ahead.
  OcclusionBuffer b = Buffer(v, {BoxAt({0, 0, 20}, {10, 10, 1})});
  EXPECT_GT(b.Cover(b.CellsX() / 2, b.CellsY() / 2), 0.0f);
  EXPECT_EQ(b.Cover(0, 0), 0.0f) << "the corner of the picture is open";
  struct Case {
    const char* what;
    Matrix4 box;
    bool hidden;
  };
  // The wall fills x and y from -5 to 5 and z from 19.5 to 20.5. Seen from the eye, its front edge
  // at 5 m covers out to about 7.7 m at depth 30 (5 * 30 / 19.5), so a box from 7.5 to 8.5 m is
  // only partly covered.
  const Case cases[] = {
      {"straight behind", BoxAt({0, 0, 30}, Vector3(1)), true},
      {"touching its back", BoxAt({0, 0, 21}, Vector3(1)), true},
      {"turned, behind", BoxAt({1, -2, 40}, {3, 1, 2}, 37), true},
      {"in front", BoxAt({0, 0, 10}, Vector3(1)), false},
      {"flat on its front face", BoxAt({0, 0, 19.49f}, {1, 1, 0.02f}), false},
      {"through it", BoxAt({0, 0, 20}, {1, 1, 4}), false},
      {"peeking out at the side", BoxAt({8, 0, 30}, Vector3(1)), false},
      {"peeking over the top", BoxAt({0, 7.5f, 30}, Vector3(1)), false},
      {"wider than the wall", BoxAt({0, 0, 40}, {30, 1, 1}), false},
      {"beside it", BoxAt({15, 0, 30}, Vector3(1)), false},
      {"far off the picture", BoxAt({1e9f, 0, 30}, Vector3(1)), false},
      {"behind the camera", BoxAt({0, 0, -30}, Vector3(1)), false},
      {"round the camera", BoxAt({0, 0, 0}, Vector3(2)), false},
  };
  for (const Case& c : cases) EXPECT_EQ(b.Hides(c.box), c.hidden) << c.what;
}

// Each of these boxes stands between the eye and the small box, but gives no cover.
TEST(OcclusionBuffer, BoxesNotWhollyInFrontOfTheEyeAddNoCover) {
  View v;
  struct Case {
    const char* what;
    Matrix4 occluder, behind;
  };
  // In turn: z from -5 to 15 round the eye; x from 1 to 21 and z from -5 to 25, beside the eye; z
  // from 0.2 to 5, starting before the near plane at 0.3; and a box with no depth, whose matrix
  // has no inverse.
  const Case cases[] = {
      {"the eye inside it", BoxAt({0, 0, 5}, {20, 20, 20}), BoxAt({0, 0, 60}, Vector3(1))},
      {"reaching behind the camera", BoxAt({11, 0, 10}, {20, 20, 30}), BoxAt({30, 0, 60}, Vector3(1))},
      {"nearer than the near plane", BoxAt({0, 0, 2.6f}, {20, 20, 4.8f}), BoxAt({0, 0, 60}, Vector3(1))},
      {"flat to nothing", BoxAt({0, 0, 20}, {10, 10, 0}), BoxAt({0, 0, 60}, Vector3(1))},
  };
  for (const Case& c : cases) {
    // A fresh buffer for each case, so that cover from an earlier occluder cannot decide the
    // answer.
    OcclusionBuffer b = Buffer(v, {c.occluder});
    EXPECT_FALSE(b.Hides(c.behind)) << c.what;
  }
  EXPECT_FALSE(Buffer(v, {}).Hides(BoxAt({0, 0, 60}, Vector3(1)))) << "an empty picture hides nothing";
}

// Where the ray from the eye first meets a box, or infinity.
float RayHit(const Matrix4& box, const Vector3& eye, const Vector3& dir) {
  // Taking the ray into the box's own space leaves a plain cube to test. The direction has w = 0
  // so that the box's position does not shift it, and the distance t along the ray means the same
  // in both spaces.
  Matrix4 inv = glm::inverse(box);
  Vector3 o = Vector3(inv * Vector4(eye, 1)), d = Vector3(inv * Vector4(dir, 0));
  // Starting at 0 makes a box round the eye count as hit at once, and a box behind the eye, whose
  // leave is negative, count as missed.
  float enter = 0, leave = INFINITY;
  for (int a = 0; a < 3; ++a) {
    // A ray parallel to this pair of faces would divide by nearly zero. It misses if it starts
    // outside them; otherwise this axis sets no limit.
    if (std::fabs(d[a]) < 1e-12f) {
      if (std::fabs(o[a]) > 0.5f) return INFINITY;
      continue;
    }
    float t0 = (-0.5f - o[a]) / d[a], t1 = (0.5f - o[a]) / d[a];
    // The sign of d decides which face comes first, hence min and max. The ray is inside the box
    // only where all three spans overlap.
    enter = std::max(enter, std::min(t0, t1));
    leave = std::min(leave, std::max(t0, t1));
  }
  return enter <= leave ? enter : INFINITY;
}

// Random houses along random streets: every box said to be hidden is checked by casting rays
// from the eye to points all over it. A single ray that reaches such a point unblocked would be
// a visible thing left out of the picture.
TEST(OcclusionBuffer, NothingHiddenCanBeSeenFromTheEye) {
  // A fixed seed repeats the same scenes on each run of a build, so a failing scene number can be
  // found again.
  std::mt19937 rng(11);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  int hiddenBoxes = 0, checkedPoints = 0;
  for (int scene = 0; scene < 40; ++scene) {
    View v;
    v.eye = {uniform(-5, 5), uniform(1, 4), 0};
    v.rotation = math::Euler(uniform(-10, 25), uniform(-60, 60), 0);
    std::vector<Matrix4> houses;
    for (int i = 0; i < 30; ++i)
      houses.push_back(BoxAt({uniform(-60, 60), uniform(2, 12), uniform(10, 120)},
                             {uniform(4, 20), uniform(4, 24), uniform(4, 20)}, uniform(0, 90)));
    OcclusionBuffer b = Buffer(v, houses);
    for (int i = 0; i < 200; ++i) {
      Matrix4 thing = BoxAt({uniform(-80, 80), uniform(0, 6), uniform(5, 200)},
                            {uniform(0.2f, 6), uniform(0.2f, 4), uniform(0.2f, 6)}, uniform(0, 90));
      if (!b.Hides(thing)) continue;
      ++hiddenBoxes;
      // Gives 5 points along each axis, 125 in all, corners and faces included.
      constexpr int STEPS = 4;
      for (int x = 0; x <= STEPS; ++x)
        for (int y = 0; y <= STEPS; ++y)
          for (int z = 0; z <= STEPS; ++z) {
            Vector3 local = Vector3(x, y, z) / static_cast<float>(STEPS) - Vector3(0.5f);
            Vector3 p = Vector3(thing * Vector4(local, 1));
            Vector4 clip = v.viewProj() * Vector4(p, 1);
            if (clip.w <= 0 || std::fabs(clip.x) > clip.w || std::fabs(clip.y) > clip.w)
              continue;  // off the picture
            Vector3 dir = p - v.eye;
            float along = glm::length(dir);
            // With unit length, RayHit's result is in metres and can be compared with along.
            dir /= along;
            float nearest = INFINITY;
            for (const Matrix4& h : houses) nearest = std::min(nearest, RayHit(h, v.eye, dir));
            ++checkedPoints;
            ASSERT_LT(nearest, along) << "scene " << scene << ": a hidden box shows at (" << p.x << ", "
                                      << p.y << ", " << p.z << ")";
          }
    }
  }
  // Of 8000 boxes tried, over 1000 must be hidden, or the loop above would prove little.
  EXPECT_GT(hiddenBoxes, 1000) << "the check must see boxes that are really hidden";
  EXPECT_GT(checkedPoints, 0);
}

}  // namespace
}  // namespace pv::test
