#include "platform/physics/PhysicsBroadphase.h"

#include <cstring>

namespace pv {

const RayGrid& PhysicsBroadphase::MovingGrid() {
  if (!gridValid) {
    grid.Build(m_sets[0]);
    gridValid = true;
  }
  return grid;
}

btBroadphaseProxy* PhysicsBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                  int shapeType, void* userPtr, int collisionFilterGroup,
                                                  int collisionFilterMask, btDispatcher* dispatcher) {
  gridValid = false;
  return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                       collisionFilterMask, dispatcher);
}

void PhysicsBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  gridValid = false;
  btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void PhysicsBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin,
                                const btVector3& aabbMax, btDispatcher* dispatcher) {
  // Most updates of a mover stay inside the fattened volume its leaf already has: those change
  // nothing the grid holds. One
  // resting in the other tree comes back to the moving one.
  auto* proxy = static_cast<btDbvtProxy*>(absproxy);
  const btDbvtNode* leaf = proxy->leaf;
  const int stage = proxy->stage;
  const btDbvtVolume before = leaf->volume;
  btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
  if (stage == STAGECOUNT || proxy->leaf != leaf ||
      std::memcmp(&before, &proxy->leaf->volume, sizeof before) != 0)
    gridValid = false;
}

void PhysicsBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  gridValid = false;
  btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void PhysicsBroadphase::resetPool(btDispatcher* dispatcher) {
  gridValid = false;
  btDbvtBroadphase::resetPool(dispatcher);
}

}  // namespace pv
