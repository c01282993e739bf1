#include <gtest/gtest.h>

#include <set>

#include "platform/render/BitmapFont.h"
#include "platform/render/MeshFactory.h"

namespace pv::test {
namespace {

// Front faces run counter-clockwise on screen; in the left-handed world that makes the plain
// cross product of a front triangle's edges point into the solid, against the outward normal.
int WrongWayTriangles(const Mesh& m) {
  int wrong = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vertex& a = m.vertices[m.indices[i]];
    const Vertex& b = m.vertices[m.indices[i + 1]];
    const Vertex& c = m.vertices[m.indices[i + 2]];
    Vector3 n = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(n) < 1e-9f) continue;
    if (glm::dot(n, a.normal + b.normal + c.normal) >= 0) ++wrong;
  }
  return wrong;
}

TEST(MeshFactory, EveryShapeFacesOutwardAndFitsItsBounds) {
  struct Case {
    std::string name;
    Vector3 extents;
  };
  const Case cases[] = {{"Box", {0.5f, 0.5f, 0.5f}},      {"Building", {0.5f, 0.5f, 0.5f}},
                        {"Cylinder", {0.5f, 0.5f, 0.5f}}, {"Cone", {0.5f, 0.5f, 0.5f}},
                        {"Sphere", {0.5f, 0.5f, 0.5f}},   {"Plane", {0.5f, 0, 0.5f}},
                        {"Quad", {0.5f, 0.5f, 0}},        {"Wheel", {0.51f, 0.5f, 0.5f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MeshPtr m = MeshFactory::Get(c.name);
    ASSERT_NE(m, nullptr);
    EXPECT_GT(m->TriangleCount(), 0u);
    EXPECT_EQ(WrongWayTriangles(*m), 0);
    EXPECT_NEAR(m->boundsExtents.x, c.extents.x, 0.02f);
    EXPECT_NEAR(m->boundsExtents.y, c.extents.y, 0.02f);
    EXPECT_NEAR(m->boundsExtents.z, c.extents.z, 0.02f);
    for (uint32_t i : m->indices) ASSERT_LT(i, m->vertices.size());
  }
  EXPECT_EQ(MeshFactory::Get("Teapot"), nullptr);
  EXPECT_EQ(MeshFactory::Get("Box"), MeshFactory::Get("Cube")) << "shared by name";
}

TEST(MeshFactory, TenCarBodiesOfDifferentShapes) {
  std::set<std::tuple<float, float, float>> sizes;
  for (int id = 0; id < MeshFactory::CAR_BODY_COUNT; ++id) {
    SCOPED_TRACE(id);
    MeshPtr m = MeshFactory::Get("CarBody" + std::to_string(id));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(WrongWayTriangles(*m), 0);
    Vector3 size = MeshFactory::CarBodySize(id);
    EXPECT_NEAR(m->boundsExtents.z * 2, size.z, 0.2f) << "length along +Z";
    float bottom = m->boundsCenter.y - m->boundsExtents.y, top = m->boundsCenter.y + m->boundsExtents.y;
    EXPECT_GT(bottom, 0.1f) << "rides above the ground, wheels below";
    EXPECT_LT(bottom, 0.5f);
    EXPECT_NEAR(top, size.y, 0.05f);
    sizes.insert({size.x, size.y, size.z});
  }
  EXPECT_EQ(sizes.size(), 10u);
  EXPECT_EQ(MeshFactory::CarBodySize(42), MeshFactory::CarBodySize(9)) << "ids out of range clamp";
}

TEST(MeshFactory, RoadStripFollowsTheCurveWithMarkings) {
  RoadStyle style;
  style.width = 8;
  Mesh straight = MeshFactory::RoadStrip({{0, 0, 0}, {0, 0, 100}}, style);
  EXPECT_EQ(WrongWayTriangles(straight), 0);
  EXPECT_NEAR(straight.boundsExtents.x, 4, 1e-3f);
  EXPECT_NEAR(straight.boundsExtents.z, 50, 1e-3f);
  uint32_t mark = PackColor(style.marking);
  size_t markingVerts = 0;
  for (const auto& v : straight.vertices) {
    if (v.color != mark) continue;
    ++markingVerts;
    EXPECT_GT(v.position.y, 0) << "markings lie on top of the asphalt";
  }
  // Two edge lines (2 vertices per end) and 100 m / 7.5 m period = 14 dashes.
  EXPECT_EQ(markingVerts, 2u * 2 + 2u * 2 + 14u * 4);

  style.centerLine = style.edgeLines = false;
  Mesh bend = MeshFactory::RoadStrip({{0, 0, 0}, {0, 0, 20}, {20, 0, 40}}, style);
  EXPECT_EQ(WrongWayTriangles(bend), 0);
  EXPECT_GT(bend.boundsExtents.x, 10) << "the strip bends towards +X";
  for (const auto& v : bend.vertices) EXPECT_NE(v.color, mark);

  EXPECT_TRUE(MeshFactory::RoadStrip({{0, 0, 0}}, style).vertices.empty()) << "one point makes no road";
}

TEST(BitmapFont, MeasuresAndLaysOutText) {
  EXPECT_TRUE(BitmapFont::HasGlyph('a')) << "small letters draw as capitals";
  EXPECT_TRUE(BitmapFont::HasGlyph('7'));
  EXPECT_FALSE(BitmapFont::HasGlyph('~'));
  Vector2 one = BitmapFont::Measure("A");
  EXPECT_NEAR(one.x, 5.0f / 7.0f, 1e-5f);
  EXPECT_FLOAT_EQ(one.y, 1);
  EXPECT_NEAR(BitmapFont::Measure("AB").x, BitmapFont::ADVANCE + 5.0f / 7.0f, 1e-5f);
  EXPECT_GT(BitmapFont::Measure("A\nB").y, 2);

  Mesh m;
  BitmapFont::BuildText("50 km", {0.5f, 0.5f}, m);
  EXPECT_EQ(m.vertices.size(), 4u * 4) << "a quad per visible glyph, none for the space";
  EXPECT_NEAR(m.boundsCenter.x, 0, 1e-4f) << "centred on the anchor";
  EXPECT_NEAR(m.boundsCenter.y, 0, 1e-4f);

  PixelImage atlas = BitmapFont::Atlas();
  EXPECT_EQ(atlas.width, 128);
  // The top-left pixel of '1' is off, its stem (column 2) is on.
  int cx = ('1' % 16) * 8, cy = ('1' / 16) * 8;
  EXPECT_EQ(atlas.GetPixel(cx, cy).a, 0);
  EXPECT_EQ(atlas.GetPixel(cx + 2, cy).a, 1);
}

}  // namespace
}  // namespace pv::test
