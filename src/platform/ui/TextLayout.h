#pragma once
// Places the characters of a label: lines broken at '\n' and, when wrapping, at spaces or between
// Chinese characters; the longest word that does not fit stays whole on its own line (it
// overflows). Works in pixels, with the origin at the top-left of the box and y growing down.
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace pv {

class Font;

class TextLayout {
 public:
  struct Placed {
    char32_t codepoint;
    float x;  // pen position from the left of its line
    int line;
  };
  struct Line {
    float width = 0;
    size_t first = 0, count = 0;  // into glyphs
  };

  int pixelSize = 0;
  float lineHeight = 0, ascender = 0;
  std::vector<Placed> glyphs;
  std::vector<Line> lines;

  // Width and height of the laid-out text.
  Vector2 Extent() const;
  // True when the text fits a box of this size (a word wider than the box does not).
  bool FitsIn(Vector2 box) const;

  // `width` <= 0 or !wrap: lines break only at '\n'.
  static TextLayout Lay(Font& font, const std::string& utf8, int pixelSize, float width, bool wrap,
                        float lineSpacing = 1);
  // The largest size in [minSize, maxSize] at which the text fits the box, else minSize.
  static int BestFit(Font& font, const std::string& utf8, int minSize, int maxSize, Vector2 box, bool wrap,
                     float lineSpacing = 1);

  static std::u32string Decode(const std::string& utf8);
};

}  // namespace pv
