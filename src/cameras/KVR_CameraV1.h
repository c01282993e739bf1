#pragma once
// The earlier chase camera: the same modes, mounts and top view as KVR_CameraV2, but a chase view
// that follows only the car's yaw, a shake when the car hits something, a slow-motion key, and no
// orbit. Switching it off deactivates the whole rig and tells onCameraToggled.
#include "cameras/KVR_CameraRig.h"

namespace pv {

struct Collision;

class KVR_CameraV1 : public KVR_CameraRig {
 public:
  // Time scale while the vehicle package's slow-motion key is held.
  static constexpr float SLOW_MOTION_SCALE = 0.2f;
  // Impact speed along the contact normal (m/s) from which the camera shakes.
  static constexpr float SHAKE_THRESHOLD = 5.0f;

  float maximumTilt = 15;  // degrees of roll in bends
  // The rig's default differs from the later camera's.
  KVR_CameraV1();

  // Only records the vehicle: the next frame reads it and puts the rig behind it.
  void SetTarget(GameObject* vehicle) override;
  void ToggleCamera(bool status) override;
  // The car's collision report while enabled and in the chase view.
  void OnCarCollision(const Collision& collision);

  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void ChaseView() override;
  void Settle(float dt);
  // Puts the rig where the last chase frame wanted it, once.
  void PlaceChaseRig();

  float yaw = 0;           // degrees, the chase view's heading
  Vector3 pivotOffset{0};  // m, the shake's knock of the pivot
  Quaternion pivotTurn = math::Identity();
  float shakeIndex = 0;  // 0..10, decays 5 a second
  float timeScaleBeforeSlowMotion = 1;
  bool slowMotion = false;
  // The chase frame's placement, kept while nothing needs the rig in place.
  Vector3 chaseAt{0}, chaseLook{0};  // m, world
  float chaseTilt = 0;               // degrees of roll
  bool unplaced = false;
};

}  // namespace pv
