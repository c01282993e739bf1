/*
 * Loads one FreeType face and turns characters into cached glyphs whose bitmaps are packed into
 * UIAtlas. Until Load has succeeded, metrics and advances are estimates from the pixel size.
 * GetMetrics and GetGlyph switch the one face to the wanted size through SetSize, so calls at
 * different sizes may be mixed. GetOutlineGlyph builds on GetGlyph: it reads the plain glyph's
 * pixels back from the atlas and adds a second bitmap made from them.
 */
#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/log/Log.h"
#include "platform/ui/UIAtlas.h"

namespace pv {

struct Font::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face goes first, because FT_Done_FreeType also destroys the faces of its library. The null
  // checks cover a Load that stopped half way.
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

namespace {
// Size in the upper 32 bits, code point in the lower: 'A' at 16 pixels is (16 << 32) | 65.
uint64_t Key(char32_t cp, int size) {
  return (static_cast<uint64_t>(size) << 32) | cp;
}
}  // namespace

Font::Font() = default;
// Defined here, where Face is complete, as unique_ptr needs to delete it.
Font::~Font() = default;

std::optional<std::filesystem::path> Font::FindDefaultFile() {
  static constexpr std::array<const char*, 4> CANDIDATES = {
      "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
      "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
      "/usr/local/share/fonts/wqy-microhei.ttc",
      "/usr/share/fonts/truetype/wqy-microhei.ttc",
  };
  // With an error code, a path that can't be examined counts as no file instead of throwing.
  std::error_code ec;
  for (const char* c : CANDIDATES)
    if (std::filesystem::is_regular_file(c, ec)) return std::filesystem::path(c);
  return std::nullopt;
}

Font* Font::Default() {
  static std::unique_ptr<Font> font;
  static bool tried = false;
  if (!tried) {
    // Set before the outcome is known, so a failure is neither retried nor logged again.
    tried = true;
    auto file = FindDefaultFile();
    if (!file) {
      Log::Warning("ui", "font wqy-microhei.ttc not found (install fonts-wqy-microhei); texts are not drawn");
    } else {
      auto f = std::make_unique<Font>();
      if (f->Load(*file)) font = std::move(f);
    }
  }
  return font.get();
}

bool Font::Load(const std::filesystem::path& file) {
  // Built aside: a failed load frees this one and leaves the face in use as it was.
  auto f = std::make_unique<Face>();
  if (FT_Init_FreeType(&f->library) != 0) {
    Log::Error("ui", "FreeType does not start");
    return false;
  }
  if (FT_New_Face(f->library, file.c_str(), 0, &f->face) != 0) {
    Log::Errorf("ui", "font ", file.string(), " does not load");
    return false;
  }
  face = std::move(f);
  // The new face has no size set; 0 matches no clamped size, so the next SetSize reaches FreeType.
  currentSize = 0;
  return true;
}

bool Font::SetSize(int pixelSize) {
  if (!face) return false;
  if (pixelSize == currentSize) return true;
  // Width 0 means the same as the height. On failure currentSize keeps the last size that worked.
  if (FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
  currentSize = pixelSize;
  return true;
}

Font::Metrics Font::GetMetrics(int pixelSize) {
  Metrics m;
  pixelSize = std::clamp(pixelSize, 1, 512);
  if (!SetSize(pixelSize)) {
    m.ascender = pixelSize * 0.8f, m.descender = -pixelSize * 0.2f, m.lineHeight = pixelSize * 1.2f;
    return m;
  }
  // FreeType gives these in 1/64 pixel: 1216 becomes 19.
  const FT_Size_Metrics& s = face->face->size->metrics;
  m.ascender = s.ascender / 64.0f;
  m.descender = s.descender / 64.0f;
  m.lineHeight = s.height / 64.0f;
  return m;
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize, bool rasterise) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  Glyph& g = glyphs[Key(codepoint, pixelSize)];
  bool known = g.advance > 0 || g.width > 0 || g.atlasX >= 0;
  // A glyph that was only measured has a width but no atlas place, so a drawing request goes on to
  // render it. One that found no room takes the same path and is tried again.
  if (known && (!rasterise || g.atlasX >= 0 || g.width == 0)) return g;
  if (!SetSize(pixelSize)) {
    g.advance = pixelSize * 0.5f;
    return g;
  }
  FT_Face f = face->face;
  FT_Int32 flags = rasterise ? FT_LOAD_RENDER : FT_LOAD_DEFAULT;
  if (FT_Load_Char(f, codepoint, flags) != 0) {
    g.advance = pixelSize * 0.5f;
    return g;
  }
  g.advance = f->glyph->advance.x / 64.0f;
  if (!rasterise) {
    // Only the advance is needed for measuring; the box comes when it is drawn.
    g.width = static_cast<int>(f->glyph->metrics.width / 64);
    return g;
  }
  const FT_Bitmap& bm = f->glyph->bitmap;
  g.width = static_cast<int>(bm.width);
  g.height = static_cast<int>(bm.rows);
  g.left = f->glyph->bitmap_left;
  g.top = f->glyph->bitmap_top;
  if (g.width == 0 || g.height == 0) return g;
  UIAtlas::Rect r = UIAtlas::Get().Add(g.width, g.height, bm.buffer, bm.pitch);
  g.atlasX = r.x;
  g.atlasY = r.y;
  return g;
}

const Font::Glyph& Font::GetOutlineGlyph(char32_t codepoint, int pixelSize, int dx, int dy, uint8_t alpha) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  dx = std::clamp(dx, 0, MAX_OUTLINE), dy = std::clamp(dy, 0, MAX_OUTLINE);
  const uint64_t key = Key(codepoint, pixelSize) | static_cast<uint64_t>(dx) << 41 |
                       static_cast<uint64_t>(dy) << 45 | static_cast<uint64_t>(alpha) << 49;
  if (auto it = outlines.find(key); it != outlines.end()) return it->second;
  const Glyph plain = GetGlyph(codepoint, pixelSize, true);
  Glyph g = plain;
  g.atlasX = g.atlasY = -1;
  // Nothing to copy, as for a space: the entry is cached unplaced and keeps the plain advance.
  if (plain.atlasX < 0) return outlines[key] = g;
  // Room for the copies on both sides: with dx = 1, a glyph 10 wide gets 12 columns, the left copy
  // in 0..9 and the right in 2..11. The top rises by dy because it is measured upwards.
  g.width = plain.width + 2 * dx, g.height = plain.height + 2 * dy;
  g.left = plain.left - dx, g.top = plain.top + dy;
  const std::vector<uint8_t>& atlas = UIAtlas::Get().Pixels();
  auto coverage = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= plain.width || y >= plain.height) return 0.0f;
    return atlas[static_cast<size_t>(plain.atlasY + y) * UIAtlas::WIDTH + plain.atlasX + x] / 255.0f;
  };
  const float a = alpha / 255.0f;
  // Filled apart from the atlas, since coverage still reads there; Add comes after the last read.
  std::vector<uint8_t> bits(static_cast<size_t>(g.width) * g.height);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      // The copy moved right by sx*dx and up by sy*dy (rows run down).
      float through = 1;
      // With alpha 128, a pixel fully covered by two copies lets through 0.498 * 0.498 = 0.248 and
      // is stored as 192.
      for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2) through *= 1 - a * coverage(x - dx - sx * dx, y - dy + sy * dy);
      bits[static_cast<size_t>(y) * g.width + x] = static_cast<uint8_t>((1 - through) * 255 + 0.5f);
    }
  UIAtlas::Rect r = UIAtlas::Get().Add(g.width, g.height, bits.data(), g.width);
  g.atlasX = r.x, g.atlasY = r.y;
  return outlines[key] = g;
}

}  // namespace pv
