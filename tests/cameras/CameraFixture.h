#pragma once
// A parked car (the standard car on flat ground, its body kinematic and its controller off, so it
// stands exactly where it is put and reports the speed and direction a test sets) and a chase rig:
// the rig's object, its pivot, and the camera with its listener.
#include <gtest/gtest.h>

#include "../platform/engine/FrameViewer.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/vehicle/KVR_CarBuilder.h"
#include "platform/vehicle/KVR_CarController.h"
#include "platform/vehicle/KVR_Settings.h"

namespace pv::test {

// Angle between two rotations, degrees.
inline float AngleBetween(const Quaternion& a, const Quaternion& b) {
  float d = std::min(1.0f, std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return 2 * std::acos(d) * math::RAD2DEG;
}

struct ParkedCarWorld {
  // `drawn`: a FrameViewer draws the frames.
  explicit ParkedCarWorld(Vector3 at = Vector3(3, 0, -2), float yaw = 90, bool drawn = true) {
    KVR_Settings::Reset();
    if (drawn) engine.AddModule<FrameViewer>();
    engine.AddModule<PhysicsWorld>();
    engine.AddModule<InputModule>();
    GameObject::Create("Ground")->AddComponent<GroundCollider>();
    car = GameObject::Create("Car");
    car->transform->SetPositionAndRotation(at, math::Euler(0, yaw, 0));
    controller = KVR_CarBuilder::BuildDefaultCar(*car);
    controller->SetEnabled(false);
    car->GetComponent<Rigidbody>()->isKinematic = true;
  }

  // A rig carrying the camera component T.
  template <class T>
  T* MakeRig() {
    rig = GameObject::Create("ChaseCamera");
    pivot = GameObject::Create("Pivot", rig->transform);
    GameObject* eyeObject = GameObject::Create("Camera", pivot->transform);
    eye = eyeObject->AddComponent<Camera>();
    ears = eyeObject->AddComponent<AudioListener>();
    return rig->AddComponent<T>();
  }

  void Frames(int n) { engine.RunFrames(n, Time::FIXED_DELTA_TIME); }
  Vector3 CarPoint(Vector3 local) const { return car->transform->TransformPoint(local); }

  Engine engine;
  GameObject* car = nullptr;
  KVR_CarController* controller = nullptr;
  GameObject* rig = nullptr;
  GameObject* pivot = nullptr;
  Camera* eye = nullptr;
  AudioListener* ears = nullptr;
};

}  // namespace pv::test
