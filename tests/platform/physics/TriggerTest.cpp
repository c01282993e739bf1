// Trigger pairs: enter/stay/exit sequences, which pairs report at all, and what happens when a
// collider leaves the world.
#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"

namespace pv::test {
namespace {

using Strings = std::vector<std::string>;

class TriggerTest : public PhysicsFixture {};

// A 1 m sensor moved by its Transform through a 2 m static volume: inside while |x| < 1.5.
TEST_F(TriggerTest, KinematicSensorPassingAVolumeEntersStaysAndExits) {
  for (bool solidSensor : {false, true}) {
    SCOPED_TRACE(solidSensor ? "solid sensor" : "trigger sensor");
    Engine fresh;
    auto& w = fresh.AddModule<PhysicsWorld>();
    GameObject* volume = Make("Volume", {0, 0, 0});
    Box(volume, {2, 2, 2}, true);
    EventLog* volumeLog = Log(volume);
    GameObject* sensor = Make("Sensor", {-3.1f, 0, 0});
    Box(sensor, {1, 1, 1}, !solidSensor);
    Body(sensor, true);
    EventLog* sensorLog = Log(sensor);

    int enteredAt = -1, exitedAt = -1;
    for (int k = 1; k <= 26; ++k) {
      sensor->transform->SetPosition({-3.1f + 0.25f * k, 0, 0});
      fresh.Tick(0.02f);
      if (enteredAt < 0 && sensorLog->Count("Enter(Volume)")) enteredAt = k;
      if (exitedAt < 0 && sensorLog->Count("Exit(Volume)")) exitedAt = k;
    }
    EXPECT_EQ(enteredAt, 7);  // x = -1.35
    EXPECT_EQ(exitedAt, 19);  // x = 1.65
    EXPECT_EQ(sensorLog->Folded(), (Strings{"Enter(Volume)", "Stay(Volume) x11", "Exit(Volume)"}));
    EXPECT_EQ(volumeLog->Folded(), (Strings{"Enter(Sensor)", "Stay(Sensor) x11", "Exit(Sensor)"}));
    EXPECT_EQ(w.PairCount(), 0u);
  }
}

TEST_F(TriggerTest, DynamicBodyFallingIntoAVolumeEntersOnceAndStays) {
  Ground();
  GameObject* volume = Make("Volume", {0, 1, 0});
  Box(volume, {4, 2, 4}, true);
  EventLog* volumeLog = Log(volume);
  GameObject* box = Make("Box", {0, 4, 0});
  Box(box, {1, 1, 1});
  Body(box, false);
  EventLog* boxLog = Log(box);

  Steps(20);
  EXPECT_TRUE(boxLog->events.empty()) << "still above the volume";
  Steps(280);  // lands on the ground inside the volume, then sleeps
  EXPECT_EQ(boxLog->Count("Enter(Volume)"), 1);
  EXPECT_EQ(boxLog->Count("Exit(Volume)"), 0);
  EXPECT_EQ(boxLog->events.back(), "Stay(Volume)");
  EXPECT_EQ(volumeLog->Count("Enter(Box)"), 1);
  EXPECT_EQ(volumeLog->events.back(), "Stay(Box)");
  EXPECT_EQ(boxLog->Count("CEnter(Ground)"), 1);
}

// Which overlapping pairs report, and how.
TEST_F(TriggerTest, PairRules) {
  enum Kind { STATIC, KINEMATIC, DYNAMIC };
  struct Case {
    const char* name;
    Kind aKind;
    bool aTrigger;
    Kind bKind;
    bool bTrigger;
    const char* expected;  // first event heard by A, or "" for none
  };
  const Case cases[] = {
      {"static trigger / static solid", STATIC, true, STATIC, false, ""},
      {"static trigger / static trigger", STATIC, true, STATIC, true, ""},
      {"kinematic solid / static solid", KINEMATIC, false, STATIC, false, ""},
      {"kinematic solid / kinematic solid", KINEMATIC, false, KINEMATIC, false, ""},
      {"kinematic solid / static trigger", KINEMATIC, false, STATIC, true, "Enter(B)"},
      {"kinematic trigger / static solid", KINEMATIC, true, STATIC, false, "Enter(B)"},
      {"kinematic trigger / kinematic trigger", KINEMATIC, true, KINEMATIC, true, "Enter(B)"},
      {"dynamic trigger / static trigger", DYNAMIC, true, STATIC, true, "Enter(B)"},
      {"dynamic solid / static solid", DYNAMIC, false, STATIC, false, "CEnter(B)"},
      {"dynamic solid / kinematic solid", DYNAMIC, false, KINEMATIC, false, "CEnter(B)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine fresh;
    fresh.AddModule<PhysicsWorld>();
    auto make = [](const char* name, Kind kind, bool trigger, float x) {
      GameObject* o = Make(name, {x, 0, 0});
      Box(o, {1, 1, 1}, trigger);
      if (kind != STATIC) {
        Rigidbody* r = Body(o, kind == KINEMATIC);
        r->useGravity = false;
      }
      return Log(o);
    };
    EventLog* a = make("A", c.aKind, c.aTrigger, 0);
    EventLog* b = make("B", c.bKind, c.bTrigger, 0.5f);
    fresh.Tick(0.02f);
    if (*c.expected == 0) {
      EXPECT_TRUE(a->events.empty());
      EXPECT_TRUE(b->events.empty());
    } else {
      ASSERT_FALSE(a->events.empty());
      EXPECT_EQ(a->events.front(), c.expected);
      ASSERT_FALSE(b->events.empty());
      // B hears the same kind of event about A.
      const std::string expected = c.expected;
      EXPECT_EQ(b->events.front(), expected.substr(0, expected.find('(')) + "(A)");
    }
  }
}

// Sensors riding on a kinematic body against the ground plane: touching once any part of the
// shape reaches below the plane, whatever the pose; leaving as soon as it is lifted clear.
TEST_F(TriggerTest, SensorsTouchTheGroundPlaneOnlyBelowIt) {
  struct Case {
    const char* name;
    bool sphere;
    float height;  // of the shape's centre; box 1 m, sphere 0.5 m radius
    float tilt;    // degrees about the forward axis
    bool touches;
  };
  const Case cases[] = {
      {"box clear above", false, 0.55f, 0, false},  {"box dipping in", false, 0.45f, 0, true},
      {"tilted box corner", false, 0.6f, 45, true}, {"tilted box clear", false, 0.75f, 45, false},
      {"sphere clear", true, 0.55f, 0, false},      {"sphere dipping in", true, 0.45f, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine fresh;
    fresh.AddModule<PhysicsWorld>();
    GameObject* g = Make("Ground", {0, 0, 0});
    g->AddComponent<GroundCollider>();
    GameObject* sensor = Make("Sensor", {0, c.height, 0});
    sensor->transform->SetEulerAngles({0, 0, c.tilt});
    if (c.sphere) {
      auto* s = sensor->AddComponent<SphereCollider>();
      s->radius = 0.5f;
      s->isTrigger = true;
    } else {
      Box(sensor, {1, 1, 1}, true);
    }
    Body(sensor, true);
    EventLog* log = Log(sensor);
    fresh.RunFrames(2, 0.02f);
    EXPECT_EQ(log->Count("Enter(Ground)"), c.touches ? 1 : 0);
    sensor->transform->SetPosition({0, 2, 0});  // lifted clear
    fresh.RunFrames(2, 0.02f);
    EXPECT_EQ(log->Count("Exit(Ground)"), c.touches ? 1 : 0);
  }
}

// Stay is sent only to components that override it, and an override inherited from a base class
// counts as one.
struct StayCounter : Component {
  int stays = 0;
  void OnTriggerStay(Collider*) override { ++stays; }
};
struct InheritedStay : StayCounter {
  void Update() override {}
};

TEST_F(TriggerTest, StayReachesOverridesInheritedFromABase) {
  GameObject* volume = Make("Volume", {0, 0, 0});
  Box(volume, {2, 2, 2}, true);
  GameObject* sensor = Make("Sensor", {0, 0, 0});
  Box(sensor, {1, 1, 1}, true);
  Body(sensor, true);
  auto* direct = sensor->AddComponent<StayCounter>();
  auto* inherited = sensor->AddComponent<InheritedStay>();
  EventLog* log = Log(sensor);
  Steps(4);
  EXPECT_EQ(log->Folded(), (Strings{"Enter(Volume)", "Stay(Volume) x3"}));
  EXPECT_EQ(direct->stays, 3);
  EXPECT_EQ(inherited->stays, 3);
}

TEST_F(TriggerTest, CollidersOfChildObjectsReportToTheirBodysObject) {
  GameObject* volume = Make("Volume", {0, 0, 0});
  Box(volume, {2, 2, 2}, true);
  EventLog* volumeLog = Log(volume);
  GameObject* car = Make("Car", {5, 0, 0});
  Body(car, true);
  EventLog* carLog = Log(car);
  GameObject* bumper = GameObject::Create("Bumper", car->transform);
  bumper->transform->SetLocalPosition({-1, 0, 0});
  Box(bumper, {0.5f, 0.5f, 0.5f}, true);
  EventLog* bumperLog = Log(bumper);

  Steps(1);
  EXPECT_TRUE(carLog->events.empty());
  car->transform->SetPosition({2.0f, 0, 0});  // bumper at x = 1, inside; the car's origin is not
  Steps(1);
  EXPECT_EQ(carLog->events, Strings{"Enter(Volume)"});
  EXPECT_EQ(bumperLog->events, Strings{"Enter(Volume)"});
  EXPECT_EQ(volumeLog->events, Strings{"Enter(Bumper)"});
  EXPECT_EQ(bumper->GetComponent<BoxCollider>()->AttachedRigidbody(), car->GetComponent<Rigidbody>());
}

// A collider that leaves the world ends its pairs at once with an Exit to whoever is still live.
TEST_F(TriggerTest, LeavingTheWorldSendsExitAtOnce) {
  enum How { DISABLE_COLLIDER, DEACTIVATE_OBJECT, DESTROY_OBJECT, DISABLE_BODY };
  struct Case {
    const char* name;
    How how;
    bool sensorHearsExit;
  };
  const Case cases[] = {
      {"collider disabled", DISABLE_COLLIDER, true},
      {"object deactivated", DEACTIVATE_OBJECT, false},
      {"object destroyed", DESTROY_OBJECT, false},
      // The sensor becomes a static trigger, which cannot pair with the static volume.
      {"rigid body disabled", DISABLE_BODY, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine fresh;
    auto& w = fresh.AddModule<PhysicsWorld>();
    GameObject* volume = Make("Volume", {0, 0, 0});
    Box(volume, {2, 2, 2}, true);
    EventLog* volumeLog = Log(volume);
    GameObject* sensor = Make("Sensor", {0, 0, 0});
    BoxCollider* sensorBox = Box(sensor, {1, 1, 1}, true);
    Rigidbody* sensorBody = Body(sensor, true);
    EventLog* sensorLog = Log(sensor);
    fresh.RunFrames(3, 0.02f);
    ASSERT_EQ(volumeLog->Folded(), (Strings{"Enter(Sensor)", "Stay(Sensor) x2"}));
    volumeLog->events.clear();
    sensorLog->events.clear();

    switch (c.how) {
      case DISABLE_COLLIDER:
        sensorBox->SetEnabled(false);
        break;
      case DEACTIVATE_OBJECT:
        sensor->SetActive(false);
        break;
      case DESTROY_OBJECT:
        GameObject::Destroy(sensor);
        break;
      case DISABLE_BODY:
        sensorBody->SetEnabled(false);
        break;
    }
    if (c.how == DESTROY_OBJECT) {
      EXPECT_TRUE(volumeLog->events.empty()) << "destruction waits for the end of the frame";
      fresh.Tick(0.02f);
      EXPECT_EQ(volumeLog->events, (Strings{"Stay(Sensor)", "Exit(Sensor)"}));
    } else {
      EXPECT_EQ(volumeLog->events, Strings{"Exit(Sensor)"});
      EXPECT_EQ(sensorLog->events, c.sensorHearsExit ? Strings{"Exit(Volume)"} : Strings{});
    }
    volumeLog->events.clear();
    fresh.RunFrames(3, 0.02f);
    EXPECT_TRUE(volumeLog->events.empty());
    EXPECT_EQ(w.PairCount(), 0u);

    if (c.how == DISABLE_COLLIDER) {
      sensorBox->SetEnabled(true);
      fresh.Tick(0.02f);
      EXPECT_EQ(volumeLog->events, Strings{"Enter(Sensor)"});
    }
  }
}

// A callback that disables a collider mid-dispatch: no event for it after its Exit.
class DisableOnEnter : public Component {
 public:
  Collider* target = nullptr;
  void OnTriggerEnter(Collider*) override {
    if (target) target->SetEnabled(false);
  }
};

TEST_F(TriggerTest, CollidersDisabledByACallbackHearNothingMore) {
  GameObject* volume = Make("Volume", {0, 0, 0});
  Box(volume, {4, 2, 2}, true);
  EventLog* volumeLog = Log(volume);
  GameObject* first = Make("First", {-1, 0, 0});
  Box(first, {1, 1, 1}, true);
  Body(first, true);
  GameObject* second = Make("Second", {1, 0, 0});
  BoxCollider* secondBox = Box(second, {1, 1, 1}, true);
  Body(second, true);
  first->AddComponent<DisableOnEnter>()->target = secondBox;

  Steps(3);
  // Whatever order the pairs go in, Second never gets an Enter without a matching Exit, and
  // nothing after its Exit.
  const int enters = volumeLog->Count("Enter(Second)");
  EXPECT_EQ(volumeLog->Count("Exit(Second)"), enters);
  EXPECT_EQ(volumeLog->Count("Stay(Second)"), 0);
  EXPECT_EQ(volumeLog->Count("Stay(First)"), 2);
}

TEST_F(TriggerTest, IgnoredLayerPairsNeitherReportNorCollide) {
  GameObject* volume = Make("Volume", {0, 0, 0});
  volume->layer = 9;
  Box(volume, {2, 2, 2}, true);
  GameObject* sensor = Make("Sensor", {0, 0, 0});
  sensor->layer = 8;
  Box(sensor, {1, 1, 1}, true);
  Body(sensor, true);
  EventLog* log = Log(sensor);

  Steps(2);
  EXPECT_EQ(log->Folded(), (Strings{"Enter(Volume)", "Stay(Volume)"}));
  log->events.clear();
  Physics::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  Steps(2);
  EXPECT_EQ(log->events, Strings{"Exit(Volume)"});
  log->events.clear();
  Physics::IgnoreLayerCollision(9, 8, false);
  Steps(1);
  EXPECT_EQ(log->events, Strings{"Enter(Volume)"});
}

}  // namespace
}  // namespace pv::test
