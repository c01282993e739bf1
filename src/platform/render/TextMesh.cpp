/*
 * Lists the text with the render world while the component is live, and rebuilds its glyph mesh on
 * request when the text or anchor differs from the last build.
 */
#include "platform/render/TextMesh.h"

#include "platform/render/BitmapFont.h"
#include "platform/render/RenderWorld.h"

namespace pv {

void TextMesh::OnEnable() {
  RenderWorld::Add(RenderWorld::Get().texts, this);
}
void TextMesh::OnDisable() {
  RenderWorld::Remove(RenderWorld::Get().texts, this);
}

const Mesh& TextMesh::GetMesh() {
  if (builtText != text || builtAnchor != anchor || (mesh.version == 0 && !text.empty())) {
    builtText = text;
    builtAnchor = anchor;
    BitmapFont::BuildText(text, anchor, mesh);
  }
  return mesh;
}

}  // namespace pv
