#pragma once
// A small world for the rule detectors: a physics world, a score that keeps every event pending
// (so a test sees exactly what a rule pushed), trigger volumes, and a kinematic box as the car
// with a settable speed and steering input.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/PlayerData.h"
#include "core/PlayerSelection.h"
#include "core/Prefs.h"
#include "localization/Localizator.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "rules/DrivenVehicle.h"
#include "rules/Score.h"

namespace pv::test {

class FakeCar : public Component, public DrivenVehicle {
 public:
  float speed = 0;
  float steering = 0;
  float CurrentSpeedKmh() const override { return speed; }
  float SteeringInput() const override { return steering; }
};

class RulesFixture : public ::testing::Test {
 protected:
  RulesFixture() {
    Prefs::SetBackend(nullptr);
    PlayerSelection::Reset();
    PlayerData::Reset();
    Localizator::Reset();
    engine.AddModule<PhysicsWorld>();
  }

  void SetMode(PlayerSelection::GameMode mode) { PlayerSelection::Instance().gameMode = mode; }

  // A score that does not consume, so `Pushed()` lists what the rules produced.
  Score* MakeScore(bool consuming = false) {
    score = GameObject::Create("Score")->AddComponent<Score>();
    score->SetEnabled(consuming);
    return score;
  }

  // One case of a table in a world of its own: a fresh engine (current while it lives) with
  // physics, and a new non-consuming score.
  std::unique_ptr<Engine> FreshWorld() {
    auto fresh = std::make_unique<Engine>();
    fresh->AddModule<PhysicsWorld>();
    MakeScore();
    return fresh;
  }

  // Pending events in the order they were pushed.
  std::vector<Score::Event> Pushed() const {
    std::vector<Score::Event> out;
    auto copy = score->events;
    while (!copy.empty()) {
      out.insert(out.begin(), copy.top());
      copy.pop();
    }
    return out;
  }
  std::vector<int> PushedPoints() const {
    std::vector<int> out;
    for (const auto& e : Pushed()) out.push_back(e.xp);
    return out;
  }

  // A static trigger box of `size` at `position`, turned by `yaw` degrees.
  BoxCollider* MakeVolume(const std::string& name, const Vector3& position, const Vector3& size,
                          float yaw = 0) {
    GameObject* o = GameObject::Create(name);
    o->transform->SetPosition(position);
    o->transform->SetEulerAngles({0, yaw, 0});
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return box;
  }

  // A kinematic box car, 2 x 1.4 x 4, whose centre is the detectors' position.
  GameObject* MakeCar(const Vector3& position, float yaw = 0) {
    car = GameObject::Create("Car");
    car->tag = "Player";
    car->layer = Layers::NameToLayer("Player");
    car->transform->SetPosition(position);
    car->transform->SetEulerAngles({0, yaw, 0});
    auto* body = car->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    car->AddComponent<BoxCollider>()->size = {2, 1.4f, 4};
    fake = car->AddComponent<FakeCar>();
    return car;
  }

  // Moves the car in straight steps of `stepLength` per frame through the points.
  void DriveThrough(std::initializer_list<Vector3> points, float stepLength = 0.25f) {
    for (const Vector3& target : points) {
      for (;;) {
        Vector3 p = car->transform->Position();
        Vector3 d = target - p;
        float len = glm::length(d);
        if (len < 1e-4f) break;
        car->transform->SetPosition(len <= stepLength ? target : p + d / len * stepLength);
        engine.Tick(0.02f);
      }
    }
  }
  void Frames(int n) { engine.RunFrames(n, 0.02f); }

  static std::string RuleText(LANG::Key key) { return Localizator::Instance().GetString(key); }

  Engine engine;
  Score* score = nullptr;
  GameObject* car = nullptr;
  FakeCar* fake = nullptr;
};

}  // namespace pv::test
