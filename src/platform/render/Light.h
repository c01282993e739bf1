#pragma once
// The sun: a directional light shining along its transform's forward.
#include "platform/math/Math.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Component.h"

namespace pv {

class Light : public Component {
 public:
  Color color{1, 0.96f, 0.9f, 1};
  float intensity = 1.0f;

  void OnEnable() override { RenderWorld::Add(RenderWorld::Get().lights, this); }
  void OnDisable() override { RenderWorld::Remove(RenderWorld::Get().lights, this); }
};

}  // namespace pv
