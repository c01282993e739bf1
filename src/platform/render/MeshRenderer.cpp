#include "platform/render/MeshRenderer.h"

#include "platform/log/Log.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/RenderWorld.h"

namespace pv {

const MeshPtr& MeshRenderer::GetMesh() {
  if (custom) return custom;
  if (namedFor != mesh) {
    namedFor = mesh;
    named = mesh.empty() ? nullptr : MeshFactory::Get(mesh);
    if (!named && !mesh.empty()) Log::Warningf("render", "unknown mesh \"", mesh, "\"");
  }
  return named;
}

void MeshRenderer::OnEnable() {
  RenderWorld::Get().AddMesh(this);
}
void MeshRenderer::OnDisable() {
  RenderWorld::Get().RemoveMesh(this);
}

}  // namespace pv
