/*
 * Builds a minimal Bullet world around one 1200 kg car and steps it together with CarPhysics. The
 * body's origin is its centre of mass, which is why the wheel positions are lowered by COM_HEIGHT.
 */
#include "TestWorld.h"

#include <cmath>

namespace pv::test {

CarSpec RawCarWorld::RawSpec() {
  CarSpec s = CarSpec::Default();
  for (auto& w : s.wheels) w.position.setY(w.position.y() - COM_HEIGHT);
  s.centerOfMassHeight = 0;
  return s;
}

RawCarWorld::RawCarWorld(CarSpec spec) {
  world.setGravity(btVector3(0, -9.81f, 0));
  ground = std::make_unique<btRigidBody>(0.0f, nullptr, &plane);
  world.addRigidBody(ground.get());
  const float mass = 1200;
  compound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.4f, 0)), &box);
  btVector3 inertia;
  box.calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &compound, inertia);
  info.m_startWorldTransform.setOrigin(btVector3(0, COM_HEIGHT + 0.02f, 0));
  car = std::make_unique<btRigidBody>(info);
  world.addRigidBody(car.get());
  physics = CarPhysics(&world, car.get(), std::move(spec));
}

RawCarWorld::~RawCarWorld() {
  // The bodies are destroyed before the world, so they must leave it first or it would hold
  // dangling pointers.
  world.removeRigidBody(car.get());
  world.removeRigidBody(ground.get());
}

void RawCarWorld::Step(const DriveCommand& c) {
  physics.Step(c, DT);
  // With zero substeps Bullet advances by exactly DT in a single step.
  world.stepSimulation(DT, 0);
  ++steps;
}

float RawCarWorld::Heading() const {
  btVector3 f = Forward();
  // Facing +x gives atan2(1, 0), which is 90 degrees.
  return std::atan2(f.x(), f.z()) * 57.29578f;
}

}  // namespace pv::test
