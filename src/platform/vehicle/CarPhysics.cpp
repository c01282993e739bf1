#include "platform/vehicle/CarPhysics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/math/Math.h"
#include "platform/physics/RayTest.h"

namespace pv {
namespace {

constexpr float TWO_PI = 6.283185307f;
constexpr float AIR_DENSITY = 1.2f;
// Share of the lateral slip a tyre may cancel in one step; below 1 so that four wheels pulling
// on one body never overshoot and set it wobbling.
constexpr float SIDE_GRIP_PER_STEP = 0.7f;
constexpr float BUMP_STOP_SPRING = 200000;  // N/m once the wheel is pushed past full compression
constexpr float RPM_RATE = 9000;            // rpm per second the free engine can change
constexpr float STOP_HOLD_SPEED = 0.8f;     // m/s
constexpr float STOP_HOLD_GRIP = 0.25f;     // share of the wheel load

void Mix(uint64_t& h, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 4; ++i) {
    h ^= (bits >> (8 * i)) & 0xff;
    h *= 1099511628211ull;
  }
}

}  // namespace

CarPhysics::CarPhysics(btCollisionWorld* w, btRigidBody* b, CarSpec s) : setup(std::move(s)) {
  Attach(w, b);
}

void CarPhysics::Attach(btCollisionWorld* w, btRigidBody* b) {
  world = w;
  body = b;
  wheels.assign(setup.wheels.size(), WheelState{});
  for (size_t i = 0; i < wheels.size(); ++i) wheels[i].suspensionLength = setup.suspensionDistance * 0.5f;
  engineRpm = setup.engine.idleRpm;
  // A parked car must still react to its wheels and to being pushed.
  if (body) body->setActivationState(DISABLE_DEACTIVATION);
}

float CarPhysics::SpeedKmh() const {
  return body ? body->getLinearVelocity().length() * 3.6f : 0.0f;
}

float CarPhysics::ForwardSpeedKmh() const {
  if (!body) return 0;
  return body->getLinearVelocity().dot(body->getWorldTransform().getBasis().getColumn(2)) * 3.6f;
}

int CarPhysics::GroundedWheels() const {
  int n = 0;
  for (const auto& w : wheels) n += w.grounded ? 1 : 0;
  return n;
}

uint64_t CarPhysics::StateHash() const {
  uint64_t h = 1469598103934665603ull;
  if (!body) return h;
  const btTransform& t = body->getWorldTransform();
  btQuaternion q = t.getRotation();
  for (int i = 0; i < 3; ++i) Mix(h, t.getOrigin()[i]);
  for (int i = 0; i < 4; ++i) Mix(h, q[i]);
  for (int i = 0; i < 3; ++i) Mix(h, body->getLinearVelocity()[i]);
  for (int i = 0; i < 3; ++i) Mix(h, body->getAngularVelocity()[i]);
  return h;
}

void CarPhysics::ApplyGearRequests(const CarInput& in) {
  float v = ForwardSpeedKmh();
  if (in.neutral) setup.gearbox.SetNeutral();
  if (in.reverse) setup.gearbox.SetReverse(v);
  if (in.gearUp) setup.gearbox.ShiftUp(v);
  if (in.gearDown) setup.gearbox.ShiftDown(v);
}

void CarPhysics::Step(const DriveCommand& c, float dt) {
  if (!IsAttached() || dt <= 0 || wheels.size() != setup.wheels.size()) return;
  // A car shown on a turntable (kinematic) or pinned (static) is not driven.
  if (body->getInvMass() <= 0 || body->isStaticOrKinematicObject()) return;
  if (!std::isfinite(body->getLinearVelocity().length2()) ||
      !std::isfinite(body->getAngularVelocity().length2()))
    return;
  const btMatrix3x3& basis = body->getWorldTransform().getBasis();
  const float forwardMs = body->getLinearVelocity().dot(basis.getColumn(2));
  const float speedKmh = SpeedKmh();

  for (size_t i = 0; i < wheels.size(); ++i)
    if (setup.wheels[i].steer)
      wheels[i].steerAngle = setup.steering.Step(wheels[i].steerAngle, c.steering, speedKmh, dt);

  // Engine and gearbox, from the speed of the driven wheels.
  int driven = 0, handbrakeWheels = 0;
  float driveRadius = 0;
  for (const auto& w : setup.wheels) {
    handbrakeWheels += w.handbrake ? 1 : 0;
    if (w.drive) {
      ++driven;
      driveRadius += w.radius;
    }
  }
  driveRadius = driven ? driveRadius / driven : 0.32f;
  const float wheelRpm = forwardMs / driveRadius * 60.0f / TWO_PI;
  Gearbox& box = setup.gearbox;
  const VehicleEngine& eng = setup.engine;
  box.Update(dt, wheelRpm);
  const float ratio = box.Ratio();
  const float throttle = c.engineRunning ? std::clamp(c.throttle, 0.0f, 1.0f) : 0.0f;
  const bool connected = c.engineRunning && box.Gear() != 0 && !box.IsShifting() && driven > 0;
  const float wheelEngineRpm = std::fabs(wheelRpm * ratio);

  float target = 0;
  if (c.engineRunning) {
    // Pulling away, the clutch holds the engine near launchRpm already at half throttle.
    const float launch = eng.idleRpm + std::min(1.0f, throttle * 2.0f) * (setup.launchRpm - eng.idleRpm);
    target = connected ? std::max(wheelEngineRpm, launch)
                       : eng.idleRpm + throttle * (eng.maxRpm * 0.75f - eng.idleRpm);
  }
  if (connected && wheelEngineRpm >= setup.launchRpm) {
    // Clutch closed: the engine turns with the wheels, bouncing on the limiter at the top.
    engineRpm = std::min(target, eng.maxRpm);
  } else {
    engineRpm = math::MoveTowards(engineRpm, target, RPM_RATE * dt);
  }

  float driveForce = 0, engineDrag = 0;
  if (connected) {
    if (throttle > 0) {
      // The limiter cuts the drive when the wheels spin the engine past its top rpm.
      float torque =
          wheelEngineRpm > eng.maxRpm ? 0.0f : eng.MaxTorqueAt(std::max(engineRpm, eng.idleRpm)) * throttle;
      driveForce = torque * ratio * setup.drivetrainEfficiency / driveRadius / driven;
    } else {
      engineDrag =
          eng.BrakeTorque(engineRpm) * std::fabs(ratio) * setup.drivetrainEfficiency / driveRadius / driven;
    }
  }

  // Every wheel works from the same pre-step state, and the impulses are applied together
  // afterwards, so left and right wheels act alike and the car runs straight. One buffer serves
  // every car: it stays in the cache, where one per car would not in a street full of them.
  static thread_local std::vector<Impulse> pending;
  pending.clear();
  Chassis chassis;
  chassis.right = basis.getColumn(0);
  chassis.up = basis.getColumn(1);
  chassis.fwd = basis.getColumn(2);
  chassis.com = body->getWorldTransform().getOrigin();
  chassis.gravityStep = body->getGravity() * dt;
  chassis.mass = body->getInvMass() > 0 ? 1.0f / body->getInvMass() : 0.0f;
  chassis.wheelMass = chassis.mass / static_cast<float>(setup.wheels.size());
  for (size_t i = 0; i < wheels.size(); ++i)
    StepWheel(i, chassis, c, driveForce, engineDrag, handbrakeWheels, dt, pending);
  for (const auto& p : pending) body->applyImpulse(p.impulse, p.at);

  // Air drag at the centre of mass.
  btVector3 v = body->getLinearVelocity();
  body->applyCentralImpulse(-v * (0.5f * AIR_DENSITY * setup.dragArea * v.length() * dt));
}

void CarPhysics::StepWheel(size_t i, const Chassis& chassis, const DriveCommand& c, float driveForce,
                           float engineDrag, int handbrakeWheels, float dt, std::vector<Impulse>& pending) {
  const WheelSpec& ws = setup.wheels[i];
  WheelState& st = wheels[i];
  const btTransform& tr = body->getWorldTransform();
  const btVector3 &right = chassis.right, &up = chassis.up, &fwd = chassis.fwd, &com = chassis.com;
  const float travel = setup.suspensionDistance;
  const float reach = travel + ws.radius;
  const btVector3 mount = tr * (ws.position + btVector3(0, travel * 0.5f, 0));
  const btVector3 end = mount - up * reach;

  NearestSolidRay ray(mount, end, body);
  RayTest(*world, mount, end, ray);
  if (!ray.hasHit()) {
    st.grounded = false;
    st.load = 0;
    st.slip = 0;
    st.suspensionLength = travel;
    st.lastDistance = -1;
    return;
  }

  const float dist = ray.m_closestHitFraction * reach;
  const btVector3 hit = ray.m_hitPointWorld;
  btVector3 n = ray.m_hitNormalWorld;
  if (n.length2() < 1e-8f) n = up;
  n.normalize();
  st.grounded = true;
  st.contactPoint = hit;
  st.suspensionLength = std::clamp(dist - ws.radius, 0.0f, travel);
  st.lastDistance = dist;

  const btVector3 rel = hit - com;
  const btVector3 vPoint = body->getVelocityInLocalPoint(rel);
  const float compression = travel - st.suspensionLength;
  const float bump = std::max(0.0f, ws.radius - dist);
  const float closing = -vPoint.dot(up);
  const float mass = chassis.mass;
  float load =
      setup.suspensionSpring * compression + setup.suspensionDamper * closing + BUMP_STOP_SPRING * bump;
  load = std::clamp(load, 0.0f, mass * 9.81f * 4.0f);
  st.load = load;
  pending.push_back({n * (load * dt), rel});

  // Tyre frame on the ground plane.
  const float steerRad = st.steerAngle / math::RAD2DEG;
  // Straight ahead (every unsteered wheel) needs no sine: sin(+-0) is +-0 and cos(+-0) is 1.
  const bool straight = steerRad == 0;
  btVector3 wheelFwd =
      fwd * (straight ? 1.0f : std::cos(steerRad)) + right * (straight ? steerRad : std::sin(steerRad));
  btVector3 fwdG = wheelFwd - n * n.dot(wheelFwd);
  if (fwdG.length2() < 1e-8f) return;
  fwdG.normalize();
  const btVector3 sideG = n.cross(fwdG);
  // Velocities as they will be after gravity acts in this step, so that a car parked on a slope
  // or a cambered road is held still rather than one step behind.
  const btVector3& gravityStep = chassis.gravityStep;
  const float vLong = vPoint.dot(fwdG) + gravityStep.dot(fwdG);
  const float vLat = vPoint.dot(sideG) + gravityStep.dot(sideG);
  const float mEff = chassis.wheelMass;
  const float gripMax = setup.friction * load;

  // Along the tyre: drive, then everything that only resists rolling, limited to what stops the
  // contact patch in this step (so it never pushes the car backwards).
  float fx = ws.drive ? driveForce : 0.0f;
  float resist =
      std::clamp(c.brake, 0.0f, 1.0f) * setup.maxBrakeForce * ws.brakeShare + setup.rollingResistance * load;
  const float handbrake = ws.handbrake ? std::clamp(c.handbrake, 0.0f, 1.0f) : 0.0f;
  if (handbrake > 0) resist += handbrake * setup.handbrakeForce / std::max(1, handbrakeWheels);
  if (ws.drive) resist += engineDrag;
  // The last walking pace dies away quickly without throttle, so a car let go at a stop line
  // stands still instead of rolling on for seconds.
  if (c.throttle <= 0 && std::fabs(vLong) < STOP_HOLD_SPEED) resist += STOP_HOLD_GRIP * load;
  const float vAfter = vLong + fx * dt / mEff;
  fx -= std::clamp(vAfter * mEff / dt, -resist, resist);

  // Across the tyre: cornering stiffness over speed (a slip-angle tyre) at speed, at most the
  // share of the side slip that one step may cancel (which is what holds a parked car).
  const float stiffness =
      std::min(setup.corneringStiffness / std::max(std::fabs(vLong), 0.5f), SIDE_GRIP_PER_STEP * mEff / dt);
  float fy = -stiffness * vLat;
  const float sideMax = gripMax * (1.0f - setup.handbrakeGripLoss * handbrake);
  fy = std::clamp(fy, -sideMax, sideMax);

  // Friction circle: together the two may not exceed the grip.
  const float total = std::sqrt(fx * fx + fy * fy);
  st.slip = 0;
  if (total > gripMax && total > 0) {
    st.slip = std::min(1.0f, total / std::max(gripMax, 1.0f) - 1.0f);
    fx *= gripMax / total;
    fy *= gripMax / total;
  }
  if (handbrake > 0.5f && std::fabs(vLong) > 1.0f) st.slip = std::max(st.slip, handbrake);

  // Tyre forces act as if from the height of the centre of mass, scaled by the roll influence.
  const float h = rel.dot(up);
  const btVector3 relTyre = rel - up * h + up * ((h - setup.centerOfMassHeight) * setup.rollInfluence);
  pending.push_back({(fwdG * fx + sideG * fy) * dt, relTyre});

  // Within a turn fmod returns its argument unchanged.
  const float spin = st.spinAngle + vPoint.dot(fwdG) / ws.radius * dt * math::RAD2DEG;
  st.spinAngle = std::fabs(spin) < 360.0f ? spin : std::fmod(spin, 360.0f);
}

}  // namespace pv
