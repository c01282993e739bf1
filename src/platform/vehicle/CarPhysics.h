#pragma once
// The car's running gear on a Bullet rigid body: four (or more) ray-cast wheels with spring and
// damper suspension, tyres with a friction circle, engine, gearbox, brakes and speed-sensitive
// steering. Each fixed step, before the world steps, Step() casts one ray per wheel and applies
// the suspension and tyre impulses to the chassis.
//
// Why impulses before the step: Bullet clears accumulated forces at the end of each step, and
// changing the velocity before the step lets the world integrate the new velocity at once, like a
// semi-implicit integrator. Braking, rolling resistance and the tyres' side grip are limited to
// what would stop the contact patch in one step, so a braked or idle car comes to rest exactly and
// never creeps or jitters.
//
// Units: metres, kilograms, seconds, newtons; speeds for the driver in km/h. The chassis frame is
// the body's frame: +x right, +y up, +z forward.
#include <LinearMath/btVector3.h>

#include <cstdint>
#include <vector>

#include "platform/vehicle/CarInput.h"
#include "platform/vehicle/Gearbox.h"
#include "platform/vehicle/SteeringModel.h"
#include "platform/vehicle/VehicleEngine.h"

class btCollisionWorld;
class btRigidBody;

namespace pv {

struct WheelSpec {
  btVector3 position{0, 0, 0};  // wheel centre at ride height, chassis frame
  float radius = 0.32f;
  bool steer = false;
  bool drive = false;
  bool handbrake = false;
  float brakeShare = 0.25f;  // share of the total brake force
};

struct CarSpec {
  std::vector<WheelSpec> wheels;
  float suspensionDistance = 0.2f;   // m of travel; the mount sits half of it above the ride height
  float suspensionSpring = 32000;    // N/m per wheel
  float suspensionDamper = 3200;     // N s/m per wheel
  float friction = 1.0f;             // tyre grip coefficient on the ground
  float corneringStiffness = 52000;  // N per radian of slip angle per tyre
  float maxBrakeForce = 13000;       // N at full brake, all wheels together
  float handbrakeForce = 6000;       // N at full handbrake, shared by the handbrake wheels
  float handbrakeGripLoss = 0.5f;    // share of side grip a fully handbraked wheel loses
  float rollingResistance = 0.015f;  // share of the wheel load
  float dragArea = 0.7f;             // drag coefficient x frontal area, m^2
  float drivetrainEfficiency = 0.9f;
  float launchRpm = 2200;  // engine rpm held by the slipping clutch when pulling away
  // Tyre forces act as if the centre of mass sat this high above the contact plane, times
  // rollInfluence: a lower figure rolls and pitches the body less.
  float centerOfMassHeight = 0.55f;
  float rollInfluence = 0.5f;
  VehicleEngine engine;
  Gearbox gearbox;
  SteeringModel steering;
};

struct WheelState {
  bool grounded = false;
  float suspensionLength = 0;  // m from the mount down to the wheel centre, 0..suspensionDistance
  float steerAngle = 0;        // degrees, + = right
  float spinAngle = 0;         // degrees the wheel has rolled, wrapping at 360
  float load = 0;              // N pressing the tyre onto the ground
  float slip = 0;              // 0 = rolling, 1 = sliding at the grip limit
  btVector3 contactPoint{0, 0, 0};
  float lastDistance = -1;
};

// What the controller asks of the running gear this step.
struct DriveCommand {
  float throttle = 0;
  float brake = 0;
  float steering = 0;
  float handbrake = 0;
  bool engineRunning = true;
};

class CarPhysics {
 public:
  CarPhysics() = default;
  CarPhysics(btCollisionWorld* world, btRigidBody* body, CarSpec setup);
  void Attach(btCollisionWorld* world, btRigidBody* body);
  bool IsAttached() const { return world && body; }

  CarSpec setup;
  std::vector<WheelState> wheels;

  // One step of dt seconds; call before the world steps.
  void Step(const DriveCommand& command, float dt);
  // Gear requests from the driver (manual: all; automatic: drive/reverse/neutral).
  void ApplyGearRequests(const CarInput& input);

  // Speed of the body in km/h (always >= 0) and along its forward axis (signed).
  float SpeedKmh() const;
  float ForwardSpeedKmh() const;
  float EngineRpm() const { return engineRpm; }
  int Gear() const { return setup.gearbox.Gear(); }
  int Direction() const { return setup.gearbox.Direction(); }
  int GroundedWheels() const;
  // Hash of the body's pose and velocities (determinism checks).
  uint64_t StateHash() const;

 private:
  struct Impulse {
    btVector3 impulse, at;
  };
  // What every wheel of one step reads of the body: nothing moves it until the step's impulses go.
  struct Chassis {
    btVector3 right, up, fwd, com, gravityStep;
    float mass, wheelMass;  // kg, and the share of it one wheel holds
  };
  // `handbrakeWheels` share the handbrake force; the wheel's impulses go to `pending`.
  void StepWheel(size_t i, const Chassis& chassis, const DriveCommand& c, float driveForce, float engineDrag,
                 int handbrakeWheels, float dt, std::vector<Impulse>& pending);
  btCollisionWorld* world = nullptr;
  btRigidBody* body = nullptr;
  float engineRpm = 800;
};

}  // namespace pv
