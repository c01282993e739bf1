#pragma once
// The car controller of the vehicle package: the component on a car's root object, next to its
// Rigidbody and body collider. It drives the car from one input source (the player's keyboard,
// gamepad and dashboard by default; an input track or an autopilot when set) and moves the four
// wheel anchors for the suspension, the steering and the rolling wheels.
//
// Every fixed step, before the physics step: read the input (only while canControl), pass the
// gear requests to the gearbox, run the wheels (CarPhysics). Without control the input source is
// not read at all: throttle goes to 0 and brake, steering and handbrake keep the values the game
// set (the game stops a car by brakeInput = 1 and canControl = false).
#include <functional>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/vehicle/CarPhysics.h"
#include "platform/vehicle/PlayerCarInput.h"

namespace pv {

class Rigidbody;
class KVR_HoodCamera;
class KVR_WheelCamera;

class KVR_CarController : public Component {
 public:
  // What the game reads and sets. It comes first, with the running gear's state, so that a step
  // reads few cache lines of each car: a street full of them stays in the cache.
  bool canControl = false;     // the driver's input is read
  bool engineRunning = false;  // the engine drives (brakes work without it)
  bool useDamage = false;      // collisions wear the car down
  float throttleInput = 0;     // 0..1
  float brakeInput = 0;        // 0..1
  float steerInput = 0;        // -1 full left .. +1 full right
  float handbrakeInput = 0;    // 0..1
  float speed = 0;             // km/h, >= 0
  int direction = 1;           // 1 forward, -1 reverse (the selected gear)
  int currentGear = 1;         // -1 reverse, 0 neutral, 1.. forward
  float engineRPM = 0;         // for the engine sound
  float damage = 0;            // 0 (intact) .. 1; takes up to 60 % of the torque
  float skid = 0;              // 0 .. 1, the most a grounded tyre slides (skid sound, smoke)

  // Take the gearbox mode from KVR_Settings every step (the player's car); off: `automaticGear`.
  bool useGlobalGearSetting = true;
  bool automaticGear = true;

 private:
  CarPhysics physics;
  Ref<Rigidbody> rigidbody;
  CarInputSource* externalInput = nullptr;

 public:
  // Wheel anchors (children of the car): the controller moves them; their children are the
  // visible wheels. Right-hand wheels have a positive local x.
  Ref<Transform> frontLeftWheel;
  Ref<Transform> frontRightWheel;
  Ref<Transform> backLeftWheel;
  Ref<Transform> backRightWheel;
  // Camera mounts for the hood and the wheel views (children carrying KVR_HoodCamera and
  // KVR_WheelCamera; found among the children when left empty).
  Ref<Transform> hoodCameraMount;
  Ref<Transform> wheelCameraMount;

  // Running gear (read when the car starts, and by RebuildSpec).
  float wheelRadius = 0.32f;  // m
  bool frontWheelDrive = true;
  bool rearWheelDrive = false;
  float suspensionDistance = 0.2f;   // m of travel
  float suspensionSpring = 32000;    // N/m per wheel
  float suspensionDamper = 3200;     // N s/m per wheel
  float tyreFriction = 1.0f;         // grip coefficient
  float corneringStiffness = 52000;  // N/rad per tyre
  float rollInfluence = 0.5f;        // 0 no body roll .. 1 full
  float maxEngineTorque = 190;       // N m
  float minEngineRPM = 800;
  float maxEngineRPM = 6500;
  float maxTorqueRPM = 4000;
  float brakeForce = 13000;     // N, all wheels at full brake
  float handbrakeForce = 6000;  // N, rear wheels at full handbrake
  std::vector<float> gearRatios{3.6f, 2.15f, 1.45f, 1.1f, 0.88f};
  float reverseRatio = 3.4f;
  float finalDrive = 3.9f;
  float shiftUpRPM = 5600;
  float shiftDownRPM = 2200;
  float steerAngle = 36;                   // degrees of full lock at a standstill
  float highSpeedSteerAngle = 5;           // degrees of full lock at highSpeedSteerAngleAtSpeed
  float highSpeedSteerAngleAtSpeed = 130;  // km/h
  float steeringRate = 110;                // degrees per second

  // Reports each collision of the car's body (a camera shakes with it). Single receiver.
  std::function<void(const Collision&)> onCollision;

  void StartEngine();
  void KillEngine();
  void Repair() { damage = 0; }
  float GetSpeed() const { return speed; }
  // Drive the car from another source (an input track, an autopilot); null goes back to the
  // player's input. The source must outlive its use here.
  void SetInputSource(CarInputSource* source) { externalInput = source; }
  CarInputSource* InputSource() const { return externalInput; }
  // Reads the running-gear fields again (after changing them at run time).
  void RebuildSpec();

  KVR_HoodCamera* HoodCamera() const;
  KVR_WheelCamera* WheelCamera() const;
  std::vector<Transform*> Wheels() const;  // front left, front right, back left, back right (set ones)
  const CarPhysics& Physics() const { return physics; }
  CarPhysics& Physics() { return physics; }
  Rigidbody* Body() const;
  uint64_t StateHash() const { return physics.StateHash(); }

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  struct Anchor {
    Ref<Transform> transform;
    Vector3 restLocal{0};
    Quaternion restRotation{1, 0, 0, 0};
  };
  bool Attach();
  void ReadInput(float dt);
  // Puts the wheel anchors where the suspension, steering and spin have them. Each update does it
  // while frames are drawn; a run that draws nothing leaves them be, since nothing else reads them.
  void PlaceWheels();

  std::vector<Anchor> anchors;
  PlayerCarInput playerInput;
  bool specBuilt = false;
};

}  // namespace pv
