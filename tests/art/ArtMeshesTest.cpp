/*
 * Fetches meshes from the factory by name and measures them: which way the triangles face, how
 * large the bounds are and, for the house and the tree, how many coarser versions hang on them.
 * The fixture registers the meshes before each test, since the lookups rely on it. House and tree
 * sizes are written out here, while car bodies are held against CarBodies::Size.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "MeshChecks.h"
#include "art/ArtMeshes.h"
#include "art/CarBodies.h"
#include "platform/render/MeshFactory.h"

namespace pv::test {
namespace {

class ArtMeshes : public ::testing::Test {
 protected:
  void SetUp() override { RegisterArtMeshes(); }
};

TEST_F(ArtMeshes, HousesAndTreesFaceOutwardWithCoarserStandIns) {
  struct Case {
    std::string name;
    Vector3 extents;
    int standIns;
  };
  const Case cases[] = {{"Building", {0.5f, 0.5f, 0.5f}, 0}, {"Tree", {0.38f, 0.5f, 0.38f}, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MeshPtr m = MeshFactory::Get(c.name);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(WrongWayTriangles(*m), 0);
    // Extents are half sizes: 0.38 for the tree means 0.76 across.
    EXPECT_NEAR(m->boundsExtents.x, c.extents.x, 0.02f);
    EXPECT_NEAR(m->boundsExtents.y, c.extents.y, 0.02f);
    EXPECT_NEAR(m->boundsExtents.z, c.extents.z, 0.02f);
    int standIns = 0;
    // Follows the chain of coarser meshes to its null end. Each is compared with the full mesh,
    // not with the one before it.
    for (const Mesh* lod = m->lowDetail.get(); lod; lod = lod->lowDetail.get()) {
      EXPECT_LT(lod->TriangleCount(), m->TriangleCount());
      ++standIns;
    }
    EXPECT_EQ(standIns, c.standIns);
  }
  EXPECT_TRUE(MeshFactory::Get("Building")->solid) << "houses hide what is behind them";
}

TEST_F(ArtMeshes, TenCarBodiesOfDifferentShapes) {
  std::set<std::tuple<float, float, float>> sizes;
  for (int id = 0; id < CarBodies::COUNT; ++id) {
    SCOPED_TRACE(id);
    MeshPtr m = MeshFactory::Get("CarBody" + std::to_string(id));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(WrongWayTriangles(*m), 0);
    Vector3 size = CarBodies::Size(id);
    EXPECT_NEAR(m->boundsExtents.z * 2, size.z, 0.2f) << "length along +Z";
    float bottom = m->boundsCenter.y - m->boundsExtents.y, top = m->boundsCenter.y + m->boundsExtents.y;
    EXPECT_GT(bottom, 0.1f) << "rides above the ground, wheels below";
    EXPECT_LT(bottom, 0.5f);
    // The top is held against the full height although the bottom hangs above zero: size.y counts
    // from the ground, not from the underside of the body.
    EXPECT_NEAR(top, size.y, 0.05f);
    // Bodies of equal size would fall together in the set and leave fewer than ten.
    sizes.insert({size.x, size.y, size.z});
  }
  EXPECT_EQ(sizes.size(), 10u);
  EXPECT_EQ(CarBodies::Size(42), CarBodies::Size(9)) << "ids out of range clamp";
}
}  // namespace
}  // namespace pv::test
