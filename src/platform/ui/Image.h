#pragma once
// A picture widget: a sprite name, a tint and, for filled images (gauges, progress bars), the
// visible fraction.
#include <string>

#include "platform/ui/Graphic.h"

namespace pv {

class Image : public Graphic {
 public:
  enum class Type { SIMPLE = 0, SLICED = 1, TILED = 2, FILLED = 3 };
  enum class FillMethod { HORIZONTAL = 0, VERTICAL = 1, RADIAL90 = 2, RADIAL180 = 3, RADIAL360 = 4 };

  std::string sprite;        // resource name of the picture; empty draws a plain rectangle
  Type type = Type::SIMPLE;  // "imageType" in scene files ("type" names the component there)
  FillMethod fillMethod = FillMethod::HORIZONTAL;
  bool preserveAspect = false;
  // Corners of a SLICED image keep this size (canvas pixels) and take the sprite's four quarters.
  float sliceBorder = 12;

  float FillAmount() const { return fillAmount; }
  // Clamped to 0..1; a non-finite value leaves it unchanged.
  void SetFillAmount(float amount);

 private:
  friend void RegisterUIComponents();
  float fillAmount = 1;  // visible fraction 0..1 of a FILLED image
};

}  // namespace pv
