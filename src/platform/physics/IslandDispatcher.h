#pragma once

#include <btBulletCollisionCommon.h>

#include <vector>

namespace pv {

// While the world builds and solves its islands, the island manager sees only the manifolds that
// can matter there: those holding a contact point, and those of a kinematic body, which wake what
// they touch. A body clear of everything keeps an empty manifold with the ground, and without
// this the island manager sorts and walks all of them every step, which gave it no constraint.
class IslandDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;

  void BeginIslands() {
    useful.clear();
    const int n = btCollisionDispatcher::getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = btCollisionDispatcher::getManifoldByIndexInternal(i);
      if (m->getNumContacts() > 0 || m->getBody0()->isKinematicObject() || m->getBody1()->isKinematicObject())
        useful.push_back(m);
    }
    islands = true;
  }
  void EndIslands() { islands = false; }

  int getNumManifolds() const override {
    return islands ? static_cast<int>(useful.size()) : btCollisionDispatcher::getNumManifolds();
  }
  btPersistentManifold* getManifoldByIndexInternal(int index) override {
    return islands ? useful[static_cast<size_t>(index)]
                   : btCollisionDispatcher::getManifoldByIndexInternal(index);
  }
  btPersistentManifold** getInternalManifoldPointer() override {
    return islands ? useful.data() : btCollisionDispatcher::getInternalManifoldPointer();
  }

 private:
  std::vector<btPersistentManifold*> useful;
  bool islands = false;
};

}  // namespace pv
