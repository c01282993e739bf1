#pragma once
// A soft dark patch on the ground under an object (cars): cheaper than real shadows and enough
// to seat a car on the road. It lies flat at the object's position plus `offset`, turned with
// the object's heading.
#include "platform/math/Math.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Component.h"

namespace pv {

class BlobShadow : public Component {
 public:
  Vector2 size{2.2f, 4.8f};  // width, length in metres
  float opacity = 0.55f;
  Vector3 offset{0, 0.03f, 0};

  void OnEnable() override { RenderWorld::Add(RenderWorld::Get().shadows, this); }
  void OnDisable() override { RenderWorld::Remove(RenderWorld::Get().shadows, this); }
};

}  // namespace pv
