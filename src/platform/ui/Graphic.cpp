/*
 * Fades a widget's tint with its canvas groups, leaving the stored colour unchanged.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/CanvasGroup.h"

namespace pv {

Color Graphic::EffectiveColor() const {
  Color c = color;
  c.a *= CanvasGroup::AlphaAt(*gameObject);
  return c;
}

}  // namespace pv
