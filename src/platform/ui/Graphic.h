#pragma once
// Base of the visible widgets: a tint colour and whether pointer events stop on it.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pv {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // Colour after the alpha of every enclosing canvas group (what would be drawn).
  Color EffectiveColor() const;
};

}  // namespace pv
