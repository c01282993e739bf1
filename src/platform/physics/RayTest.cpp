#include "platform/physics/RayTest.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <type_traits>
#include <vector>

#include "platform/physics/PhysicsBroadphase.h"
#include "platform/physics/RayTestFew.h"
#include "platform/physics/RayTestWalker.h"

namespace pv {
namespace {
using raywalk::EnterBox;
using raywalk::RayWalker;

// Walks one tree nearer child first and skips nodes beyond the best hit so far (Bullet's own walk
// visits every node the whole ray crosses, from a stack it allocates per ray). False when the
// tree is too deep for the stack.
template <typename Walker>
bool WalkTree(const btDbvt& tree, Walker& walker) {
  auto& cb = walker.cb;
  const btVector3& from = walker.from;
  const btScalar length = walker.length;
  const btVector3 inv = walker.m_rayDirectionInverse;
  struct Item {
    const btDbvtNode* node;
    btScalar enter;
  };
  Item stack[128];
  int top = 0;
  btScalar enter;
  if (tree.m_root && EnterBox(tree.m_root->volume, from, inv, length, enter))
    stack[top++] = {tree.m_root, enter};
  while (top > 0) {
    const Item item = stack[--top];
    const btScalar reach = cb.m_closestHitFraction * length;
    if (item.enter > reach) continue;
    const btDbvtNode* n = item.node;
    if (n->isleaf()) {
      walker.process(static_cast<const btBroadphaseProxy*>(n->data));
      if (cb.m_closestHitFraction == 0) return true;
      continue;
    }
    btScalar e0, e1;
    const bool h0 = EnterBox(n->childs[0]->volume, from, inv, reach, e0);
    const bool h1 = EnterBox(n->childs[1]->volume, from, inv, reach, e1);
    if (top + 2 > 128) return false;
    if (h0 && h1) {
      const bool firstNearer = e0 <= e1;
      stack[top++] = firstNearer ? Item{n->childs[1], e1} : Item{n->childs[0], e0};
      stack[top++] = firstNearer ? Item{n->childs[0], e0} : Item{n->childs[1], e1};
    } else if (h0) {
      stack[top++] = {n->childs[0], e0};
    } else if (h1) {
      stack[top++] = {n->childs[1], e1};
    }
  }
  return true;
}

// The leaves of the grid's cells along the ray, nearest entry first; false when the ray is too
// long for the grid.
template <typename Walker>
bool WalkGrid(const RayGrid& grid, Walker& walker) {
  auto& cb = walker.cb;
  const btVector3& from = walker.from;
  const btVector3 inv = walker.m_rayDirectionInverse;
  const btScalar reach = cb.m_closestHitFraction * walker.length;
  const btVector3 end = from + walker.dir * reach;
  static thread_local std::vector<const btDbvtNode*> leaves;
  leaves.clear();
  btVector3 lo = from, hi = from;
  lo.setMin(end);
  hi.setMax(end);
  if (!grid.Gather(lo, hi, leaves)) return false;
  struct Entry {
    btScalar enter;
    const btDbvtNode* leaf;
  };
  static thread_local std::vector<Entry> entered;
  entered.clear();
  for (const btDbvtNode* leaf : leaves) {
    btScalar enter;
    if (EnterBox(leaf->volume, from, inv, reach, enter)) entered.push_back({enter, leaf});
  }
  // Few leaves: an insertion sort, which also keeps the grid's order among equal entries.
  for (size_t i = 1; i < entered.size(); ++i)
    for (size_t j = i; j > 0 && entered[j].enter < entered[j - 1].enter; --j)
      std::swap(entered[j], entered[j - 1]);
  for (const Entry& e : entered) {
    if (e.enter > cb.m_closestHitFraction * walker.length) break;
    walker.process(static_cast<const btBroadphaseProxy*>(e.leaf->data));
    if (cb.m_closestHitFraction == 0) break;
  }
  return true;
}

// The resting tree, then the moving one (on its grid when there is one and the ray is short).
template <typename Walker>
void NearestFirst(btDbvtBroadphase& broadphase, PhysicsBroadphase* gridded, Walker& walker) {
  if (!WalkTree(broadphase.m_sets[1], walker)) {  // a degenerate tree: fall back to the plain walk
    walker.PrepareForBullet();
    broadphase.rayTest(walker.from, walker.to, walker);
    return;
  }
  if (walker.cb.m_closestHitFraction == 0) return;
  // Only short rays (a wheel's): a long one crosses many cells, where the tree prunes better.
  if (gridded && walker.length <= RayGrid::MAX_RAY)
    if (const RayGrid* grid = gridded->ShortRayGrid(); grid && WalkGrid(*grid, walker)) return;
  if (!WalkTree(broadphase.m_sets[0], walker)) {
    walker.PrepareForBullet();
    broadphase.rayTest(walker.from, walker.to, walker);
  }
}

template <typename Callback>
void RayTestWith(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                 Callback& callback) {
  if (!((to - from).length2() > 0)) return;
  RayWalker<Callback> walker(from, to, callback);
  btBroadphaseInterface* broadphase = const_cast<btCollisionWorld&>(world).getBroadphase();
  if (PhysicsBroadphase* ours = PhysicsBroadphase::Of(broadphase)) {
    if constexpr (std::is_same_v<Callback, NearestSolidRay>)
      if (ours->m_sets[0].m_leaves + ours->m_sets[1].m_leaves <= raywalk::FEW_PROXIES &&
          raywalk::NearestOfFew(*ours, walker))
        return;
    NearestFirst(*ours, ours, walker);
  } else if (auto* dbvt = dynamic_cast<btDbvtBroadphase*>(broadphase)) {
    NearestFirst(*dbvt, nullptr, walker);
  } else {
    walker.PrepareForBullet();
    broadphase->rayTest(from, to, walker);
  }
}
}  // namespace

void RayTest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback) {
  RayTestWith(world, from, to, callback);
}

void RayTest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
             NearestSolidRay& callback) {
  RayTestWith(world, from, to, callback);
}

}  // namespace pv
