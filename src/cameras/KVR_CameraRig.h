#pragma once
// What the two mode-cycling chase cameras (KVR_CameraV1, KVR_CameraV2) share: the rig, the view
// modes with their mounts and scene cameras, the mode cycle, the view reset on a mode change and
// the top-down view.
//
// The rig: the component's own object (moved and turned), a child pivot object, and the camera
// with its audio listener somewhere below. In the hood, wheel, fixed and cinematic views the rig
// rides on a mount (it becomes its child); in the chase and top views it stands free.
#include <optional>

#include "cameras/KVR_Camera.h"
#include "platform/math/Math.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Ref.h"

namespace pv {

class AudioListener;
class Camera;
class KVR_CarController;
class KVR_CinematicCamera;
class KVR_FixedCamera;
class KVR_HoodCamera;
class KVR_WheelCamera;
class Rigidbody;

class KVR_CameraRig : public KVR_Camera {
 public:
  // Modes in the cycle of ChangeCamera, in order.
  static constexpr int MODE_COUNT = 6;
  // Seconds between two changes of the automatic cycle.
  static constexpr float AUTO_CHANGE_PERIOD = 10.0f;

  bool isRendering = true;           // the camera is switched on
  Ref<KVR_CarController> playerCar;  // the followed vehicle
  Ref<Camera> thisCam;               // the first camera among the rig's children (found in Awake)
  Ref<GameObject> pivot;             // the rig's pivot child
  Ref<AudioListener> audioListener;  // the listener on thisCam (found in Awake)
  CameraMode cameraMode = CameraMode::TPS;
  CameraMode lastCameraMode = CameraMode::TPS;  // mode of the previous late frame

  // Which modes take part in the cycle (a mode whose mount is missing is skipped as well).
  bool useTopCameraMode = false;
  bool useHoodCameraMode = true;
  bool useWheelCameraMode = true;
  bool useFixedCameraMode = false;
  bool useCinematicCameraMode = false;
  bool useOrthoForTopCamera = false;
  bool useOcclusion = true;          // handle obstacles between car and camera
  bool useAutoChangeCamera = false;  // cycle by itself every AUTO_CHANGE_PERIOD seconds

  Vector3 topCameraAngle{45, 45, 0};  // degrees, rig rotation in the top view
  float maximumZDistanceOffset = 10;  // m the top view's centre moves ahead of the car at 100 km/h
  float topCameraDistance = 100;      // m, top view: the pivot's distance behind the rig
  float TPSDistance = 6;              // m behind the car
  float TPSHeight = 2;                // m above the car
  float targetFieldOfView = 60;       // degrees the camera eases towards (top view: the size)
  float TPSMinimumFOV = 50;           // degrees at a standstill
  float TPSMaximumFOV = 70;           // degrees at 150 km/h
  float hoodCameraFOV = 60;           // degrees
  float wheelCameraFOV = 60;          // degrees
  float minimumOrtSize = 10;          // top view size at a standstill
  float maximumOrtSize = 20;          // top view size at 100 km/h
  int cameraSwitchCount = 0;          // position in the mode cycle, 0..5

  void SetTarget(GameObject* vehicle) override;
  // Detaches the rig from any mount and forgets the car.
  void RemoveTarget();
  GameObject* Pivot() const override { return pivot; }
  CameraMode Mode() const override { return cameraMode; }

  // The next available mode of the cycle; at the latest the chase view.
  void ChangeCamera();
  void ChangeCamera(CameraMode mode) { cameraMode = mode; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Switched on: shows the camera, keeps trying to take over a target until it has one, reads
  // the car's speed and velocity and eases the field of view. Switched off: hides the camera.
  void Update() override;
  // Places the camera by the current mode's view, then FinishLateFrame.
  void LateUpdate() override;

 protected:
  // The views a variant shapes itself. The hood and wheel views ride on their mounts unless the
  // variant moves the camera there.
  virtual void ChaseView() = 0;
  virtual void HoodView() {}
  virtual void WheelView() {}
  // The top view with the variant's easing rates.
  virtual void TopModeView() { TopView(0.5f, 1.0f); }
  // Reads body, mounts and scene cameras of playerCar and resets the view; false without a car.
  bool TakeOverTarget();
  // Back to the rest pose of the current mode (on a mode change and on taking over a target).
  void ResetView();
  // A variant's own part of ResetView, before the rig is placed.
  virtual void ResetModeState() {}
  // The top-down view, easing with rate max(minimumRate, speed x rateScale).
  void TopView(float minimumRate, float rateScale);
  void FixedView();
  void CinematicView();
  // After the mode's view: a mode change resets the view; the camera key and the automatic cycle.
  void FinishLateFrame();
  // A car and its body, on an active car object: the late frame has something to follow.
  bool Following() const;
  // The chase view puts the rig in place every frame only while something draws the frames or the
  // rig rides on a parent; else its place waits, from eased state alone, until it is needed.
  bool PlacesChaseEveryFrame() const;
  // The nearest collider on the line from the car to the rig that is neither a trigger nor part of
  // the car, among the layers of `mask`.
  std::optional<RaycastHit> Obstacle(LayerMask mask) const;
  // Obstacle among every layer but the vehicle package's own.
  bool BlockedByScenery() const;

  Ref<Rigidbody> playerRigid;
  float playerSpeed = 0;            // km/h, smoothed
  Vector3 playerVelocity{0};        // m/s in the car's own frame
  float autoChangeCameraTimer = 0;  // s
  float distanceOffset = 0;         // m
  Vector3 targetPosition{0};
  Vector3 lastFollowerPosition{0};
  Vector3 lastTargetPosition{0};
  Ref<KVR_HoodCamera> hoodCam;
  Ref<KVR_WheelCamera> wheelCam;
  Ref<KVR_FixedCamera> fixedCam;
  Ref<KVR_CinematicCamera> cinematicCam;

 private:
  // Ride on a mount: child of it at its origin, turned as it is.
  void Mount(Transform* mount);
  void SetCameraShown(bool shown);
  bool ModeAvailable(int count) const;
};

}  // namespace pv
