/*
 * Gives each physics test an engine of its own, since gtest builds a new fixture object for each
 * test. A test places objects with the static helpers, advances time through Steps, then compares
 * the strings an EventLog gathered in the order its callbacks ran. Collision callbacks fill two
 * lists, the strings and the Collision values, while trigger callbacks fill only the strings.
 */
#pragma once
// A fresh engine with a physics world, shape helpers, and a component that logs the physics
// events its object hears as "Enter(other)", "Stay(other)", "Exit(other)" (triggers) and
// "CEnter(other)", ... (collisions).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"

namespace pv::test {

class EventLog : public Component {
 public:
  std::vector<std::string> events;
  std::vector<Collision> collisions;  // copies of what collision callbacks received

  void OnTriggerEnter(Collider* other) override { Add("Enter", other); }
  void OnTriggerStay(Collider* other) override { Add("Stay", other); }
  void OnTriggerExit(Collider* other) override { Add("Exit", other); }
  void OnCollisionEnter(const Collision& c) override { AddCollision("CEnter", c); }
  void OnCollisionStay(const Collision& c) override { AddCollision("CStay", c); }
  void OnCollisionExit(const Collision& c) override { AddCollision("CExit", c); }

  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }
  // The log with runs of the same event folded into "event xN".
  std::vector<std::string> Folded() const {
    std::vector<std::string> out;
    int run = 0;
    for (size_t i = 0; i < events.size(); ++i) {
      ++run;
      // A run ends at the last entry or where the next one differs; the size test comes first so
      // that events[i + 1] is not read past the end. Stay(A), Stay(A), Exit(A) folds to "Stay(A)
      // x2", "Exit(A)".
      if (i + 1 == events.size() || events[i + 1] != events[i]) {
        out.push_back(run == 1 ? events[i] : events[i] + " x" + std::to_string(run));
        run = 0;
      }
    }
    return out;
  }

 private:
  void Add(const char* what, Collider* other) {
    events.push_back(std::string(what) + "(" + other->gameObject->name + ")");
  }
  void AddCollision(const char* what, const Collision& c) {
    Add(what, c.collider);
    // An index here matches the one in events only while no trigger event has been logged, since
    // triggers add no entry.
    collisions.push_back(c);
  }
};

class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() : world(engine.AddModule<PhysicsWorld>()) {}

  static GameObject* Make(const std::string& name, const Vector3& position) {
    GameObject* o = GameObject::Create(name);
    o->transform->SetPosition(position);
    return o;
  }
  // The size is the full edge length: {2, 2, 2} reaches 1 to either side of the centre.
  static BoxCollider* Box(GameObject* o, const Vector3& size, bool trigger = false) {
    auto* b = o->AddComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return b;
  }
  static Rigidbody* Body(GameObject* o, bool kinematic, float mass = 1) {
    auto* r = o->AddComponent<Rigidbody>();
    r->isKinematic = kinematic;
    r->mass = mass;
    return r;
  }
  static EventLog* Log(GameObject* o) { return o->AddComponent<EventLog>(); }
  GameObject* Ground() {
    GameObject* g = Make("Ground", {0, 0, 0});
    g->AddComponent<GroundCollider>();
    return g;
  }
  void Steps(int n) { engine.RunFrames(n, 0.02f); }

  // Must stay declared before world: members are initialised in declaration order, and world's
  // initialiser calls AddModule on this engine.
  Engine engine;
  PhysicsWorld& world;
};

}  // namespace pv::test
