#include "platform/physics/RayGrid.h"

#include <algorithm>
#include <functional>

namespace pv {

namespace {
constexpr float CELL_RANGE = 1e6f;  // cells beyond this many metres count as wide

int CellOf(float x) {
  const float c = x * (1.0f / RayGrid::CELL);
  const int i = static_cast<int>(c);
  return c < static_cast<float>(i) ? i - 1 : i;  // floor
}

// Few items, mostly in order already.
template <typename T, typename Less>
void InsertionSort(std::vector<T>& v, Less less) {
  for (size_t i = 1; i < v.size(); ++i)
    for (size_t j = i; j > 0 && less(v[j], v[j - 1]); --j) std::swap(v[j], v[j - 1]);
}
}  // namespace

bool RayGrid::Cells(const btVector3& lo, const btVector3& hi, CellRange& r) {
  // Not finite, or too far out for int cells: wide.
  if (!(lo.x() > -CELL_RANGE && hi.x() < CELL_RANGE && lo.z() > -CELL_RANGE && hi.z() < CELL_RANGE))
    return false;
  r.x0 = CellOf(lo.x());
  r.x1 = CellOf(hi.x());
  r.z0 = CellOf(lo.z());
  r.z1 = CellOf(hi.z());
  return r.x1 >= r.x0 && r.z1 >= r.z0;
}

uint32_t RayGrid::Bucket(int x, int z) const {
  const uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u;
  return (h ^ (h >> 15)) & bucketMask;
}

void RayGrid::Build(const btDbvt& tree) {
  leaves.clear();
  wide.clear();
  stack.clear();
  if (tree.m_root) stack.push_back(tree.m_root);
  while (!stack.empty()) {
    const btDbvtNode* n = stack.back();
    stack.pop_back();
    if (n->isleaf()) {
      leaves.push_back(n);
    } else {
      stack.push_back(n->childs[1]);
      stack.push_back(n->childs[0]);
    }
  }
  uint32_t buckets = MASK_BUCKETS;
  while (buckets < 2 * leaves.size()) buckets *= 2;
  bucketMask = buckets - 1;
  bucketStart.assign(buckets + 1, 0);
  seen.assign(leaves.size(), 0);
  query = 0;

  // Count the entries of each bucket, then file them.
  cells.resize(4 * leaves.size());
  bucketBits.clear();
  if (buckets == MASK_BUCKETS) bucketBits.assign(leaves.size(), ~uint64_t(0));
  for (uint32_t i = 0; i < leaves.size(); ++i) {
    CellRange r;
    const btDbvtVolume& v = leaves[i]->volume;
    int* c = &cells[4 * i];
    if (!Cells(v.Mins(), v.Maxs(), r) ||
        static_cast<int64_t>(r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) > MAX_LEAF_CELLS) {
      wide.push_back(i);
      c[0] = 1, c[2] = 0;  // an empty range
      continue;
    }
    c[0] = r.x0, c[1] = r.z0, c[2] = r.x1, c[3] = r.z1;
    if (!bucketBits.empty()) {
      bucketBits[i] = 0;
      for (int x = r.x0; x <= r.x1; ++x)
        for (int z = r.z0; z <= r.z1; ++z) bucketBits[i] |= uint64_t(1) << Bucket(x, z);
    }
    for (int x = r.x0; x <= r.x1; ++x)
      for (int z = r.z0; z <= r.z1; ++z) ++bucketStart[Bucket(x, z) + 1];
  }
  for (uint32_t b = 0; b < buckets; ++b) bucketStart[b + 1] += bucketStart[b];
  entries.resize(bucketStart[buckets]);
  for (uint32_t i = 0; i < leaves.size(); ++i) {
    const int* c = &cells[4 * i];
    for (int x = c[0]; x <= c[2]; ++x)
      for (int z = c[1]; z <= c[3]; ++z) entries[bucketStart[Bucket(x, z)]++] = i;
  }
  // Filing moved each start to the next bucket's: move them back.
  for (uint32_t b = buckets; b > 0; --b) bucketStart[b] = bucketStart[b - 1];
  bucketStart[0] = 0;
}

bool RayGrid::Gathers(const btDbvtVolume& leaf, const btVector3& point) {
  CellRange r, at;
  if (!Cells(leaf.Mins(), leaf.Maxs(), r) ||
      static_cast<int64_t>(r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) > MAX_LEAF_CELLS)
    return true;                              // wide: every query takes it
  if (!Cells(point, point, at)) return true;  // no box holding the point passes Cells
  return r.x0 <= at.x0 && at.x0 <= r.x1 && r.z0 <= at.z0 && at.z0 <= r.z1;
}

bool RayGrid::Gather(const btVector3& lo, const btVector3& hi, std::vector<const btDbvtNode*>& out) const {
  CellRange r;
  if (!Cells(lo, hi, r) || static_cast<int64_t>(r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) > MAX_QUERY_CELLS)
    return false;
  if (!bucketBits.empty()) {
    uint64_t wanted = 0;
    for (int x = r.x0; x <= r.x1; ++x)
      for (int z = r.z0; z <= r.z1; ++z) wanted |= uint64_t(1) << Bucket(x, z);
    for (uint32_t i = 0; i < leaves.size(); ++i)
      if (bucketBits[i] & wanted) out.push_back(leaves[i]);
    return true;
  }
  if (r.x0 == r.x1 && r.z0 == r.z1) {
    // One cell (most wheel rays): its bucket and the wide list are each in the tree's order and
    // share no leaf, so merging them gives that order; a leaf filed twice in the bucket (two of
    // its cells hash alike) sits twice in a row.
    const uint32_t b = Bucket(r.x0, r.z0);
    uint32_t k = bucketStart[b];
    const uint32_t end = bucketStart[b + 1];
    size_t w = 0;
    while (k < end || w < wide.size()) {
      if (k < end && (w == wide.size() || entries[k] < wide[w])) {
        if (k == bucketStart[b] || entries[k] != entries[k - 1]) out.push_back(leaves[entries[k]]);
        ++k;
      } else {
        out.push_back(leaves[wide[w++]]);
      }
    }
    return true;
  }
  if (++query == 0) {  // the marks wrapped: start afresh
    std::fill(seen.begin(), seen.end(), 0);
    query = 1;
  }
  std::vector<uint32_t>& taken = scratch;
  taken.clear();
  auto take = [&](uint32_t i) {
    if (seen[i] == query) return;
    seen[i] = query;
    taken.push_back(i);
  };
  for (uint32_t i : wide) take(i);
  for (int x = r.x0; x <= r.x1; ++x)
    for (int z = r.z0; z <= r.z1; ++z) {
      const uint32_t b = Bucket(x, z);
      for (uint32_t k = bucketStart[b]; k < bucketStart[b + 1]; ++k) take(entries[k]);
    }
  InsertionSort(taken, std::less<uint32_t>());
  for (uint32_t i : taken) out.push_back(leaves[i]);
  return true;
}

}  // namespace pv
