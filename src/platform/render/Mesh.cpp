/*
 * Packs and tints vertex colours and maintains mesh bounds and versions. Append and Clear raise
 * the version but leave the bounds alone, so a caller runs RecalculateBounds once its vertices are
 * final.
 */
#include "platform/render/Mesh.h"

namespace pv {

uint32_t PackColor(const Color& c) {
  auto b = [](float v) { return static_cast<uint32_t>(math::Clamp01(v) * 255.0f + 0.5f); };
  return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

static uint32_t MulColor(uint32_t a, uint32_t b) {
  uint32_t out = 0;
  for (int s = 0; s < 32; s += 8) {
    uint32_t x = (a >> s) & 0xFF, y = (b >> s) & 0xFF;
    // Adding 127 rounds to nearest, and white changes nothing: (255 * y + 127) / 255 = y.
    out |= ((x * y + 127) / 255) << s;
  }
  return out;
}

uint64_t Mesh::NextUid() {
  static uint64_t next = 0;
  return ++next;
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    boundsCenter = boundsExtents = Vector3(0);
    boundsRadius = 0;
    return;
  }
  Vector3 lo(vertices[0].position), hi(lo);
  for (const auto& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  boundsCenter = (lo + hi) * 0.5f;
  boundsExtents = (hi - lo) * 0.5f;
  float r2 = 0;
  // Measured to the farthest vertex, so never more than half the box diagonal.
  for (const auto& v : vertices) r2 = std::max(r2, math::SqrMagnitude(v.position - boundsCenter));
  boundsRadius = std::sqrt(r2);
}

void Mesh::Append(const Mesh& other, const Matrix4& m, uint32_t color) {
  // Read before vertices are added: the other mesh's index 0 must land on its first appended
  // vertex.
  uint32_t base = static_cast<uint32_t>(vertices.size());
  glm::mat3 n = glm::mat3(m);
  for (Vertex v : other.vertices) {
    v.position = Vector3(m * Vector4(v.position, 1));
    v.normal = math::Normalized(n * v.normal);
    v.color = MulColor(v.color, color);
    vertices.push_back(v);
  }
  for (uint32_t i : other.indices) indices.push_back(base + i);
  ++version;
}

void Mesh::Clear() {
  vertices.clear();
  indices.clear();
  ++version;
}

}  // namespace pv
