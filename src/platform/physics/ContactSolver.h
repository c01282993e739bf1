#pragma once

#include <btBulletDynamicsCommon.h>

namespace pv {

// Bullet's solver, passing over the manifolds that hold no contact point. A body clear of
// everything keeps an empty manifold with the ground, and the solver looked up both of its bodies
// for each of those every step to make no constraint. Islands and their manifolds stay as Bullet
// sorts them, so the constraints come in the same order.
class ContactSolver : public btSequentialImpulseConstraintSolver {
 public:
  bool skipEmpty = true;

 protected:
  void convertContacts(btPersistentManifold** manifolds, int count,
                       const btContactSolverInfo& info) override {
    for (int i = 0; i < count; ++i)
      if (!skipEmpty || manifolds[i]->getNumContacts() > 0) convertContact(manifolds[i], info);
  }
};

}  // namespace pv
