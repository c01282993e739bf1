#include "platform/ui/TextLayout.h"

#include <utf8proc.h>

#include <algorithm>

#include "platform/ui/Font.h"

namespace pv {

namespace {
// Chinese, Japanese and Korean text may break between any two characters.
bool BreaksAround(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}
}  // namespace

std::u32string TextLayout::Decode(const std::string& utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
  utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(utf8.size());
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
    if (n <= 0) {  // a broken byte: skip it
      n = 1;
      cp = 0xFFFD;
    }
    out.push_back(static_cast<char32_t>(cp));
    p += n;
    left -= n;
  }
  return out;
}

Vector2 TextLayout::Extent() const {
  float w = 0;
  for (const Line& l : lines) w = std::max(w, l.width);
  return {w, lines.empty() ? 0.0f : lineHeight * static_cast<float>(lines.size())};
}

bool TextLayout::FitsIn(Vector2 box) const {
  Vector2 e = Extent();
  return e.x <= box.x + 0.5f && e.y <= box.y + 0.5f;
}

TextLayout TextLayout::Lay(Font& font, const std::string& utf8, int pixelSize, float width, bool wrap,
                           float lineSpacing) {
  TextLayout out;
  out.pixelSize = std::max(pixelSize, 1);
  Font::Metrics m = font.GetMetrics(out.pixelSize);
  out.lineHeight = m.lineHeight * lineSpacing;
  out.ascender = m.ascender;
  const std::u32string text = Decode(utf8);
  const bool wrapping = wrap && width > 0;

  // Words: runs that may not be split (a Chinese character is a word of its own); spaces and
  // line feeds stand alone.
  std::vector<float> advance(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    advance[i] = text[i] == U'\n' ? 0 : font.GetGlyph(text[i], out.pixelSize, false).advance;

  Line line;
  float pen = 0;
  auto endLine = [&] {
    // Trailing spaces do not count towards the width.
    float w = pen;
    for (size_t k = line.first + line.count; k > line.first && out.glyphs[k - 1].codepoint == U' '; --k)
      w = out.glyphs[k - 1].x;
    line.width = w;
    out.lines.push_back(line);
    line = Line{};
    line.first = out.glyphs.size();
    pen = 0;
  };
  size_t i = 0;
  while (i < text.size()) {
    char32_t c = text[i];
    if (c == U'\n') {
      endLine();
      ++i;
      continue;
    }
    size_t end = i + 1;
    if (c != U' ' && !BreaksAround(c))
      while (end < text.size() && text[end] != U' ' && text[end] != U'\n' && !BreaksAround(text[end])) ++end;
    float wordWidth = 0;
    for (size_t k = i; k < end; ++k) wordWidth += advance[k];
    if (wrapping && c != U' ' && line.count > 0 && pen + wordWidth > width + 0.5f) endLine();
    if (c == U' ' && line.count == 0 && !out.lines.empty() && wrapping) {  // no space at a wrapped start
      ++i;
      continue;
    }
    for (size_t k = i; k < end; ++k) {
      out.glyphs.push_back({text[k], pen, static_cast<int>(out.lines.size())});
      pen += advance[k];
      ++line.count;
    }
    i = end;
  }
  endLine();
  return out;
}

int TextLayout::BestFit(Font& font, const std::string& utf8, int minSize, int maxSize, Vector2 box, bool wrap,
                        float lineSpacing) {
  minSize = std::max(minSize, 1);
  maxSize = std::max(maxSize, minSize);
  // The extent grows with the size, so the largest fitting size can be found by halving.
  int lo = minSize, hi = maxSize;
  if (!Lay(font, utf8, lo, box.x, wrap, lineSpacing).FitsIn(box)) return minSize;
  while (lo < hi) {
    int mid = (lo + hi + 1) / 2;
    if (Lay(font, utf8, mid, box.x, wrap, lineSpacing).FitsIn(box))
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

}  // namespace pv
