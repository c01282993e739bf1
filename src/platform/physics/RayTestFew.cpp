#include "platform/physics/RayTestFew.h"

#include "platform/physics/PhysicsBroadphase.h"

namespace pv::raywalk {
namespace {

// Share of the ray's length by which the nearest hit must lead every other: far above the
// rounding of a fraction turned back into a distance, far below anything a wheel can feel.
constexpr btScalar CLEAR_SHARE = 1e-4f;

struct Hit {
  btScalar t = 0, enter = 0;
  btVector3 normal{0, 0, 0};
  btCollisionObject* object = nullptr;
  const btDbvtProxy* proxy = nullptr;
  int part = -1;
};

}  // namespace

bool NearestOfFew(PhysicsBroadphase& broadphase, RayWalker<NearestSolidRay>& walker) {
  NearestSolidRay& cb = walker.cb;
  if (cb.m_closestHitFraction == 0) return false;
  const btScalar reach = cb.m_closestHitFraction * walker.length;
  const btVector3 inv = walker.m_rayDirectionInverse;
  Hit best;
  bool hit = false;
  btScalar next = BT_LARGE_FLOAT;  // the nearest hit after the best
  auto offer = [&](btScalar t, const btVector3& n, btCollisionObject* o, const btDbvtProxy* p, int part,
                   btScalar enter) {
    if (hit && !(t < best.t)) {
      next = std::min(next, t);
      return;
    }
    if (hit) next = best.t;
    best = {t, enter, n, o, p, part};
    hit = true;
  };
  for (int stage = 0; stage <= btDbvtBroadphase::STAGECOUNT; ++stage)
    for (const btDbvtProxy* p = broadphase.m_stageRoots[stage]; p; p = p->links[1]) {
      auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
      if (!cb.needsCollision(o->getBroadphaseHandle())) continue;
      btScalar enter;
      if (!EnterBox(p->leaf->volume, walker.from, inv, reach, enter)) continue;
      const btCollisionShape* shape = o->getCollisionShape();
      btScalar t;
      btVector3 n;
      if (walker.ExactType(shape->getShapeType())) {
        if (walker.Exact(shape, o->getWorldTransform(), t, n)) offer(t, n, o, p, -1, enter);
        continue;
      }
      if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      if (!walker.ExactParts(*compound)) return false;
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        if (walker.Exact(compound->getChildShape(i), o->getWorldTransform() * compound->getChildTransform(i),
                         t, n))
          offer(t, n, o, p, i, enter);
    }

  const bool shortRay = walker.length <= RayGrid::MAX_RAY;
  if (!hit) {
    // The walk takes nothing and asks for the grid once the resting tree is done.
    if (shortRay) broadphase.ShortRayGrid();
    return true;
  }
  // Every other hit lies beyond what the best leaves as the reach once taken, and the walk comes
  // to the best's leaf (its entry lies before every reach the walk has until then).
  const btScalar margin = CLEAR_SHARE * walker.length;
  if (!(next > best.t + margin) || !(best.enter <= best.t + margin * 0.5f)) return false;
  const bool resting = best.proxy->stage == btDbvtBroadphase::STAGECOUNT;
  // A moving leaf may be served by the grid, which must hold it for the cells at the ray's start.
  if (!resting && !RayGrid::Gathers(best.proxy->leaf->volume, walker.from)) return false;
  const btScalar fraction = best.t / walker.length;
  // The walk stops after the resting tree when that tree gave a hit at the ray's start.
  if (shortRay && !(resting && fraction == 0)) broadphase.ShortRayGrid();
  btCollisionWorld::LocalShapeInfo part;
  part.m_shapePart = -1;
  part.m_triangleIndex = best.part;
  btCollisionWorld::LocalRayResult result(best.object, best.part >= 0 ? &part : nullptr, best.normal,
                                          fraction);
  cb.addSingleResult(result, true);
  return true;
}

}  // namespace pv::raywalk
