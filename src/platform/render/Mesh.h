#pragma once
// Triangle mesh data on the CPU side. The renderer uploads it on first use and again when
// `version` changes; the GPU copy belongs to the renderer, so a mesh outlives any GL context.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace pv {

struct Vertex {
  Vector3 position{0};
  Vector3 normal{0, 1, 0};
  Vector2 uv{0};
  uint32_t color = 0xFFFFFFFFu;  // RGBA8, red in the low byte; multiplies the material colour
};

uint32_t PackColor(const Color& c);

class Mesh {
 public:
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  // Bounds in mesh space, from RecalculateBounds.
  Vector3 boundsCenter{0};
  Vector3 boundsExtents{0};
  float boundsRadius = 0;
  uint32_t version = 0;  // bump after editing so the renderer uploads again
  // Size of the finest feature in mesh units (a road marking's width), or 0. A mesh with one is
  // skipped once that feature would be far below a pixel wide at the nearest point of its bounds.
  float detailSize = 0;
  // Closed and filling its bounds box, like a house: it hides what lies behind it.
  bool solid = false;
  // A coarser stand-in the renderer draws when the mesh covers only a few pixels (may be null).
  std::shared_ptr<Mesh> lowDetail;
  // Tells meshes apart for the renderer's upload cache, even when one reuses a freed address.
  uint64_t uid = NextUid();

  void RecalculateBounds();
  // Appends another mesh transformed by `m` (normals by its rotation part), tinted by `color`.
  void Append(const Mesh& other, const Matrix4& m, uint32_t color = 0xFFFFFFFFu);
  void Clear();
  size_t TriangleCount() const { return indices.size() / 3; }

 private:
  static uint64_t NextUid();
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace pv
