#pragma once
// The leaves of one broadphase tree filed on a horizontal grid, for short rays: a wheel's ray
// finds the few leaves whose cells it crosses instead of walking a tree that holds every car, so
// its cost does not grow with the number of cars. Leaves wider than a few cells (endless grounds,
// large volumes) are kept on a list every query returns. The grid holds the leaves as they were
// when it was built: rebuild it whenever the tree changes.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <cstdint>
#include <vector>

namespace pv {

class RayGrid {
 public:
  static constexpr float CELL = 16.0f;  // m, on x and z
  // A leaf spanning more cells than this, on x times z, goes on the list of wide leaves.
  static constexpr int MAX_LEAF_CELLS = 9;
  // A query box spanning more cells than this is better served by the tree.
  static constexpr int MAX_QUERY_CELLS = 4;
  // m: longer rays are better served by the tree.
  static constexpr float MAX_RAY = 2.0f;

  void Build(const btDbvt& tree);

  // The leaves whose cells the box [lo, hi] touches and every wide leaf, each once, in the tree's
  // order. False (and `out` untouched) when the box spans too many cells.
  bool Gather(const btVector3& lo, const btVector3& hi, std::vector<const btDbvtNode*>& out) const;

  // Whether a grid built with this leaf returns it from every query whose box holds `point`, or
  // turns every such query down (the tree then serves it).
  static bool Gathers(const btDbvtVolume& leaf, const btVector3& point);

 private:
  struct CellRange {
    int x0, z0, x1, z1;
  };
  static bool Cells(const btVector3& lo, const btVector3& hi, CellRange& r);
  uint32_t Bucket(int x, int z) const;

  std::vector<const btDbvtNode*> leaves;  // the tree's leaves, in its depth-first order
  std::vector<uint32_t> wide;             // indices into leaves
  std::vector<uint32_t> bucketStart;      // bucket b holds entries[bucketStart[b] .. bucketStart[b + 1])
  std::vector<uint32_t> entries;          // indices into leaves, by bucket
  std::vector<int> cells;                 // per leaf while building: x0, z0, x1, z1, or wide
  std::vector<const btDbvtNode*> stack;   // the walk while building
  uint32_t bucketMask = 0;
  // With the fewest buckets (a tree of a few leaves), each leaf's buckets as bits, all set for a
  // wide leaf: a query takes the leaves whose bits meet its cells' buckets, in order, without the
  // marks and the sort.
  static constexpr uint32_t MASK_BUCKETS = 64;
  std::vector<uint64_t> bucketBits;
  // Marks the leaves a query has taken, so that one in several cells is taken once.
  mutable std::vector<uint32_t> seen;
  mutable uint32_t query = 0;
  mutable std::vector<uint32_t> scratch;
};

}  // namespace pv
