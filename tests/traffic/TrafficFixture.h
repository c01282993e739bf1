#pragma once
// Small worlds for the traffic tests: paths built from waypoint lists and followers placed on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "traffic/PathController.h"
#include "traffic/PathFollower.h"
#include "traffic/WaypointInfo.h"

namespace pv::test {

class TrafficFixture : public ::testing::Test {
 public:
  static constexpr float DT = 0.02f;

  // A path object whose children are the waypoints, in order.
  static PathController* MakePath(const std::vector<Vector3>& points, bool inverted = false, int id = 0,
                                  Transform* parent = nullptr) {
    GameObject* o = parent ? GameObject::Create("Path", parent) : GameObject::Create("Path");
    for (size_t i = 0; i < points.size(); ++i)
      GameObject::Create("wp" + std::to_string(i), o->transform)->transform->SetPosition(points[i]);
    auto* path = o->AddComponent<PathController>();
    path->Init();
    path->isInverted = inverted;
    path->id = id;
    return path;
  }
  // A square loop of side `side` around the origin, counter-clockwise seen from above.
  static PathController* MakeSquare(float side, bool inverted = false) {
    const float h = side / 2;
    return MakePath({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}}, inverted);
  }
  static PathFollower* MakeFollower(PathController* path, int startPoint,
                                    PathFollower::Type type = PathFollower::Type::CURVED, float speed = 8,
                                    float rotationSpeed = 5) {
    auto* f = GameObject::Create("Follower")->AddComponent<PathFollower>();
    f->path = path;
    f->type = type;
    f->startPoint = startPoint;
    f->ChangeSpeed(speed);
    f->rotationSpeed = rotationSpeed;
    return f;
  }
  void Seconds(float s) { engine.RunFrames(static_cast<int>(s / DT + 0.5f), DT); }

  Engine engine;
};

}  // namespace pv::test
