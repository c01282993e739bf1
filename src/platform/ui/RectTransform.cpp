/*
 * Sizes from the anchors, then places by the pivot: parent 200, anchors 0..1, sizeDelta -20, pivot
 * 0.5 give 180 wide at x = 10.
 */
#include "platform/ui/RectTransform.h"

namespace pv {

Vector4 RectTransform::RectIn(const Vector2& parentSize) const {
  Vector2 lo = anchorMin * parentSize;
  Vector2 hi = anchorMax * parentSize;
  Vector2 size = (hi - lo) + sizeDelta;
  Vector2 anchorPoint = lo + (hi - lo) * pivot;
  Vector2 corner = anchorPoint + anchoredPosition - size * pivot;
  return {corner.x, corner.y, size.x, size.y};
}

}  // namespace pv
