#pragma once
// A bare Bullet world with a flat ground and one car body, for tuning the running gear without
// the engine.
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "platform/vehicle/CarPhysics.h"

namespace pv::test {

struct RawCarWorld {
  static constexpr float DT = 0.02f;
  static constexpr float COM_HEIGHT = 0.55f;

  explicit RawCarWorld(CarSpec spec = RawSpec());
  ~RawCarWorld();
  // The default car with its wheel positions taken relative to the centre of mass.
  static CarSpec RawSpec();

  void Step(const DriveCommand& c);
  float Time() const { return steps * DT; }
  btVector3 Position() const { return car->getWorldTransform().getOrigin(); }
  btVector3 Forward() const { return car->getWorldTransform().getBasis().getColumn(2); }
  // Heading in degrees, + = turned right from +z.
  float Heading() const;

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btStaticPlaneShape plane{btVector3(0, 1, 0), 0};
  btBoxShape box{btVector3(0.85f, 0.5f, 2.05f)};
  btCompoundShape compound;
  std::unique_ptr<btRigidBody> ground, car;
  CarPhysics physics;
  int steps = 0;
};

}  // namespace pv::test
