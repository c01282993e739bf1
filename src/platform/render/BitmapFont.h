#pragma once
// A small built-in 5x7 pixel font (digits, Latin capitals and common punctuation; small letters
// are drawn as capitals) for world-space text such as signs and number plates. Glyphs sit in
// 8x8 cells of a 16x8-cell atlas covering ASCII 0..127.
#include <string>

#include "platform/render/Mesh.h"
#include "platform/render/PixelImage.h"

namespace pv {

class BitmapFont {
 public:
  static constexpr int CELL = 8;
  static constexpr int COLUMNS = 16;
  static constexpr int ROWS = 8;
  static constexpr int GLYPH_WIDTH = 5;
  static constexpr int GLYPH_HEIGHT = 7;
  // Advance of one character, in glyph heights.
  static constexpr float ADVANCE = 6.0f / 7.0f;

  // White glyphs on transparent; row 0 of the image is the top.
  static PixelImage Atlas();
  // True when the character has a glyph of its own (after upper-casing).
  static bool HasGlyph(char c);
  // Quads for a line (or lines split by '\n') of text, one unit of glyph height per line, lying in
  // the XY plane facing -Z and anchored by `anchor` (0,0 = bottom-left, 0.5,0.5 = centre).
  static void BuildText(const std::string& text, Vector2 anchor, Mesh& out);
  // Width and height of the text in glyph heights.
  static Vector2 Measure(const std::string& text);
};

}  // namespace pv
