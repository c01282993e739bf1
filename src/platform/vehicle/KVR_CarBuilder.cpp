/*
 * Assembles a complete car under the given root by adding components and child objects in code.
 * The root receives the physics parts and the controller, while the visible shell, wheel anchors
 * and camera mounts become children placed in the root's frame. The controller is handed the
 * anchor and mount transforms as they are created.
 */
#include "platform/vehicle/KVR_CarBuilder.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/vehicle/KVR_CameraConfig.h"
#include "platform/vehicle/KVR_CarController.h"
#include "platform/vehicle/KVR_HoodCamera.h"
#include "platform/vehicle/KVR_Settings.h"
#include "platform/vehicle/KVR_WheelCamera.h"
#include "platform/vehicle/VehicleBody.h"

namespace pv {

KVR_CarController* KVR_CarBuilder::BuildDefaultCar(GameObject& root, Color paint) {
  // A negative index leaves the root on the layer it already had.
  if (int layer = Layers::NameToLayer(KVR_Settings::Instance().vehicleLayer); layer >= 0) root.layer = layer;
  auto* body = root.AddComponent<Rigidbody>();
  body->mass = 1200;
  body->centerOfMass = Vector3(0, 0.55f, 0);
  body->angularDrag = 0.05f;
  auto* box = root.AddComponent<BoxCollider>();
  box->size = Vector3(1.7f, 1.0f, 4.1f);
  // The box spans 0.45 to 1.45 m in height (0.95 plus or minus 0.5), so its underside stays clear
  // of flat ground and the wheels carry the car.
  box->center = Vector3(0, 0.95f, 0);
  root.AddComponent<KVR_CameraConfig>();

  GameObject* shell = GameObject::Create("Body", root.transform);
  auto* look = shell->AddComponent<MeshRenderer>();
  look->mesh = "CarBody0";
  look->color = paint;
  shell->AddComponent<VehicleBody>();

  auto anchor = [&](const char* name, Vector3 at) {
    GameObject* a = GameObject::Create(name, root.transform);
    a->transform->SetLocalPosition(at);
    GameObject* stock = GameObject::Create("Stock", a->transform);
    // The 0.64 diameter is twice the anchors' height of 0.32, so the tyre just touches the ground;
    // it also matches the controller's default wheelRadius.
    stock->transform->SetLocalScale(Vector3(0.2f, 0.64f, 0.64f));
    stock->AddComponent<MeshRenderer>()->mesh = "Wheel";
    return a->transform;
  };
  auto* car = root.AddComponent<KVR_CarController>();
  car->frontLeftWheel = anchor("WheelFL", Vector3(-0.78f, 0.32f, 1.3f));
  car->frontRightWheel = anchor("WheelFR", Vector3(0.78f, 0.32f, 1.3f));
  car->backLeftWheel = anchor("WheelBL", Vector3(-0.78f, 0.32f, -1.3f));
  car->backRightWheel = anchor("WheelBR", Vector3(0.78f, 0.32f, -1.3f));

  GameObject* hood = GameObject::Create("HoodCamera", root.transform);
  hood->transform->SetLocalPosition(Vector3(0, 1.25f, 0.4f));
  hood->AddComponent<KVR_HoodCamera>();
  car->hoodCameraMount = hood->transform;
  GameObject* wheelCam = GameObject::Create("WheelCamera", root.transform);
  wheelCam->transform->SetLocalPosition(Vector3(1.05f, 0.45f, 0.2f));
  wheelCam->AddComponent<KVR_WheelCamera>();
  car->wheelCameraMount = wheelCam->transform;
  return car;
}

}  // namespace pv
