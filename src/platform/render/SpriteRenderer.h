#pragma once
// A flat picture in the world (lamp bulbs, markers): a quad of `size` metres in the object's XY
// plane, or turned to face the camera when billboard is set. Unlit, blended.
#include <string>

#include "platform/math/Math.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Component.h"

namespace pv {

class SpriteRenderer : public Component {
 public:
  Color color = Color::White();
  std::string texture = "circle";  // same names as MeshRenderer::texture
  Vector2 size{1};
  bool billboard = true;

  void OnEnable() override { RenderWorld::Add(RenderWorld::Get().sprites, this); }
  void OnDisable() override { RenderWorld::Remove(RenderWorld::Get().sprites, this); }
};

}  // namespace pv
