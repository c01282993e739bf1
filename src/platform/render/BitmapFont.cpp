/*
 * Draws text from a table of pixel patterns. Atlas paints each pattern into the cell given by its
 * character code, and BuildText computes texture coordinates from the same code, so both must keep
 * the same cell layout. Measure gives the text size that BuildText needs to place the anchor, so
 * their line and character spacing must also match. Lengths in the mesh are in glyph heights,
 * which makes one pixel 1/7 of a unit.
 */
#include "platform/render/BitmapFont.h"

#include <array>
#include <cctype>

namespace pv {

namespace {

// One character and its picture, top row first. Atlas reads exactly GLYPH_WIDTH characters of each
// of GLYPH_HEIGHT rows, so shorter strings would be read past their end.
struct Glyph {
  char c;
  const char* rows[7];
};

// Seven rows of five pixels each, '#' on.
constexpr Glyph GLYPHS[] = {
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"###  ", "#  # ", "#   #", "#   #", "#   #", "#  # ", "###  "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {'=', {"     ", "     ", "#####", "     ", "#####", "     ", "     "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {',', {"     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "}},
    {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    {'/', {"     ", "    #", "   # ", "  #  ", " #   ", "#    ", "     "}},
    {'\'', {"  #  ", "  #  ", " #   ", "     ", "     ", "     ", "     "}},
    {'"', {" # # ", " # # ", "     ", "     ", "     ", "     ", "     "}},
    {'(', {"   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "}},
    {')', {" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "}},
    {'%', {"##   ", "##  #", "   # ", "  #  ", " #   ", "#  ##", "   ##"}},
    {'#', {" # # ", " # # ", "#####", " # # ", "#####", " # # ", " # # "}},
    {'*', {"     ", "  #  ", "# # #", " ### ", "# # #", "  #  ", "     "}},
    {'_', {"     ", "     ", "     ", "     ", "     ", "     ", "#####"}},
    {'<', {"   # ", "  #  ", " #   ", "#    ", " #   ", "  #  ", "   # "}},
    {'>', {" #   ", "  #  ", "   # ", "    #", "   # ", "  #  ", " #   "}},
};

// Linear search after upper-casing, so 'a' finds the glyph of 'A'. The result is null for
// characters missing from the table, the space among them. The cast to unsigned char is needed
// because toupper is undefined for negative values other than EOF.
const Glyph* Find(char c) {
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const auto& g : GLYPHS)
    if (g.c == c) return &g;
  return nullptr;
}

}  // namespace

// False for a space too, although BuildText still leaves room for one.
bool BitmapFont::HasGlyph(char c) {
  return Find(c) != nullptr;
}

PixelImage BitmapFont::Atlas() {
  PixelImage img(COLUMNS * CELL, ROWS * CELL);
  for (int code = 0; code < 128; ++code) {
    const Glyph* g = Find(static_cast<char>(code));
    // Find maps small letters to capitals, so the second test leaves their own cells empty;
    // BuildText never points at those.
    if (!g || static_cast<unsigned char>(code) != static_cast<unsigned char>(g->c)) continue;
    // 'A' is code 65: column 1, row 4, so its cell starts at pixel (8, 32).
    int cx = (code % COLUMNS) * CELL, cy = (code / COLUMNS) * CELL;
    for (int r = 0; r < GLYPH_HEIGHT; ++r)
      for (int x = 0; x < GLYPH_WIDTH; ++x)
        if (g->rows[r][x] == '#') img.SetPixel(cx + x, cy + r, Color::White());
  }
  return img;
}

Vector2 BitmapFont::Measure(const std::string& text) {
  int lines = 1, longest = 0, col = 0;
  // Counts bytes, so a character that takes two bytes in UTF-8 fills two columns, just as in
  // BuildText.
  for (char c : text) {
    if (c == '\n') {
      ++lines;
      col = 0;
      continue;
    }
    longest = std::max(longest, ++col);
  }
  // The last character adds its width without the gap after it: three characters give 2 * 6/7 +
  // 5/7 = 17/7. Text without characters has width 0.
  float w = longest > 0 ? (longest - 1) * ADVANCE + static_cast<float>(GLYPH_WIDTH) / GLYPH_HEIGHT : 0;
  // Two pixels separate the lines, so two lines are 2 + 2/7 high. Empty text still counts as one
  // line.
  return {w, lines + (lines - 1) * (2.0f / GLYPH_HEIGHT)};
}

void BitmapFont::BuildText(const std::string& text, Vector2 anchor, Mesh& out) {
  // The loop below only appends, so without this the quads of the previous text would stay in the
  // mesh.
  out.vertices.clear();
  out.indices.clear();
  Vector2 size = Measure(text);
  float lineStep = 1.0f + 2.0f / GLYPH_HEIGHT;
  // y is the bottom edge of the current line and starts at the top one. For two lines with
  // anchor.y = 0 it is 16/7 - 1 = 9/7, and one lineStep of 9/7 brings the last line to 0.
  float x0 = -anchor.x * size.x, y = size.y - 1 - anchor.y * size.y;
  float x = x0;
  const float gw = static_cast<float>(GLYPH_WIDTH) / GLYPH_HEIGHT;
  const float atlasW = COLUMNS * CELL, atlasH = ROWS * CELL;
  for (char ch : text) {
    if (ch == '\n') {
      x = x0;
      y -= lineStep;
      continue;
    }
    const Glyph* g = Find(ch);
    if (g) {
      // Uses the code of the glyph found, not of ch, so small letters sample the capital's cell.
      int code = static_cast<unsigned char>(g->c);
      // Atlas row 0 is the top of the picture, which the renderer uploads as v = 1.
      float u0 = (code % COLUMNS) * CELL / atlasW, u1 = u0 + GLYPH_WIDTH / atlasW;
      // Integer division picks the atlas row. For 'A' in row 4, vTop = 1 - 32/64 = 0.5 and vBottom
      // = 0.5 - 7/64.
      float vTop = 1.0f - (code / COLUMNS) * CELL / atlasH, vBottom = vTop - GLYPH_HEIGHT / atlasH;
      // Index of this quad's first corner. The corners run bottom-left, bottom-right, top-right,
      // top-left, and the two triangles share the diagonal from b to b + 2.
      uint32_t b = static_cast<uint32_t>(out.vertices.size());
      Vector3 n(0, 0, -1);
      out.vertices.push_back({{x, y, 0}, n, {u0, vBottom}});
      out.vertices.push_back({{x + gw, y, 0}, n, {u1, vBottom}});
      out.vertices.push_back({{x + gw, y + 1, 0}, n, {u1, vTop}});
      out.vertices.push_back({{x, y + 1, 0}, n, {u0, vTop}});
      out.indices.insert(out.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    // Also runs when there is no glyph, so spaces and unknown characters leave a gap and the width
    // agrees with Measure.
    x += ADVANCE;
  }
  out.RecalculateBounds();
  ++out.version;
}

}  // namespace pv
