#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace pv::test {
namespace {

Vector3 Project(const Matrix4& m, const Vector3& p) {
  Vector4 c = m * Vector4(p, 1);
  return Vector3(c) / c.w;
}

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(CameraMatrix, PerspectiveMapsHandComputedPoints) {
  // 90 degrees vertical at aspect 2: at depth d the view spans +-d vertically and +-2d across.
  Matrix4 p = Camera::PerspectiveMatrix(90, 2, 1, 101);
  struct Case {
    Vector3 view, ndc;
  };
  const Case cases[] = {
      {{0, 0, 1}, {0, 0, -1}},        // near plane centre
      {{0, 0, 101}, {0, 0, 1}},       // far plane centre
      {{20, 0, 10}, {1, 0, 0.818f}},  // right edge; z = (f+n)/(f-n) - 2fn/((f-n)d)
      {{0, -5, 5}, {0, -1, 0.616f}},  // bottom edge
      {{-4, 2, 4}, {-0.5f, 0.5f, 0.515f}},
  };
  for (const auto& c : cases) ExpectNear(Project(p, c.view), c.ndc);
}

TEST(CameraMatrix, OrthographicMapsTheBoxToTheCube) {
  Matrix4 o = Camera::OrthographicMatrix(5, 2, 0, 100);
  ExpectNear(Project(o, {10, 5, 0}), {1, 1, -1});
  ExpectNear(Project(o, {-10, -5, 100}), {-1, -1, 1});
  ExpectNear(Project(o, {5, 0, 50}), {0.5f, 0, 0});
}

TEST(CameraMatrix, ViewMatrixFollowsTheLeftHandedBasis) {
  struct Case {
    Vector3 camera;
    float yaw;
    Vector3 world, view;
  };
  const Case cases[] = {
      {{0, 0, 0}, 0, {0, 0, 5}, {0, 0, 5}},     // forward is +Z
      {{0, 0, 0}, 0, {3, 0, 0}, {3, 0, 0}},     // right is +X
      {{1, 2, 3}, 90, {11, 2, 3}, {0, 0, 10}},  // a positive yaw turns forward to +X
      {{1, 2, 3}, 90, {1, 2, -2}, {5, 0, 0}},   // ... and right to -Z
      {{1, 2, 3}, 90, {1, 6, 3}, {0, 4, 0}},   {{0, 0, 0}, 180, {0, 0, -5}, {0, 0, 5}},
  };
  for (const auto& c : cases) {
    Matrix4 v = Camera::ViewMatrix(c.camera, math::Euler(0, c.yaw, 0));
    ExpectNear(Vector3(v * Vector4(c.world, 1)), c.view);
  }
  // Looking down (pitch 90): the world's +Z is up on screen.
  Matrix4 down = Camera::ViewMatrix({0, 10, 0}, math::Euler(90, 0, 0));
  ExpectNear(Vector3(down * Vector4(0, 0, 3, 1)), {0, 3, 10});
}

TEST(CameraMatrix, WorldToScreenAndBack) {
  Engine engine;
  Camera::SetScreenSize(800, 400);
  GameObject* o = GameObject::Create("Cam");
  auto* cam = o->AddComponent<Camera>();
  cam->fieldOfView = 90;
  o->transform->SetPosition({0, 1, 0});
  Vector3 s = cam->WorldToScreenPoint({0, 1, 10});
  ExpectNear(s, {400, 200, 10});
  s = cam->WorldToScreenPoint({20, 11, 10});  // top-right corner at depth 10
  ExpectNear(s, {800, 400, 10}, 1e-2f);
  ExpectNear(cam->ScreenToWorldPoint({800, 400, 10}), {20, 11, 10}, 1e-2f);
  ExpectNear(cam->ScreenToWorldPoint({400, 200, 3}), {0, 1, 3}, 1e-3f);
  cam->rect = {0.5f, 0, 0.5f, 1};
  EXPECT_EQ(cam->PixelSize(), Vector2(400, 400));
}

}  // namespace
}  // namespace pv::test
