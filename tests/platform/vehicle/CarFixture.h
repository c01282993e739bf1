#pragma once
// A fresh engine with the physics world, a flat ground and the default car on it.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/vehicle/CarInput.h"
#include "platform/vehicle/KVR_CarBuilder.h"
#include "platform/vehicle/KVR_CarController.h"
#include "platform/vehicle/KVR_Settings.h"
#include "platform/vehicle/VehicleComponents.h"

namespace pv::test {

// The world on its own, for tests that need several fresh ones in one case.
struct CarWorld {
  // The car is built standing at `spawnAt`.
  explicit CarWorld(Vector3 spawnAt = Vector3(0)) {
    KVR_Settings::Reset();
    RegisterPhysicsComponents();
    RegisterVehicleComponents();
    engine.AddModule<PhysicsWorld>();
    GameObject::Create("Ground")->AddComponent<GroundCollider>();
    root = GameObject::Create("Car");
    root->transform->SetPosition(spawnAt);
    car = KVR_CarBuilder::BuildDefaultCar(*root);
  }
  // Starts the engine, allows control and drives from `source`.
  void DriveFrom(CarInputSource& source) {
    car->StartEngine();
    car->canControl = true;
    car->SetInputSource(&source);
  }

  Engine engine;
  GameObject* root = nullptr;
  KVR_CarController* car = nullptr;
};

class CarFixture : public ::testing::Test, public CarWorld {
 protected:
  // Drives from `input`.
  void Drive() { DriveFrom(input); }
  void Steps(int n) { engine.RunFrames(n, Time::FIXED_DELTA_TIME); }
  Vector3 Position() const { return root->transform->Position(); }
  float Heading() const {
    Vector3 f = root->transform->Forward();
    return std::atan2(f.x, f.z) * math::RAD2DEG;
  }

  DirectCarInput input;
};

}  // namespace pv::test
