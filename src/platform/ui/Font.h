#pragma once
// The interface font: FreeType glyphs of one face, rasterised on demand into the interface atlas
// (UIAtlas) as new characters and sizes appear. The default face is WenQuanYi Micro Hei, which covers
// Chinese, Cyrillic, Turkish and accented Latin in one file.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace pv {

class Font {
 public:
  struct Glyph {
    float advance = 0;  // pixels
    int width = 0, height = 0;
    int left = 0, top = 0;         // bitmap offset from the pen position (top is up from the baseline)
    int atlasX = -1, atlasY = -1;  // top-left in the atlas; -1 until rasterised (or when no room)
  };
  struct Metrics {
    float ascender = 0, descender = 0, lineHeight = 0;  // pixels; descender is negative
  };

  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The game's default font, loaded on first use; null (logged once) when the font file is missing.
  static Font* Default();
  // Where the default font lives on this system, if it is installed.
  static std::optional<std::filesystem::path> FindDefaultFile();

  bool Load(const std::filesystem::path& file);

  Metrics GetMetrics(int pixelSize);
  // The glyph of a character at a size; with `rasterise` its bitmap is placed in the atlas.
  const Glyph& GetGlyph(char32_t codepoint, int pixelSize, bool rasterise);
  // The glyph's outline as one bitmap: what four copies of it, offset by (±dx, ±dy) pixels and
  // each blended with `alpha`, cover together (1 - the product of what each lets through), so one
  // quad draws what four did. Offsets up to MAX_OUTLINE; an unplaced glyph when there is no room.
  static constexpr int MAX_OUTLINE = 15;
  const Glyph& GetOutlineGlyph(char32_t codepoint, int pixelSize, int dx, int dy, uint8_t alpha);

 private:
  bool SetSize(int pixelSize);

  struct Face;
  std::unique_ptr<Face> face;
  int currentSize = 0;
  std::unordered_map<uint64_t, Glyph> glyphs, outlines;
};

}  // namespace pv
