#pragma once
// A looped highway for the tests: a circle of waypoints as the reference path, the controller with
// its wrong-direction block, markers, and the rules' kinematic box car tagged "Player".
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "../rules/RulesFixture.h"
#include "highway/HighwayGameController.h"
#include "highway/HighwayGameMarker.h"
#include "rules/DriveOutcome.h"

namespace pv::test {

// Records every failure the markers report.
class RecordingOutcome : public DriveOutcome {
 public:
  std::vector<std::pair<std::string, int>> failures;
  void LevelFailed(const std::string& reason, int xp) override { failures.emplace_back(reason, xp); }
  void InstructionPassed() override {}
};

class HighwayFixture : public RulesFixture {
 protected:
  static constexpr int COUNT = 100;
  static constexpr float SPACING = 20;  // world units between waypoints
  static constexpr float RADIUS = COUNT * SPACING / (2 * 3.14159265f);

  HighwayFixture() { DriveOutcome::Install(&outcome); }
  ~HighwayFixture() override { DriveOutcome::Clear(&outcome); }

  // Waypoint i of a counter-clockwise circle, `offset` units to the right of the reference line.
  static Vector3 RoadPoint(float i, float offset = 0) {
    const float a = 2 * 3.14159265f * i / COUNT;
    const float r = RADIUS + offset;
    return {r * std::cos(a), 0.05f, r * std::sin(a)};
  }
  // Heading (yaw, degrees) along the road at waypoint i.
  static float RoadYaw(float i) {
    const Vector3 d = RoadPoint(i + 0.01f) - RoadPoint(i);
    return glm::degrees(std::atan2(d.x, d.z));
  }

  static Transform* MakePathObject(const std::string& name, float offset) {
    GameObject* path = GameObject::Create(name);
    for (int i = 0; i < COUNT; ++i)
      GameObject::Create("WP" + std::to_string(i), path->transform)
          ->transform->SetPosition(RoadPoint(i, offset));
    return path->transform;
  }

  // The controller on its object, with the block (a wrong-direction marker across the road).
  HighwayGameController* MakeHighway() {
    GameObject* o = GameObject::Create("Highway");
    highway = o->AddComponent<HighwayGameController>();
    highway->path = MakePathObject("HighwayPath", 0);
    BoxCollider* block = MakeVolume("WrongDirectionBlock", {0, -100, 0}, {14, 3, 4});
    block->gameObject->AddComponent<HighwayGameMarker>()->type = HighwayGameMarker::Type::WRONG_DIRECTION;
    highway->wrongDirectionBlock = block->transform;
    return highway;
  }
  HighwayGameMarker* MakeMarker(HighwayGameMarker::Type type, float at, float offset = 0) {
    BoxCollider* box = MakeVolume("Marker", RoadPoint(at, offset), {14, 3, 2}, RoadYaw(at));
    auto* marker = box->gameObject->AddComponent<HighwayGameMarker>();
    marker->type = type;
    return marker;
  }
  // The car at waypoint i, facing along the road.
  GameObject* CarAt(float i) { return MakeCar(RoadPoint(i), RoadYaw(i)); }

  // Drives the car along the road from where it is to waypoint `to` (backwards when `to` is behind),
  // `step` units a frame, facing `forwards` or back; checks every frame that the unwrapped
  // progress never goes down.
  void DriveTo(float to, bool faceForwards = true, float step = 0.5f) {
    float from = at;
    const float dir = to >= from ? 1.f : -1.f;
    const float di = step / SPACING;
    int last = highway->currentWPNoMod;
    for (float i = from; dir * (to - i) > 0; i += dir * di) {
      const float here = dir > 0 ? std::min(i + di, to) : std::max(i - di, to);
      car->transform->SetPositionAndRotation(RoadPoint(here),
                                             math::Euler({0, RoadYaw(here) + (faceForwards ? 0 : 180), 0}));
      Engine::Current()->Tick(0.02f);  // the fixture's engine or a fresh world's
      EXPECT_GE(highway->currentWPNoMod, last);
      last = highway->currentWPNoMod;
      at = here;
    }
  }

  void Frames(int n) { Engine::Current()->RunFrames(n, 0.02f); }

  RecordingOutcome outcome;
  HighwayGameController* highway = nullptr;
  float at = 0;  // the car's waypoint position along the road
};

}  // namespace pv::test
