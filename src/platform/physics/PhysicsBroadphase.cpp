#include "platform/physics/PhysicsBroadphase.h"

namespace pv {

namespace {
// The last broadphase found to be ours: most rays go through the same world, and finding out
// otherwise takes a dynamic_cast.
thread_local PhysicsBroadphase* known = nullptr;
}  // namespace

PhysicsBroadphase::~PhysicsBroadphase() {
  if (known == this) known = nullptr;
}

PhysicsBroadphase* PhysicsBroadphase::Of(btBroadphaseInterface* broadphase) {
  if (broadphase == known) return known;
  auto* ours = dynamic_cast<PhysicsBroadphase*>(broadphase);
  if (ours) known = ours;
  return ours;
}

void PhysicsBroadphase::MarkGrid() {
  updatesAtBuild = m_updates_done;
  movingAtBuild = m_sets[0].m_leaves;
  restingAtBuild = m_sets[1].m_leaves;
}

const RayGrid* PhysicsBroadphase::StaleShortRayGrid() {
  gridValid = false;
  if (++asked * RAY_LEAVES < m_sets[0].m_leaves) return nullptr;
  grid.Build(m_sets[0]);
  gridValid = true;
  MarkGrid();
  asked = 0;
  return &grid;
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

void PhysicsBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  // The pair search rebalances the moving tree, which keeps its leaves as they are, moves the
  // proxies that were not updated for a while to the resting tree, and halves m_updates_done: a
  // grid current before it stays current if no leaf left.
  const bool current = GridCurrent();
  btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
  gridValid = current && m_sets[0].m_leaves == movingAtBuild;
  if (gridValid) MarkGrid();
}

void PhysicsBroadphase::resetPool(btDispatcher* dispatcher) {
  gridValid = false;
  btDbvtBroadphase::resetPool(dispatcher);
}

}  // namespace pv
