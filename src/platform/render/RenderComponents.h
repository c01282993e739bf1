#pragma once
namespace pv {
// Registers the render components (MeshRenderer, RoadRenderer, Camera, Light, RenderSettings,
// SpriteRenderer, TextMesh, BlobShadow) for scene and template files.
void RegisterRenderComponents();
}  // namespace pv
