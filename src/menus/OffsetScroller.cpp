#include "menus/OffsetScroller.h"

#include <cmath>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace pv {

void OffsetScroller::Start() {
  if (auto* r = GetComponent<MeshRenderer>()) original = r->textureOffset;
  started = true;
}

void OffsetScroller::Update() {
  auto* r = GetComponent<MeshRenderer>();
  if (!r || !started) return;
  const double v = Time::GameTime() * scrollSpeed;
  float f = static_cast<float>(v - std::floor(v));
  if (f >= 1) f = 0;  // a fraction just below 1 may round up to it as a float
  r->textureOffset = {original.x, f};
}

void OffsetScroller::OnDisable() {
  if (auto* r = GetComponent<MeshRenderer>(); r && started) r->textureOffset = original;
}

}  // namespace pv
