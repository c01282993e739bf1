#include "platform/vehicle/KVR_CarController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/vehicle/KVR_HoodCamera.h"
#include "platform/vehicle/KVR_Settings.h"
#include "platform/vehicle/KVR_WheelCamera.h"

namespace pv {
namespace {
constexpr float DAMAGE_FREE_IMPACT = 3;     // m/s an impact may have without harm
constexpr float DAMAGE_PER_MS = 1.0f / 25;  // damage per m/s above that
constexpr float DAMAGE_TORQUE_LOSS = 0.6f;
}  // namespace

void KVR_CarController::Start() {
  if (!physics.IsAttached()) Attach();
}

Rigidbody* KVR_CarController::Body() const {
  return rigidbody;
}

std::vector<Transform*> KVR_CarController::Wheels() const {
  std::vector<Transform*> out;
  for (Transform* t : {frontLeftWheel, frontRightWheel, backLeftWheel, backRightWheel})
    if (t) out.push_back(t);
  return out;
}

bool KVR_CarController::Attach() {
  rigidbody = GetComponent<Rigidbody>();
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!rigidbody || !rigidbody->Body() || !world) {
    if (!specBuilt)
      Log::Warningf("vehicle", "car \"", gameObject->name,
                    "\" has no rigid body in a physics world; it stays put");
    specBuilt = true;
    return false;
  }
  RebuildSpec();  // attaches the running gear to the body
  return physics.IsAttached();
}

void KVR_CarController::RebuildSpec() {
  CarSpec s;
  s.suspensionDistance = suspensionDistance;
  s.suspensionSpring = suspensionSpring;
  s.suspensionDamper = suspensionDamper;
  s.friction = tyreFriction;
  s.corneringStiffness = corneringStiffness;
  s.maxBrakeForce = brakeForce;
  s.handbrakeForce = handbrakeForce;
  s.rollInfluence = rollInfluence;
  s.centerOfMassHeight = 0;  // the rigid body's own centre of mass is used
  s.engine.maxTorque = maxEngineTorque;
  s.engine.idleRpm = minEngineRPM;
  s.engine.maxRpm = maxEngineRPM;
  s.engine.maxTorqueRpm = std::clamp(maxTorqueRPM, minEngineRPM, maxEngineRPM);
  if (!gearRatios.empty()) s.gearbox.ratios = gearRatios;
  s.gearbox.reverseRatio = reverseRatio;
  s.gearbox.finalDrive = finalDrive;
  s.gearbox.shiftUpRpm = shiftUpRPM;
  s.gearbox.shiftDownRpm = shiftDownRPM;
  s.steering.lowSpeedAngle = steerAngle;
  s.steering.highSpeedAngle = highSpeedSteerAngle;
  s.steering.highSpeedKmh = highSpeedSteerAngleAtSpeed;
  s.steering.turnRate = steeringRate;

  const Vector3 com = rigidbody ? rigidbody->centerOfMass : Vector3(0);
  // Anchors already known keep the rest pose they were found in: by now the suspension has moved them.
  std::vector<Anchor> known = std::move(anchors);
  anchors.clear();
  Transform* slots[4] = {frontLeftWheel, frontRightWheel, backLeftWheel, backRightWheel};
  int front = 0, rear = 0;
  for (int i = 0; i < 4; ++i)
    if (slots[i]) (i < 2 ? front : rear)++;
  for (int i = 0; i < 4; ++i) {
    Transform* t = slots[i];
    if (!t) continue;
    bool isFront = i < 2;
    Anchor a;
    a.transform = t;
    a.restLocal = transform->InverseTransformPoint(t->Position());
    a.restRotation = glm::inverse(transform->Rotation()) * t->Rotation();
    for (const Anchor& k : known)
      if (k.transform == t) a = k;
    anchors.push_back(a);
    WheelSpec w;
    w.position = ToBt(a.restLocal - com);
    w.radius = wheelRadius;
    w.steer = isFront;
    w.drive = isFront ? frontWheelDrive : rearWheelDrive;
    w.handbrake = !isFront;
    // Front brakes do more of the work, as the load moves forward when braking; the wheels of a
    // car with one axle share all of it.
    if (front && rear)
      w.brakeShare = isFront ? 0.6f / front : 0.4f / rear;
    else
      w.brakeShare = 1.0f / (front + rear);
    s.wheels.push_back(w);
  }
  if (s.wheels.empty()) Log::Warningf("vehicle", "car \"", gameObject->name, "\" has no wheel anchors");
  int gear = physics.setup.gearbox.Gear();
  bool hadSpec = specBuilt && !physics.setup.wheels.empty();
  physics.setup = std::move(s);
  if (hadSpec) physics.setup.gearbox.ForceGear(gear);
  specBuilt = true;
  if (rigidbody && rigidbody->Body()) physics.Attach(PhysicsWorld::Current()->World(), rigidbody->Body());
}

void KVR_CarController::StartEngine() {
  engineRunning = true;
}

void KVR_CarController::KillEngine() {
  engineRunning = false;
}

void KVR_CarController::ReadInput(float dt) {
  if (!canControl) {
    throttleInput = 0;
    playerInput.Reset();
    return;
  }
  CarInputSource* source = externalInput ? externalInput : &playerInput;
  CarInput in;
  source->Read(in, dt);
  in = in.Clamped();
  throttleInput = in.throttle;
  brakeInput = in.brake;
  steerInput = in.steering;
  handbrakeInput = in.handbrake;
  physics.ApplyGearRequests(in);
}

void KVR_CarController::FixedUpdate() {
  if (!physics.IsAttached() && !Attach()) return;
  // A car placed by hand (spawned at the start, reset) or not yet in the world would cast its
  // wheel rays from where Bullet last had it; bring Bullet up to date first.
  if (transform->hasChanged || rigidbody->Colliders().empty())
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
  const float dt = Time::FixedDeltaTime();
  physics.setup.gearbox.automatic =
      useGlobalGearSetting ? KVR_Settings::Instance().useAutomaticGear : automaticGear;
  ReadInput(dt);
  DriveCommand c;
  c.throttle = throttleInput * (1.0f - DAMAGE_TORQUE_LOSS * damage);
  c.brake = brakeInput;
  c.steering = steerInput;
  c.handbrake = handbrakeInput;
  c.engineRunning = engineRunning;
  physics.Step(c, dt);
  direction = physics.Direction();
  currentGear = physics.Gear();
  engineRPM = engineRunning ? physics.EngineRpm() : 0.0f;
  speed = physics.SpeedKmh();
  skid = 0;
  for (const WheelState& w : physics.wheels)
    if (w.grounded) skid = std::max(skid, w.slip);
}

void KVR_CarController::Update() {
  if (canControl && !externalInput) playerInput.Poll();
  if (!physics.IsAttached()) return;
  speed = physics.SpeedKmh();
  // The pose depends on this step's state only, so the first update of a drawn frame (which comes
  // before the drawing) puts the wheels exactly in place.
  if (Engine::Current()->DrawsFrames()) PlaceWheels();
}

void KVR_CarController::PlaceWheels() {
  const float travel = physics.setup.suspensionDistance;
  for (size_t i = 0; i < anchors.size() && i < physics.wheels.size(); ++i) {
    const Anchor& a = anchors[i];
    const WheelState& w = physics.wheels[i];
    const Vector3 local = a.restLocal + Vector3(0, travel * 0.5f - w.suspensionLength, 0);
    const Quaternion turn = a.restRotation * math::Euler(w.spinAngle, w.steerAngle, 0);
    if (a.transform->Parent() == transform) {
      // The usual case: an anchor right under the car takes its pose in the car's frame, with no
      // world matrices on the way.
      a.transform->SetLocalPosition(local);
      a.transform->SetLocalRotation(turn);
    } else {
      a.transform->SetPosition(transform->TransformPoint(local));
      a.transform->SetRotation(transform->Rotation() * turn);
    }
  }
}

void KVR_CarController::OnCollisionEnter(const Collision& collision) {
  if (onCollision) onCollision(collision);
  if (!useDamage) return;
  float impact = glm::length(collision.relativeVelocity);
  if (impact > DAMAGE_FREE_IMPACT)
    damage = std::min(1.0f, damage + (impact - DAMAGE_FREE_IMPACT) * DAMAGE_PER_MS);
}

KVR_HoodCamera* KVR_CarController::HoodCamera() const {
  if (hoodCameraMount)
    if (auto* c = hoodCameraMount->gameObject->GetComponent<KVR_HoodCamera>()) return c;
  return gameObject->GetComponentInChildren<KVR_HoodCamera>(true);
}

KVR_WheelCamera* KVR_CarController::WheelCamera() const {
  if (wheelCameraMount)
    if (auto* c = wheelCameraMount->gameObject->GetComponent<KVR_WheelCamera>()) return c;
  return gameObject->GetComponentInChildren<KVR_WheelCamera>(true);
}

}  // namespace pv
