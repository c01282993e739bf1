#include "platform/ui/UIPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UITree.h"

namespace pv {

namespace {
constexpr float WHITE_U = UIAtlas::WHITE_X + 0.5f, WHITE_V = UIAtlas::WHITE_Y + 0.5f;
constexpr int RADIAL_SEGMENTS = 48;
constexpr float TWO_PI = 6.2831853f;
const Color FOCUS_COLOR{1.0f, 0.85f, 0.2f, 1};

Color Faded(Color c, float alpha) {
  c.a *= alpha;
  return c;
}
uint32_t PackColor(const Color& c) {
  return PackUIColor(c.r, c.g, c.b, c.a);
}

void Plain(UIDrawList& out, float x0, float y0, float x1, float y1, uint32_t color) {
  out.Use("");
  out.Quad(x0, y0, x1, y1, WHITE_U, WHITE_V, WHITE_U, WHITE_V, color);
}

// Where a ray from the centre at `angle` (clockwise from up) leaves a w x h box, as a 0..1 point.
Vector2 OnBox(float angle) {
  float s = std::sin(angle), c = std::cos(angle);
  float t = std::min(std::abs(s) > 1e-6f ? 0.5f / std::abs(s) : 1e9f,
                     std::abs(c) > 1e-6f ? 0.5f / std::abs(c) : 1e9f);
  return {0.5f + s * t, 0.5f + c * t};
}

// The point `distance` from the centre of the 0..1 box along the ray at `angle`.
Vector2 Along(float angle, float distance) {
  return {0.5f + std::sin(angle) * distance, 0.5f + std::cos(angle) * distance};
}

// Cuts a convex polygon (at most 4 corners) to the 0..1 box; returns the new corner count.
int ClipToBox(Vector2* poly, int n) {
  Vector2 tmp[12];
  for (int side = 0; side < 4; ++side) {
    const int axis = side / 2;
    const float limit = side % 2 ? 1.0f : 0.0f, sign = side % 2 ? -1.0f : 1.0f;
    auto inside = [&](Vector2 p) { return sign * ((axis ? p.y : p.x) - limit) >= 0; };
    int m = 0;
    for (int i = 0; i < n; ++i) {
      Vector2 a = poly[i], b = poly[(i + 1) % n];
      if (inside(a)) tmp[m++] = a;
      if (inside(a) != inside(b)) {
        float da = (axis ? a.y : a.x) - limit, db = (axis ? b.y : b.x) - limit;
        float t = da / (da - db);
        tmp[m++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      }
    }
    n = m;
    for (int i = 0; i < n; ++i) poly[i] = tmp[i];
  }
  return n;
}
}  // namespace

void UIPainter::Paint(UIDrawList& out) {
  out.Clear();
  EventSystem* events = EventSystem::Current();
  const Selectable* focused = events ? events->Focused() : nullptr;
  Vector4 focusRect{0};
  bool focusShown = false;
  UITree::Walk([&](const UIElement& e) {
    if (e.alpha <= 0) return;
    for (const auto& c : e.object->Components()) {
      if (!c->IsEnabled()) continue;
      if (auto* img = dynamic_cast<const Image*>(c.get()))
        PaintImage(*img, e, out);
      else if (auto* txt = dynamic_cast<const Text*>(c.get()))
        PaintText(*txt, e, out);
      else if (c.get() == focused)
        focusRect = e.rect, focusShown = true;
    }
  });
  if (focusShown) PaintFrame(focusRect, 3, FOCUS_COLOR, out);
}

void UIPainter::PaintFrame(const Vector4& r, float w, const Color& color, UIDrawList& out) {
  uint32_t c = PackColor(color);
  float x0 = r.x - w, y0 = r.y - w, x1 = r.x + r.z + w, y1 = r.y + r.w + w;
  Plain(out, x0, y0, x1, y0 + w, c);
  Plain(out, x0, y1 - w, x1, y1, c);
  Plain(out, x0, y0 + w, x0 + w, y1 - w, c);
  Plain(out, x1 - w, y0 + w, x1, y1 - w, c);
}

void UIPainter::PaintImage(const Image& image, const UIElement& e, UIDrawList& out) {
  Color col = Faded(image.color, e.alpha);
  if (col.a <= 0) return;
  const uint32_t c = PackColor(col);
  float x0 = e.rect.x, y0 = e.rect.y, x1 = e.rect.x + e.rect.z, y1 = e.rect.y + e.rect.w;
  if (x1 <= x0 || y1 <= y0) return;
  const bool plain = image.sprite.empty();
  // A built-in shape sits in the atlas, so it joins the glyphs' run; other sprites are pictures
  // of their own.
  const UIAtlas::Rect* shape = plain ? nullptr : UIAtlas::Get().Shape(image.sprite);
  if (shape && shape->x < 0) return;  // no room for it
  // Texture coordinates of a 0..1 point of the sprite (the white block for a plain rectangle;
  // atlas pixels, rows from the top, for a shape).
  auto uv = [&](float u, float v) {
    if (plain) return Vector2{WHITE_U, WHITE_V};
    if (shape)
      return Vector2{shape->x + 0.5f + u * (shape->width - 1),
                     shape->y + 0.5f + (1 - v) * (shape->height - 1)};
    return Vector2{u, v};
  };
  out.Use(plain || shape ? std::string() : image.sprite);
  auto quad = [&](float ax, float ay, float bx, float by, float u0, float v0, float u1, float v1) {
    Vector2 a = uv(u0, v0), b = uv(u1, v1);
    out.Quad(ax, ay, bx, by, a.x, a.y, b.x, b.y, c);
  };
  auto vertex = [&](Vector2 p) {
    Vector2 t = uv(p.x, p.y);
    return UIVertex{x0 + (x1 - x0) * p.x, y0 + (y1 - y0) * p.y, t.x, t.y, c};
  };
  // A round shape is drawn as its band (a disc or a ring) rather than its square: the rasteriser
  // then shades only pixels that show. The band reaches a texel past the shape's edges and the
  // outer polygon encloses the circle, so every covered texel is still drawn.
  const bool round = shape && shape->outerRadius > 0;
  const int roundSteps =
      round ? std::clamp(static_cast<int>(3.1415927f * std::max(x1 - x0, y1 - y0) / 10), 8, 64) : 0;
  // Everything between the angles `start` and `start + sweep` (clockwise from up): a fan from the
  // centre to the box's edge, or for a round shape the part of its band.
  auto sector = [&](float start, float sweep) {
    const int steps = std::max(
        1, static_cast<int>(std::ceil((round ? roundSteps : RADIAL_SEGMENTS) * sweep / TWO_PI - 1e-4f)));
    const float step = sweep / static_cast<float>(steps);
    if (!round) {
      const UIVertex centre = vertex({0.5f, 0.5f});
      for (int k = 0; k < steps; ++k)
        out.Triangle(centre, vertex(OnBox(start + step * (k + 1))), vertex(OnBox(start + step * k)));
      return;
    }
    const float texel = 1.0f / static_cast<float>(shape->width);
    const float outer = (0.5f * shape->outerRadius + texel) / std::cos(std::min(step, 3.0f) / 2);
    const float inner = std::max(0.0f, 0.5f * shape->innerRadius - 1.5f * texel);
    // Each step's piece of the band, cut to the box where the outer polygon leaves it.
    const int corners = inner > 0 ? 4 : 3;
    Vector2 in0 = Along(start, inner), out0 = Along(start, outer);
    for (int k = 1; k <= steps; ++k) {
      const float a = start + step * static_cast<float>(k);
      const Vector2 in1 = Along(a, inner), out1 = Along(a, outer);
      Vector2 piece[12] = {in0, out0, out1, in1};
      const bool inside = std::all_of(piece, piece + corners,
                                      [](Vector2 p) { return p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1; });
      const int n = inside ? corners : ClipToBox(piece, corners);
      UIVertex fan[12];
      for (int i = 0; i < n; ++i) fan[i] = vertex(piece[i]);
      out.Fan(fan, n);
      in0 = in1, out0 = out1;
    }
  };
  switch (image.type) {
    case Image::Type::SLICED: {
      float b = std::min({image.sliceBorder * e.scale, (x1 - x0) / 2, (y1 - y0) / 2});
      const float xs[4] = {x0, x0 + b, x1 - b, x1}, ys[4] = {y0, y0 + b, y1 - b, y1};
      const float us[4] = {0, 0.5f, 0.5f, 1};
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
          if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
            quad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], us[j], us[i + 1], us[j + 1]);
      return;
    }
    case Image::Type::FILLED: {
      float f = image.FillAmount();
      if (f <= 0) return;
      if (image.fillMethod == Image::FillMethod::HORIZONTAL) {
        quad(x0, y0, x0 + (x1 - x0) * f, y1, 0, 0, f, 1);
      } else if (image.fillMethod == Image::FillMethod::VERTICAL) {
        quad(x0, y0, x1, y0 + (y1 - y0) * f, 0, 0, 1, f);
      } else {
        // A dial, clockwise from the top (radial modes share the shape).
        const float full = image.fillMethod == Image::FillMethod::RADIAL90    ? 1.5707963f
                           : image.fillMethod == Image::FillMethod::RADIAL180 ? 3.1415927f
                                                                              : 6.2831853f;
        const float start = image.fillMethod == Image::FillMethod::RADIAL360 ? 0.0f : -full / 2;
        sector(start, full * f);
      }
      return;
    }
    default:
      if (round)
        sector(0, TWO_PI);
      else
        quad(x0, y0, x1, y1, 0, 0, 1, 1);
      return;
  }
}

void UIPainter::PaintText(const Text& text, const UIElement& e, UIDrawList& out) {
  if (text.text.empty()) return;
  Font* font = Font::Default();
  if (!font) return;
  Color col = Faded(text.color, e.alpha);
  if (col.a <= 0) return;
  const Vector2 box{e.rect.z, e.rect.w};
  int px = static_cast<int>(std::lround(text.fontSize * e.scale));
  if (text.resizeTextForBestFit)
    px = TextLayout::BestFit(
        *font, text.text, static_cast<int>(std::lround(text.resizeTextMinSize * e.scale)),
        static_cast<int>(std::lround(text.resizeTextMaxSize * e.scale)), box, text.wrap, text.lineSpacing);
  if (px < 2) return;
  TextLayout layout = TextLayout::Lay(*font, text.text, px, box.x, text.wrap, text.lineSpacing);
  const int a = static_cast<int>(text.alignment);
  const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  const float height = layout.Extent().y;
  const float top = e.rect.y + e.rect.w - (row == 0 ? 0 : row == 1 ? (box.y - height) / 2 : box.y - height);

  // Every glyph of the layout from `glyphOf`, moved by (dx, dy) pixels.
  auto emit = [&](auto&& glyphOf, float dx, float dy, uint32_t colour) {
    out.Use("");
    for (const TextLayout::Line& line : layout.lines) {
      float left = e.rect.x + (column == 0 ? 0 : column == 1 ? (box.x - line.width) / 2 : box.x - line.width);
      for (size_t i = line.first; i < line.first + line.count; ++i) {
        const TextLayout::Placed& p = layout.glyphs[i];
        const Font::Glyph& g = glyphOf(p.codepoint);
        if (g.atlasX < 0) continue;
        float baseline = std::round(top - layout.ascender - layout.lineHeight * p.line) + dy;
        float gx = std::round(left + p.x) + g.left + dx;
        float gy = baseline + g.top;
        out.Quad(gx, gy - g.height, gx + g.width, gy, static_cast<float>(g.atlasX),
                 static_cast<float>(g.atlasY + g.height), static_cast<float>(g.atlasX + g.width),
                 static_cast<float>(g.atlasY), colour);
      }
    }
  };
  auto plain = [&](char32_t cp) -> const Font::Glyph& { return font->GetGlyph(cp, px, true); };
  if (auto* outline = text.gameObject->GetComponent<Outline>(); outline && outline->IsEnabled()) {
    Color oc = Faded(outline->effectColor, e.alpha);
    int dx = static_cast<int>(std::max(1.0f, std::round(std::abs(outline->effectDistance.x) * e.scale)));
    int dy = static_cast<int>(std::max(1.0f, std::round(std::abs(outline->effectDistance.y) * e.scale)));
    // Shown at full strength the four copies come baked into one glyph (its alpha inside);
    // while a group fades, alphas vary from frame to frame and the copies are drawn one by one.
    if (e.alpha >= 1 && dx <= Font::MAX_OUTLINE && dy <= Font::MAX_OUTLINE) {
      const auto alpha = static_cast<uint8_t>(std::clamp(oc.a, 0.0f, 1.0f) * 255 + 0.5f);
      emit([&](char32_t cp) -> const Font::Glyph& { return font->GetOutlineGlyph(cp, px, dx, dy, alpha); }, 0,
           0, PackColor({oc.r, oc.g, oc.b, 1}));
    } else if (oc.a > 0) {
      for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2)
          emit(plain, static_cast<float>(sx * dx), static_cast<float>(sy * dy), PackColor(oc));
    }
  }
  emit(plain, 0, 0, PackColor(col));
}

}  // namespace pv
