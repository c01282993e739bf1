#pragma once
// Bullet's dynamic tree broadphase that also files its tree of moving proxies on a grid for short
// rays (RayGrid), so that each car's wheel rays cost the same however many cars share the tree.
// The grid is built from the tree as it stands and is good until the tree changes: a proxy added
// or removed, one given a new volume (Bullet counts those in m_updates_done) or moved between the
// moving and the resting tree. While cars drive that is about once per step.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "platform/physics/RayGrid.h"

namespace pv {

class PhysicsBroadphase final : public btDbvtBroadphase {
 public:
  PhysicsBroadphase() = default;
  ~PhysicsBroadphase() override;
  PhysicsBroadphase(const PhysicsBroadphase&) = delete;
  PhysicsBroadphase& operator=(const PhysicsBroadphase&) = delete;
  // The broadphase as ours, or null when it is another kind.
  static PhysicsBroadphase* Of(btBroadphaseInterface* broadphase);

  // The grid of the moving tree (m_sets[0]) as it stands now, or null while walking the tree is
  // cheaper. A build costs about as much as walking that tree for one ray per RAY_LEAVES of its
  // leaves, so the grid is built once that many short rays asked since it went out of date: a
  // lesson with one car keeps walking, a street of cars uses the grid.
  const RayGrid* ShortRayGrid() { return GridCurrent() ? &grid : StaleShortRayGrid(); }
  static constexpr int RAY_LEAVES = 2;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                 void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                 btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  void resetPool(btDispatcher* dispatcher) override;

 private:
  // A new volume counts in m_updates_done, and a proxy that comes back from the resting tree
  // changes both trees' counts.
  bool GridCurrent() const {
    return gridValid && m_updates_done == updatesAtBuild && m_sets[0].m_leaves == movingAtBuild &&
           m_sets[1].m_leaves == restingAtBuild;
  }
  const RayGrid* StaleShortRayGrid();
  void MarkGrid();

  RayGrid grid;
  bool gridValid = false;
  // The tree as the grid saw it.
  unsigned updatesAtBuild = 0;
  int movingAtBuild = 0, restingAtBuild = 0;
  int asked = 0;  // short rays since the grid went out of date
};

}  // namespace pv
