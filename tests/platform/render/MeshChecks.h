#pragma once
#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace pv::test {

// Front faces run counter-clockwise on screen; in the left-handed world that makes the plain
// cross product of a front triangle's edges point into the solid, against the outward normal.
inline int WrongWayTriangles(const Mesh& m) {
  int wrong = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vertex& a = m.vertices[m.indices[i]];
    const Vertex& b = m.vertices[m.indices[i + 1]];
    const Vertex& c = m.vertices[m.indices[i + 2]];
    Vector3 n = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(n) < 1e-9f) continue;
    if (glm::dot(n, a.normal + b.normal + c.normal) >= 0) ++wrong;
  }
  return wrong;
}

}  // namespace pv::test
