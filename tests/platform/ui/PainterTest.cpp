// The painter draws fewer blended pixels for the same picture: round shapes as their band (which
// still covers every pixel the shape's whole square showed), outlines baked into one glyph.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIPainter.h"
#include "platform/ui/UITree.h"

namespace pv {
namespace {

// Takes the sign of the cross product against each edge. All three signs agreeing means the point
// is inside, whichever way the triangle is wound. Zero counts as inside, so a point on an edge
// shared by two triangles is not reported as a gap.
bool InTriangle(Vector2 p, const UIVertex& a, const UIVertex& b, const UIVertex& c) {
  auto side = [&](const UIVertex& u, const UIVertex& v) {
    return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
  };
  float d0 = side(a, b), d1 = side(b, c), d2 = side(c, a);
  return (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
}

// Reads the indices three at a time as separate triangles. Writing the bound as i + 2 < size
// avoids the unsigned wrap that size() - 2 would give on an empty list.
bool Covered(const UIDrawList& list, Vector2 p) {
  for (size_t i = 0; i + 2 < list.indices.size(); i += 3)
    if (InTriangle(p, list.vertices[list.indices[i]], list.vertices[list.indices[i + 1]],
                   list.vertices[list.indices[i + 2]]))
      return true;
  return false;
}

// Sums the triangles one by one, so overlapping ones count twice, just as their pixels would be
// blended twice. The absolute value keeps opposite windings from cancelling out.
double Area(const UIDrawList& list) {
  double area = 0;
  for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
    const UIVertex &a = list.vertices[list.indices[i]], &b = list.vertices[list.indices[i + 1]],
                   &c = list.vertices[list.indices[i + 2]];
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

TEST(InterfacePainter, RoundShapesDrawOnlyTheirBandYetEveryShownPixel) {
  struct Case {
    const char* sprite;
    Vector4 rect;
    Image::FillMethod fill;
    float amount;  // 1 with SIMPLE
  } cases[] = {
      {"ui/ring", {100, 50, 200, 200}, Image::FillMethod::RADIAL360, 1},        // the speedometer
      {"ui/ring", {10.5f, 20.25f, 104, 104}, Image::FillMethod::RADIAL360, 1},  // the limit sign
      {"circle", {350, 636, 56, 56}, Image::FillMethod::RADIAL360, 1},          // a banner's badge
      {"circle", {0, 0, 150, 90}, Image::FillMethod::RADIAL360, 1},             // squashed
      {"ui/ring", {100, 50, 200, 200}, Image::FillMethod::RADIAL360, 0.37f},    // the dial
      {"ui/ring", {40, 30, 120, 120}, Image::FillMethod::RADIAL180, 0.8f},
  };
  Engine engine;
  GameObject* o = GameObject::Create("Shape");
  auto* image = o->AddComponent<Image>();
  const UIAtlas& atlas = UIAtlas::Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite + std::to_string(c.rect.z) + " fill " + std::to_string(c.amount));
    image->sprite = c.sprite;
    image->type = c.amount < 1 ? Image::Type::FILLED : Image::Type::SIMPLE;
    image->fillMethod = c.fill;
    image->SetFillAmount(c.amount);
    // The element is filled in by hand, so no canvas or layout pass affects the rectangle being
    // painted.
    UIElement e;
    e.object = o;
    e.rect = c.rect;
    UIDrawList list;
    UIPainter::PaintImage(*image, e, list);
    const UIAtlas::Rect* shape = UIAtlas::Get().Shape(c.sprite);
    ASSERT_TRUE(shape && shape->x >= 0);
    // The half-circle fill starts at -90 degrees from up, the full one at up itself. With amount
    // 0.8 the half circle runs 144 degrees, from -90 to 54.
    const float full = c.fill == Image::FillMethod::RADIAL180 ? 3.1415927f : 6.2831853f;
    const float start = c.fill == Image::FillMethod::RADIAL360 ? 0 : -full / 2;
    int shown = 0, missed = 0;
    for (int y = static_cast<int>(c.rect.y); y < c.rect.y + c.rect.w; ++y)
      for (int x = static_cast<int>(c.rect.x); x < c.rect.x + c.rect.z; ++x) {
        Vector2 p{x + 0.5f, y + 0.5f};
        if (!UITree::Contains(c.rect, p)) continue;
        float u = (p.x - c.rect.x) / c.rect.z, v = (p.y - c.rect.y) / c.rect.w;
        // Within the dial's sweep (clockwise from up), away from its two edges.
        float angle = std::atan2(u - 0.5f, v - 0.5f) - start;
        while (angle < 0) angle += 6.2831853f;
        if (c.amount < 1 && (angle < 0.02f || angle > full * c.amount - 0.02f)) continue;
        // The texel the whole square would sample there (nearest, rows from the top).
        int tx = static_cast<int>(shape->x + 0.5f + u * (shape->width - 1));
        // Texture rows count downwards while v grows upwards: v = 1 lands on row shape->y and v =
        // 0 on the last row of the shape.
        int ty = static_cast<int>(shape->y + 0.5f + (1 - v) * (shape->height - 1));
        if (atlas.Pixels()[static_cast<size_t>(ty) * atlas.Width() + tx] == 0) continue;
        ++shown;
        if (!Covered(list, p)) ++missed;
      }
    // Without any visible pixel the check for missed ones would pass while proving nothing.
    EXPECT_GT(shown, 0);
    EXPECT_EQ(missed, 0) << "of " << shown << " shown pixels";
    // The drawn area must stay under 90 percent of the filled share of the square: 36000 for the
    // full 200x200 ring, 13320 for the one at 0.37.
    EXPECT_LT(Area(list), c.rect.z * c.rect.w * c.amount * 0.9);
  }
}

TEST(InterfacePainter, AnOutlineBakedIntoOneGlyphCoversWhatItsFourCopiesDid) {
  Font* font = Font::Default();
  if (!font) GTEST_SKIP() << "the interface font is not installed";
  // Different offsets in x and y make a mix-up of the two axes show in the sizes below.
  const int px = 24, dx = 2, dy = 1;
  const uint8_t alpha = 153;
  // Held by value, so the glyph request that follows cannot change it.
  const Font::Glyph plain = font->GetGlyph(U'安', px, true);
  const Font::Glyph& baked = font->GetOutlineGlyph(U'安', px, dx, dy, alpha);
  ASSERT_GE(baked.atlasX, 0);
  // The box grows by the offset on both sides: 4 wider and 2 taller here, with its left edge 2
  // further left and its top 1 higher.
  EXPECT_EQ(baked.width, plain.width + 2 * dx);
  EXPECT_EQ(baked.height, plain.height + 2 * dy);
  EXPECT_EQ(baked.left, plain.left - dx);
  EXPECT_EQ(baked.top, plain.top + dy);
  const std::vector<uint8_t>& atlas = UIAtlas::Get().Pixels();
  // Turns a position relative to the pen into an atlas texel; row 0 of a glyph lies at y = top -
  // 1. Outside the glyph it returns 0, which lets the loops below step past the edges of either
  // glyph.
  auto at = [&](const Font::Glyph& g, int x, int y) -> float {  // x right, y up from the pen
    int col = x - g.left, row = g.top - 1 - y;
    if (col < 0 || row < 0 || col >= g.width || row >= g.height) return 0;
    return atlas[static_cast<size_t>(g.atlasY + row) * UIAtlas::WIDTH + g.atlasX + col] / 255.0f;
  };
  // Blending the four moved copies of black over white, one after another, as the painter did.
  float worst = 0;
  // Covers the baked box and one pixel beyond it on every side.
  for (int y = plain.top - plain.height - dy - 1; y <= plain.top + dy; ++y)
    for (int x = plain.left - dx - 1; x <= plain.left + plain.width + dx; ++x) {
      // White is the share of the background still showing. Where all four copies are solid, each
      // leaves 1 - 153/255 = 0.4 of it, so 0.4^4 = 0.0256 remains and the baked texel should be
      // about 0.974.
      float white = 1;
      for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2) white *= 1 - alpha / 255.0f * at(plain, x - sx * dx, y - sy * dy);
      worst = std::max(worst, std::abs((1 - white) - at(baked, x, y)));
    }
  // The baked value is stored in 8 bits, so a difference of up to one and a half steps is allowed.
  EXPECT_LT(worst, 1.5f / 255);
  // Comparing addresses shows that the second request returns the stored glyph rather than an
  // equal new one.
  EXPECT_EQ(&font->GetOutlineGlyph(U'安', px, dx, dy, alpha), &baked) << "made once";
}

}  // namespace
}  // namespace pv
