/*
 * Resolves which mesh a renderer draws and keeps it listed in the render world while enabled.
 */
#include "platform/render/MeshRenderer.h"

#include <utility>

#include "platform/log/Log.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/RenderWorld.h"

namespace pv {

const MeshPtr& MeshRenderer::GetMesh() {
  // Emptied before the call, so the maker runs once.
  if (makeLater) custom = std::exchange(makeLater, nullptr)();
  if (custom) return custom;
  if (namedFor != mesh) {
    // Remembered even when unknown, so the warning comes once per change of name.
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
