/*
 * Copies the factory's box quad by quad into a house mesh and registers it as solid.
 */
#include "art/Buildings.h"

#include "platform/render/MeshFactory.h"

namespace pv {

Mesh Buildings::Building() {
  Mesh box = MeshFactory::Box(), m;
  m.name = "Building";
  // No floor: it is never seen, and a town has thousands of houses.
  for (size_t q = 0; q < 6; ++q) {
    if (box.vertices[q * 4].normal.y < 0) continue;
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (size_t k = 0; k < 4; ++k) {
      Vertex v = box.vertices[q * 4 + k];
      if (v.normal.y != 0) v.uv = Vector2(0.02f, 0.02f);
      m.vertices.push_back(v);
    }
    // Box indices count from the box's first vertex: subtracting q * 4 leaves 0 to 3 within the
    // quad, and base moves them to its copy.
    for (size_t k = 0; k < 6; ++k)
      m.indices.push_back(base + box.indices[q * 6 + k] - static_cast<uint32_t>(q * 4));
  }
  m.RecalculateBounds();
  return m;
}

void Buildings::Register() {
  MeshFactory::Register("Building", [] {
    Mesh m = Building();
    m.solid = true;
    return MeshFactory::Share(std::move(m));
  });
}

}  // namespace pv
