#include "platform/render/RenderWorld.h"

#include "platform/render/MeshRenderer.h"

namespace pv {

RenderWorld& RenderWorld::Get() {
  static RenderWorld world;
  return world;
}

// Mesh renderers are the many (thousands of buildings), so they keep their slot for O(1) removal.
void RenderWorld::AddMesh(MeshRenderer* r) {
  if (r->worldIndex >= 0) return;
  r->worldIndex = static_cast<int>(meshes.size());
  meshes.push_back(r);
}

void RenderWorld::RemoveMesh(MeshRenderer* r) {
  if (r->worldIndex < 0) return;
  size_t i = static_cast<size_t>(r->worldIndex);
  meshes[i] = meshes.back();
  meshes[i]->worldIndex = static_cast<int>(i);
  meshes.pop_back();
  r->worldIndex = -1;
}

}  // namespace pv
