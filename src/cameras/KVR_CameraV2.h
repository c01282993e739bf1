#pragma once
// The full chase camera: six view modes (behind the car, hood, wheel, fixed scene camera,
// cinematic scene camera, top-down) cycled by ChangeCamera, a drag-to-orbit, a field of view that
// widens with speed, a roll of the view in bends and a pull-in in front of obstacles.
//
// The chase view rides TPSDistance behind and TPSHeight above the car along its heading (turned
// round while reversing), looking TPSPitchAngle down; during the first second of game time it
// snaps to the heading instead of easing. Occlusion puts it 0.2 m in front of whatever solid
// collider (not the car's own) lies between car and camera.
#include "cameras/KVR_CameraRig.h"
#include "platform/ui/UIEvent.h"

namespace pv {

class KVR_CameraV2 : public KVR_CameraRig {
 public:
  // Driving faster than this (km/h) for ORBIT_RESET_TIME seconds brings an orbited view back.
  static constexpr float ORBIT_RESET_SPEED = 10.0f;
  static constexpr float ORBIT_RESET_TIME = 2.0f;

  // Raised with the camera's object each time a KVR_CameraV2 becomes enabled.
  static UIEvent<GameObject*> OnTLMCameraSpawned;

  bool useOrbitInTPSCameraMode = false;             // drag-to-orbit in the chase view
  bool useOrbitInHoodCameraMode = false;            // drag-to-orbit in the hood view
  LayerMask occlusionLayerMask = LayerMask::All();  // what counts as an obstacle in the chase view
  float TPSRotationDamping = 5;                     // 1/s, how fast the chase view turns after the car
  float TPSTiltMaximum = 15;                        // degrees of roll in bends
  float TPSTiltMultiplier = 2;
  float TPSYawAngle = 0;     // degrees, extra roll offset
  float TPSPitchAngle = 7;   // degrees, extra downward pitch
  float minOrbitY = -20;     // degrees
  float maxOrbitY = 80;      // degrees
  float orbitXSpeed = 7.5f;  // degrees per 50 px of drag
  float orbitYSpeed = 5;
  float orbitX = 0;  // degrees, orbit yaw
  float orbitY = 0;  // degrees, orbit pitch

  void ToggleCamera(bool state) override;
  // A pointer drag of `delta` pixels (x right, y up) orbits the view.
  void OnDrag(Vector2 delta);

  void OnEnable() override;

 protected:
  void ResetModeState() override;

 private:
  // The chase and hood views turn with the orbit when their switch is on.
  void ChaseView() override;
  // The rig at targetPosition, looking at the car, rolled and pitched, pulled in front of walls.
  void PlaceChaseRig(float lower);
  void HoodView() override;
  void WheelView() override;
  void TopModeView() override { TopView(0.1f, 0.5f); }
  void OrbitStep();

  int direction = 1;
  int lastDirection = 1;
  float TPSTiltAngle = 0;  // degrees
  Quaternion orbitRotation = math::Identity();
  float orbitResetTimer = 0;  // s
  Quaternion currentRotation = math::Identity();
  Quaternion wantedRotation = math::Identity();
};

}  // namespace pv
