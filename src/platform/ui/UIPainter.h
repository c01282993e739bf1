#pragma once
// Turns the shown interface into triangles: images (plain, sprite, sliced frame, filled bar or
// dial), labels from the font's glyph atlas (aligned, wrapped, best fit, outlined), each faded by
// its canvas groups, and a frame round the selectable that has the keyboard focus.
#include "platform/math/Math.h"
#include "platform/ui/UIDrawList.h"

namespace pv {

class Image;
class Text;
struct UIElement;

class UIPainter {
 public:
  // Lays out and paints every canvas into `out` (cleared first).
  static void Paint(UIDrawList& out);

  static void PaintImage(const Image& image, const UIElement& e, UIDrawList& out);
  static void PaintText(const Text& text, const UIElement& e, UIDrawList& out);
  static void PaintFrame(const Vector4& rect, float width, const Color& color, UIDrawList& out);
};

}  // namespace pv
