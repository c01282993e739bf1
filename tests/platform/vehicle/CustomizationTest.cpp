// Car templates from JSON, and the garage operations on wheels and paint.
#include <filesystem>

#include "CarFixture.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/Resources.h"
#include "platform/vehicle/KVR_ChangableWheels.h"
#include "platform/vehicle/KVR_Customization.h"
#include "platform/vehicle/KVR_HoodCamera.h"
#include "platform/vehicle/VehicleBody.h"

namespace pv::test {
namespace {

const std::filesystem::path ASSETS = VEHICLE_TEST_ASSETS;

class Garage : public CarFixture {
 protected:
  // Dropping the wheel list makes each test load it afresh; otherwise a list read from the test
  // assets could be handed to a test that expects the built-in one. The render components are
  // registered here because CarWorld registers only those for physics and vehicles.
  void SetUp() override {
    CarFixture::SetUp();
    RegisterRenderComponents();
    KVR_ChangableWheels::Unload();
  }
  void UseTestAssets() { engine.GetAssets().AddRootFront(ASSETS); }
  // Puts a copy of the template at x = 5, beside the fixture's own car at the origin. Returns null
  // when the template cannot be loaded, so callers assert on it first.
  GameObject* SpawnTemplateCar() {
    UseTestAssets();
    GameObject* t = Resources::Get().Load("Vehicles/testcar");
    return t ? Instantiate(t, Vector3(5, 0, 0), math::Identity()) : nullptr;
  }
  // Adds 1 for each direct child that is a custom wheel and active. A replaced wheel that is still
  // attached but switched off does not count.
  static int Custom(Transform* anchor) {
    int n = 0;
    for (int i = 0; i < anchor->ChildCount(); ++i)
      n += anchor->GetChild(i)->gameObject->GetComponent<KVR_CustomWheel>() &&
           anchor->GetChild(i)->gameObject->ActiveSelf();
    return n;
  }
};

TEST_F(Garage, ATemplateCarFromJsonDrivesWhenStarted) {
  // Created before the template is loaded, so that errors while reading it count in the check at
  // the end.
  LogCapture log;
  GameObject* copy = SpawnTemplateCar();
  ASSERT_NE(copy, nullptr);
  auto* c = copy->GetComponent<KVR_CarController>();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->canControl);
  EXPECT_TRUE(c->rearWheelDrive);
  EXPECT_EQ(c->gearRatios.size(), 4u);
  EXPECT_EQ(c->frontLeftWheel->gameObject->name, "WheelFL");
  EXPECT_EQ(c->frontLeftWheel->Root(), copy->transform) << "references point into the copy";
  EXPECT_NE(c->HoodCamera(), nullptr);
  DirectCarInput in;
  c->SetInputSource(&in);
  // Full throttle from a connected source must do nothing yet: the copy arrives without control
  // and with its engine off.
  in.value.throttle = 1;
  Steps(100);
  EXPECT_LT(c->speed, 0.5f) << "not started yet";
  c->StartEngine();
  c->canControl = true;
  Steps(150);
  EXPECT_GT(c->speed, 20.0f);
  // The copy was placed at x = 5 and gets no steering, so it must still be there after driving
  // off.
  EXPECT_NEAR(copy->transform->Position().x, 5.0f, 0.1f);
  EXPECT_EQ(log.Count(Log::Level::ERROR), 0);
}

TEST_F(Garage, PaintGoesToEveryBodyAndResetRestoresTheFactoryPaint) {
  GameObject* copy = SpawnTemplateCar();
  ASSERT_NE(copy, nullptr);
  auto bodies = copy->GetComponentsInChildren<VehicleBody>(true);
  ASSERT_EQ(bodies.size(), 2u);
  // The paint the template car comes with, which the reset has to bring back.
  const Color factory(0.1f, 0.3f, 0.8f);
  VehiclePaint red{Color(0.9f, 0.1f, 0.1f), "checker"};
  KVR_Customization::ChangeColor(copy, red);
  for (VehicleBody* b : bodies) {
    EXPECT_EQ(b->color, red.color);
    EXPECT_EQ(b->gameObject->GetComponent<MeshRenderer>()->color, red.color);
    EXPECT_EQ(b->gameObject->GetComponent<MeshRenderer>()->texture, "checker");
  }
  // A second colour on top of the red one: the reset must go back to the factory paint and not
  // just to the paint before the last change.
  KVR_Customization::ChangeColor(copy, {Color(0, 1, 0), ""});
  KVR_Customization::ResetColor(copy);
  for (VehicleBody* b : bodies) {
    EXPECT_EQ(b->gameObject->GetComponent<MeshRenderer>()->color, factory);
    EXPECT_EQ(b->texture, "");
  }
}

TEST_F(Garage, ChangingWheelsSwapsStockForMirroredModelsAndResetBringsThemBack) {
  auto& list = KVR_ChangableWheels::Instance();
  ASSERT_EQ(list.Count(), KVR_ChangableWheels::BUILT_IN_COUNT) << "no wheel asset: the built-in list";
  // Two changes in a row with different models and scales. The 8 spokes and the size of 1.1
  // expected below belong to the second one, so anything left of the first shows.
  ASSERT_TRUE(KVR_Customization::ChangeWheels(root, list.Get(2), 1.2f));
  ASSERT_TRUE(KVR_Customization::ChangeWheels(root, list.Get(3), 1.1f))
      << "a second change replaces the first";
  for (Transform* a : car->Wheels()) {
    SCOPED_TRACE(a->gameObject->name);
    EXPECT_EQ(Custom(a), 1);
    // The stock wheel is switched off, not removed, which is what lets the reset show it again.
    EXPECT_FALSE(a->Find("Stock")->gameObject->ActiveSelf());
    GameObject* w = nullptr;
    for (int i = 0; i < a->ChildCount(); ++i)
      if (a->GetChild(i)->gameObject->ActiveSelf()) w = a->GetChild(i)->gameObject;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetComponent<KVR_WheelModel>()->spokes, 8);
    // Anchors with x > 0 get the model mirrored by a negative x scale: -1.1 there, 1.1 on the
    // other side, with y and z the same on both.
    float sx = a->LocalPosition().x > 0 ? -1.1f : 1.1f;
    EXPECT_EQ(w->transform->LocalScale(), Vector3(sx, 1.1f, 1.1f));
    EXPECT_EQ(w->transform->LocalPosition(), Vector3(0));
  }
  EXPECT_FALSE(KVR_Customization::ChangeWheels(root, list.Get(99), 1)) << "outside the list";
  KVR_Customization::ResetWheels(root);
  // One step before counting gives a removal that is put off to the end of the frame time to
  // happen.
  Steps(1);
  for (Transform* a : car->Wheels()) {
    EXPECT_EQ(Custom(a), 0);
    EXPECT_TRUE(a->Find("Stock")->gameObject->ActiveSelf());
  }
  // The wheels still turn with the car after all that.
  Drive();
  input.value.throttle = 0.5f;
  Steps(100);
  EXPECT_GT(car->speed, 10.0f);
}

TEST_F(Garage, TheWheelListComesFromItsAssetWhenThereIsOne) {
  // Must come before the first Instance() call, which settles whether the list is read from the
  // asset or built in.
  UseTestAssets();
  auto& list = KVR_ChangableWheels::Instance();
  // The asset replaces the built-in wheels; it does not add to them.
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Get(0)->GetComponent<KVR_WheelModel>()->spokes, 7);
  EXPECT_EQ(list.Get(1)->name, "Steel");
  EXPECT_EQ(list.Get(-1), nullptr);
  // A model that is a child of the list's template fits like any other.
  ASSERT_TRUE(KVR_Customization::ChangeWheels(root, list.Get(1), 1.0f));
  for (Transform* a : car->Wheels()) {
    EXPECT_EQ(Custom(a), 1);
    // Looks at the parents as well as the model itself, since a model switched on under an
    // inactive parent would still not show.
    EXPECT_TRUE(a->gameObject->GetComponentInChildren<KVR_WheelModel>()->gameObject->ActiveInHierarchy());
  }
}

TEST_F(Garage, HoodMountSteadiesBackToItsPose) {
  KVR_HoodCamera* hood = car->HoodCamera();
  ASSERT_NE(hood, nullptr);
  Vector3 rest = hood->transform->LocalPosition();
  // Moves the mount off its pose in both position and rotation. FixShake has to restore both
  // exactly and at once, with no step run in between.
  hood->transform->SetLocalPosition(rest + Vector3(0.3f, -0.2f, 0));
  hood->transform->SetLocalEulerAngles(Vector3(10, 5, 0));
  hood->FixShake();
  EXPECT_EQ(hood->transform->LocalPosition(), rest);
  EXPECT_EQ(hood->transform->LocalRotation(), math::Identity());
}

}  // namespace
}  // namespace pv::test
