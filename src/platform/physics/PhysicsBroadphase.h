#pragma once
// Bullet's dynamic tree broadphase that also keeps its tree of moving proxies filed on a grid for
// short rays (RayGrid). The grid is rebuilt on the first ray after that tree changed: a proxy
// added, removed or given a new volume, or a step's pair search (which moves resting proxies to
// the other tree and rebalances). That is about once per step, so each car's wheel rays cost the
// same however many cars share the tree.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstdint>

#include "platform/physics/RayGrid.h"

namespace pv {

class PhysicsBroadphase final : public btDbvtBroadphase {
 public:
  // The grid of the moving tree (m_sets[0]) as it stands now.
  const RayGrid& MovingGrid();

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                 void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                 btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  void resetPool(btDispatcher* dispatcher) override;

 private:
  RayGrid grid;
  bool gridValid = false;
};

}  // namespace pv
