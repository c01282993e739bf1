/*
 * Swaps a car's wheels and repaints its body parts. Stock wheels are hidden rather than deleted: a
 * change removes earlier custom wheels from each anchor, deactivates what remains and hangs a
 * marked copy of the model there, and a reset removes the copies and shows the rest again. The
 * KVR_CustomWheel component is what tells the two kinds apart.
 */
#include "platform/vehicle/KVR_Customization.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/vehicle/KVR_CarController.h"

namespace pv {
namespace {

// Custom wheels are taken off at once (not only at the end of the frame), so a second change in
// the same frame finds just the stock wheels.
void RemoveCustom(Transform* anchor) {
  // Runs backwards because detaching a child shortens the list; counting up would skip the one
  // that slides into its place.
  for (int i = anchor->ChildCount() - 1; i >= 0; --i) {
    GameObject* child = anchor->GetChild(i)->gameObject;
    if (!child->GetComponent<KVR_CustomWheel>()) continue;
    child->SetActive(false);
    child->transform->SetParent(nullptr, false);
    GameObject::Destroy(child);
  }
}

void ShowStock(Transform* anchor, bool show) {
  for (int i = 0; i < anchor->ChildCount(); ++i) {
    GameObject* child = anchor->GetChild(i)->gameObject;
    if (!child->GetComponent<KVR_CustomWheel>()) child->SetActive(show);
  }
}

}  // namespace

std::vector<Transform*> KVR_Customization::WheelAnchors(GameObject* car) {
  if (!car) return {};
  // The search starts at the car itself.
  if (auto* c = car->GetComponentInChildren<KVR_CarController>(true)) return c->Wheels();
  return {};
}

bool KVR_Customization::ChangeWheels(GameObject* car, const GameObject* wheelModel, float wheelScale) {
  return ChangeWheels(WheelAnchors(car), wheelModel, wheelScale);
}

bool KVR_Customization::ChangeWheels(const std::vector<Transform*>& anchors, const GameObject* wheelModel,
                                     float wheelScale) {
  if (!wheelModel || anchors.empty()) return false;
  for (Transform* anchor : anchors) {
    if (!anchor) continue;
    RemoveCustom(anchor);
    ShowStock(anchor, false);
    GameObject* wheel = Instantiate(wheelModel, anchor);
    wheel->SetActive(true);
    wheel->transform->SetLocalPosition(Vector3(0));
    wheel->transform->SetLocalRotation(math::Identity());
    float s = wheelScale;
    // Right-hand anchors have a positive local x and get a mirrored model: scale 1.1 at x 0.78
    // gives (-1.1, 1.1, 1.1), while at -0.78 it stays 1.1 on all axes.
    bool right = anchor->LocalPosition().x > 0;
    wheel->transform->SetLocalScale(Vector3(right ? -s : s, s, s));
    // Without this marker the next RemoveCustom would leave the wheel on and ShowStock would treat
    // it as stock.
    wheel->AddComponent<KVR_CustomWheel>();
  }
  return true;
}

void KVR_Customization::ResetWheels(GameObject* car) {
  ResetWheels(WheelAnchors(car));
}

void KVR_Customization::ResetWheels(const std::vector<Transform*>& anchors) {
  for (Transform* anchor : anchors) {
    if (!anchor) continue;
    // On a car without custom wheels nothing is removed and the stock wheels are simply activated.
    RemoveCustom(anchor);
    ShowStock(anchor, true);
  }
}

void KVR_Customization::ChangeColor(GameObject* car, const VehiclePaint& paint) {
  if (!car) return;
  for (VehicleBody* b : car->GetComponentsInChildren<VehicleBody>(true)) b->SetChangableColor(paint);
}

void KVR_Customization::ResetColor(GameObject* car) {
  if (!car) return;
  for (VehicleBody* b : car->GetComponentsInChildren<VehicleBody>(true)) b->ResetAll();
}

}  // namespace pv
