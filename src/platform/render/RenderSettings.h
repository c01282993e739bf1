#pragma once
// Sky, ambient light and fog of a scene (the first live one wins; defaults without any).
#include "platform/math/Math.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Component.h"

namespace pv {

class RenderSettings : public Component {
 public:
  Color skyTopColor{0.32f, 0.52f, 0.85f, 1};
  Color skyHorizonColor{0.75f, 0.84f, 0.93f, 1};
  Color skyGroundColor{0.45f, 0.47f, 0.45f, 1};
  Color ambientLight{0.42f, 0.44f, 0.5f, 1};
  bool fog = true;
  Color fogColor{0.75f, 0.84f, 0.93f, 1};
  // Far enough for a town; past the end nothing is drawn, which keeps a software renderer fast.
  float fogStart = 110.0f;
  float fogEnd = 350.0f;

  void OnEnable() override { RenderWorld::Add(RenderWorld::Get().settings, this); }
  void OnDisable() override { RenderWorld::Remove(RenderWorld::Get().settings, this); }
};

}  // namespace pv
