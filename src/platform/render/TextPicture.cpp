/*
 * Draws centred text into an image by blending glyph coverage from the interface's atlas over the
 * paper colour. The font size is fitted to the box inside the margins, the text is laid out at
 * that size, and each glyph is then copied pixel by pixel. An empty text, a missing font or
 * margins that leave less than a pixel give plain paper.
 */
#include "platform/render/TextPicture.h"

#include <algorithm>

#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIAtlas.h"

namespace pv {

PixelImage TextPicture::Draw(const std::string& utf8, int width, int height, const Color& ink,
                             const Color& paper, int margin) {
  PixelImage out(std::max(width, 1), std::max(height, 1), paper);
  Font* font = Font::Default();
  if (!font || utf8.empty()) return out;
  const Vector2 box(static_cast<float>(out.width - 2 * margin), static_cast<float>(out.height - 2 * margin));
  if (box.x < 1 || box.y < 1) return out;
  const int size = TextLayout::BestFit(*font, utf8, 4, out.height, box, false);
  const TextLayout layout = TextLayout::Lay(*font, utf8, size, 0, false);
  const Vector2 extent = layout.Extent();
  const float left = (out.width - extent.x) * 0.5f;
  const float top = (out.height - extent.y) * 0.5f;
  const UIAtlas& atlas = UIAtlas::Get();
  for (const TextLayout::Placed& p : layout.glyphs) {
    // Rasterised first: the glyph's place in the atlas holds its coverage.
    const Font::Glyph& g = font->GetGlyph(p.codepoint, size, true);
    if (g.atlasX < 0 || g.width <= 0) continue;
    const float lineWidth = layout.lines[static_cast<size_t>(p.line)].width;
    // Each line is centred within the layout's extent: with an extent of 100 and a line of 60 the
    // pen starts 20 further right.
    const int penX = static_cast<int>(left + (extent.x - lineWidth) * 0.5f + p.x) + g.left;
    const int baseline = static_cast<int>(top + p.line * layout.lineHeight + layout.ascender);
    for (int y = 0; y < g.height; ++y) {
      // Rows count downwards and g.top is the height above the baseline: baseline 40 and top 12
      // start at row 28.
      const int py = baseline - g.top + y;
      if (py < 0 || py >= out.height) continue;
      for (int x = 0; x < g.width; ++x) {
        const int px = penX + x;
        if (px < 0 || px >= out.width) continue;
        const float a =
            atlas.Pixels()[static_cast<size_t>(g.atlasY + y) * atlas.Width() + g.atlasX + x] / 255.0f;
        if (a <= 0) continue;
        // Reading the pixel back lets overlapping glyph boxes blend instead of erasing each other.
        const Color u = out.GetPixel(px, py);
        out.SetPixel(px, py,
                     {u.r + (ink.r - u.r) * a, u.g + (ink.g - u.g) * a, u.b + (ink.b - u.b) * a,
                      u.a + (ink.a - u.a) * a});
      }
    }
  }
  return out;
}

}  // namespace pv
