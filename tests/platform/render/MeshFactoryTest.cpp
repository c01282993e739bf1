/*
 * Checks the geometry of generated meshes: primitives fetched by name, shapes registered under new
 * names, road strips swept along a line of points, and text laid out as glyph quads.
 * WrongWayTriangles sets each triangle's cross product against its vertex normals, so a shape
 * passes only when index order and normals agree. Named shapes come back as shared pointers and
 * are compared by address, while roads and text are plain Mesh values whose vertices, colours and
 * bounds are read directly.
 */
#include <gtest/gtest.h>

#include "MeshChecks.h"
#include "platform/render/BitmapFont.h"
#include "platform/render/MeshFactory.h"

namespace pv::test {
namespace {

TEST(MeshFactory, EveryShapeFacesOutwardAndFitsItsBounds) {
  struct Case {
    std::string name;
    Vector3 extents;
  };
  // Extents are half sizes, so 0.5 means a shape one unit across, and a zero marks the axis in
  // which Plane or Quad is flat. With the 0.02 tolerance below, the wheel's 0.51 accepts 0.49 to
  // 0.53.
  const Case cases[] = {{"Box", {0.5f, 0.5f, 0.5f}},   {"Cylinder", {0.5f, 0.5f, 0.5f}},
                        {"Cone", {0.5f, 0.5f, 0.5f}},  {"Sphere", {0.5f, 0.5f, 0.5f}},
                        {"Plane", {0.5f, 0, 0.5f}},    {"Quad", {0.5f, 0.5f, 0}},
                        {"Wheel", {0.51f, 0.5f, 0.5f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MeshPtr m = MeshFactory::Get(c.name);
    ASSERT_NE(m, nullptr);
    // A mesh without triangles would have none facing the wrong way either, so the count is tested
    // before the winding.
    EXPECT_GT(m->TriangleCount(), 0u);
    EXPECT_EQ(WrongWayTriangles(*m), 0);
    EXPECT_NEAR(m->boundsExtents.x, c.extents.x, 0.02f);
    EXPECT_NEAR(m->boundsExtents.y, c.extents.y, 0.02f);
    EXPECT_NEAR(m->boundsExtents.z, c.extents.z, 0.02f);
    for (uint32_t i : m->indices) ASSERT_LT(i, m->vertices.size());
  }
  EXPECT_EQ(MeshFactory::Get("Teapot"), nullptr);
  // Compares addresses: two equal but separate boxes would fail.
  EXPECT_EQ(MeshFactory::Get("Box"), MeshFactory::Get("Cube")) << "shared by name";
}

// Game code adds its own shapes by name; a primitive's name cannot be taken over.
TEST(MeshFactory, RegisteredNamesAreBuiltOnceAndKeepTheirFirstBuilder) {
  int built = 0;
  // Counts its runs through a reference, which lets the test tell a cached mesh from a rebuilt
  // one.
  auto triangle = [&built] {
    ++built;
    Mesh m;
    m.vertices = {
        {{0, 0, 0}, math::UP, {0, 0}}, {{1, 0, 0}, math::UP, {1, 0}}, {{0, 0, 1}, math::UP, {0, 1}}};
    // The edges (1,0,0) and (0,0,1) cross to (0,-1,0), against the up normals, which is the
    // winding of a front face here.
    m.indices = {0, 1, 2};
    m.RecalculateBounds();
    // The one-entry list becomes the lowDetail chain checked below: one link, then null.
    return MeshFactory::Share(m, {m});
  };
  EXPECT_EQ(MeshFactory::Get("TestTriangle"), nullptr) << "not there before it is registered";
  EXPECT_TRUE(MeshFactory::Register("TestTriangle", triangle));
  EXPECT_FALSE(MeshFactory::Register("TestTriangle", triangle)) << "taken";
  EXPECT_FALSE(MeshFactory::Register("Box", triangle)) << "primitives stay";
  MeshPtr m = MeshFactory::Get("TestTriangle");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(MeshFactory::Get("TestTriangle"), m);
  EXPECT_EQ(built, 1);
  ASSERT_NE(m->lowDetail, nullptr) << "the stand-in is chained";
  EXPECT_EQ(m->lowDetail->lowDetail, nullptr);
  // The refused builder would give 1 triangle here; a box has 6 faces of 2.
  EXPECT_EQ(MeshFactory::Get("Box")->TriangleCount(), 12u);
}

TEST(MeshFactory, RoadStripFollowsTheCurveWithMarkings) {
  RoadStyle style;
  style.width = 8;
  Mesh straight = MeshFactory::RoadStrip({{0, 0, 0}, {0, 0, 100}}, style);
  EXPECT_EQ(WrongWayTriangles(straight), 0);
  EXPECT_NEAR(straight.boundsExtents.x, 4, 1e-3f);
  EXPECT_NEAR(straight.boundsExtents.z, 50, 1e-3f);
  // Markings are told from asphalt by vertex colour alone, so the count below relies on no other
  // vertex having this colour.
  uint32_t mark = PackColor(style.marking);
  // The loop should find 64: 4 vertices for each of two edge lines and 4 for each of 14 dashes.
  // 100 / 7.5 is 13.3, and the part period left over counts as a dash too.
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
  // The centre line spans x from 0 to 20, a half size of 10, and the road's width must push the
  // bounds beyond that.
  EXPECT_GT(bend.boundsExtents.x, 10) << "the strip bends towards +X";
  for (const auto& v : bend.vertices) EXPECT_NE(v.color, mark);

  EXPECT_TRUE(MeshFactory::RoadStrip({{0, 0, 0}}, style).vertices.empty()) << "one point makes no road";
}

TEST(MeshFactory, AStripUnderARoadLeavesItsMiddleOpen) {
  RoadStyle style;
  style.width = 14;
  // Leaves a band 3 m wide on each side, from 4 m to 7 m off the centre line, with two triangles
  // to each band.
  style.openWidth = 8;
  style.centerLine = style.edgeLines = false;
  Mesh pavement = MeshFactory::RoadStrip({{0, 0, 0}, {0, 0, 50}}, style);
  EXPECT_EQ(WrongWayTriangles(pavement), 0);
  EXPECT_EQ(pavement.TriangleCount(), 4u) << "a band either side";
  EXPECT_NEAR(pavement.boundsExtents.x, 7, 1e-3f);
  for (const Vertex& v : pavement.vertices)
    EXPECT_GE(std::abs(v.position.x), 4 - 1e-3f) << "a vertex in the open middle";
  // An opening wider than the 14 m strip leaves no band to build, so the mesh comes back empty.
  style.openWidth = 20;
  EXPECT_TRUE(MeshFactory::RoadStrip({{0, 0, 0}, {0, 0, 50}}, style).vertices.empty()) << "wholly open";
}

// A bend sampled every metre keeps only the samples its edges need: far fewer triangles, and no
// edge vertex off the true arc by more than the tolerance (plus the sampling's own chord error).
TEST(MeshFactory, RoadStripThinsItsBendsWithinTheTolerance) {
  RoadStyle style;
  style.width = 10;
  style.centerLine = style.edgeLines = false;
  const float radius = 100;
  std::vector<Vector3> arc;
  for (int i = 0; i <= 90; ++i) {
    float a = i * 3.14159265f / 180.0f;  // a quarter circle, a point a degree
    // The arc leaves the origin heading +Z and bends round the centre (100, 0, 0) to end at (100,
    // 0, 100).
    arc.push_back({radius * (1 - std::cos(a)), 0, radius * std::sin(a)});
  }
  Mesh bend = MeshFactory::RoadStrip(arc, style);
  EXPECT_EQ(WrongWayTriangles(bend), 0);
  RoadStyle everySample = style;
  // Zero tolerance gives the dense strip to compare with. If that has 2 triangles for each of 90
  // segments, 180 in all, the thinned bend must stay below 60.
  everySample.tolerance = 0;
  EXPECT_LT(bend.TriangleCount() * 3, MeshFactory::RoadStrip(arc, everySample).TriangleCount());
  EXPECT_GT(bend.TriangleCount(), 20u) << "a quarter circle of 100 m is no straight";
  for (const Vertex& v : bend.vertices) {
    // Measured from the arc's centre, the two edges lie at 95 m and 105 m, so both should be 5 m
    // off the radius.
    float fromCentre = glm::length(Vector2(v.position.x - radius, v.position.z));
    float edge = std::abs(fromCentre - radius);
    EXPECT_NEAR(edge, style.width / 2, style.tolerance + 0.01f) << "an edge vertex off its arc";
  }
  // Between vertices the edge is a chord: its middle stays within the tolerance of the arc too.
  for (size_t i = 0; i + 3 < bend.vertices.size(); i += 2) {
    // Vertices come in pairs, one for each edge at every cut across the road, so i and i + 2 are
    // neighbours along the same edge.
    Vector3 mid = (bend.vertices[i].position + bend.vertices[i + 2].position) * 0.5f;
    float fromCentre = glm::length(Vector2(mid.x - radius, mid.z));
    EXPECT_NEAR(std::abs(fromCentre - radius), style.width / 2, style.tolerance + 0.01f);
  }
}

TEST(BitmapFont, MeasuresAndLaysOutText) {
  EXPECT_TRUE(BitmapFont::HasGlyph('a')) << "small letters draw as capitals";
  EXPECT_TRUE(BitmapFont::HasGlyph('7'));
  EXPECT_FALSE(BitmapFont::HasGlyph('~'));
  Vector2 one = BitmapFont::Measure("A");
  // Text height is 1 and a glyph is 5 wide to 7 high. The last glyph of a line adds this width and
  // not a full advance, as the two-letter case shows.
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
  // '1' has code 49, so in the grid of 16 cells a row, 8 pixels each, it sits in column 1, row 3,
  // starting at (8, 24).
  EXPECT_EQ(atlas.GetPixel(cx, cy).a, 0);
  EXPECT_EQ(atlas.GetPixel(cx + 2, cy).a, 1);
}

}  // namespace
}  // namespace pv::test
