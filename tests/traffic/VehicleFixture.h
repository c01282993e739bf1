#pragma once
// Traffic vehicles from the shipped templates on paths built in the test, with physics, and the
// things they react to: light volumes, stop lines, blockers, the player's car, walkers.
#include <string>

#include "TrafficFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Resources.h"
#include "rules/StopController.h"
#include "traffic/SemaphoreController.h"
#include "traffic/TrafficComponents.h"
#include "traffic/TrafficVehicleController.h"

namespace pv::test {

class VehicleFixture : public TrafficFixture {
 public:
  VehicleFixture() { Prepare(engine); }
  static void Prepare(Engine& e) {
    e.AddModule<PhysicsWorld>();
    e.GetAssets().AddRootBack(PAVOLETTE_ASSET_DIR);
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterTrafficComponents();
  }

  // A copy of a template with a follower on `path`, started at once.
  static GameObject* Spawn(const std::string& templ, PathController* path, int startPoint, float speed = 7,
                           Transform* parent = nullptr) {
    GameObject* t = Resources::Get().Load(templ);
    EXPECT_NE(t, nullptr) << templ;
    if (!t) return nullptr;
    GameObject* o = Instantiate(t, parent);
    auto* f = o->AddComponent<PathFollower>();
    f->path = path;
    f->startPoint = startPoint;
    f->ChangeSpeed(speed);
    f->rotationSpeed = 4;
    f->StartMove();
    return o;
  }
  static TrafficVehicleController* Controller(GameObject* o) {
    return o->GetComponent<TrafficVehicleController>();
  }
  static PathFollower* Follower(GameObject* o) { return o->GetComponent<PathFollower>(); }

  // A signalled crossing whose gates the test sets by hand (its own cycle never starts).
  SemaphoreController* FixedCrossing(const Vector3& at, const Vector3& size) {
    GameObject* o = GameObject::Create("Crossing");
    o->tag = SemaphoreController::TAG;
    o->transform->SetPosition(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    auto* lights = o->AddComponent<SemaphoreController>();
    lights->SetEnabled(false);
    return lights;
  }
  // A stop-line volume; its +z side is the approach that stops.
  GameObject* StopLine(const Vector3& at, float yaw) {
    GameObject* o = GameObject::Create("Stop");
    o->transform->SetPosition(at);
    o->transform->SetEulerAngles({0, yaw, 0});
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {6, 3, 6};
    box->isTrigger = true;
    o->AddComponent<StopController>();
    return o;
  }
  // A standing thing with a tag and a box, on a layer.
  GameObject* Thing(const std::string& tag, const Vector3& at, bool trigger = false,
                    const char* layer = "Default") {
    GameObject* o = GameObject::Create(tag);
    o->tag = tag;
    o->layer = Layers::NameToLayer(layer);
    o->transform->SetPosition(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {1.8f, 1.5f, 4};
    box->center = {0, 0.75f, 0};
    box->isTrigger = trigger;
    return o;
  }
};

}  // namespace pv::test
