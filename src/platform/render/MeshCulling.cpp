#include "platform/render/MeshCulling.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "platform/render/CameraView.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace pv {

namespace {

// Below this many pixels of projected radius a round mesh is drawn coarse, below the last not at all.
constexpr float LOW_DETAIL_PIXELS = 20.0f;
constexpr float TOO_SMALL_PIXELS = 1.5f;
constexpr float THIN_PIXELS = 0.3f;  // half the smallest side
// Solid boxes whose thinnest side spans at least this many pixels hide what is behind them; the
// biggest few of them on the picture are enough.
constexpr float OCCLUDER_PIXELS = 12.0f;
constexpr size_t MAX_OCCLUDERS = 48;
// Flatter than this (half its height) and wider than the other, a mesh lies on the ground as a floor.
constexpr float FLOOR_HALF_HEIGHT = 0.03f;
constexpr float FLOOR_SIDE = 1.0f;

// Most things stand still: their world bounds are worked out again only when they move.
void UpdateBounds(MeshRenderer::Bounds& bounds, const Mesh& full, const Matrix4& m) {
  if (bounds.mesh == &full && bounds.meshVersion == full.version &&
      std::memcmp(&bounds.matrix, &m, sizeof m) == 0)
    return;
  bounds.mesh = &full;
  bounds.meshVersion = full.version;
  bounds.matrix = m;
  Vector3 axes(glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2])));
  bounds.centre = Vector3(m * Vector4(full.boundsCenter, 1));
  bounds.scale = std::max({axes.x, axes.y, axes.z});
  bounds.radius = full.boundsRadius * bounds.scale;
  // Thin things (posts, poles: narrow in two directions) go when they are much narrower than
  // a pixel, however tall. Flat things (roads, planes) are narrow in one direction only.
  Vector3 e = full.boundsExtents * axes;
  bounds.middle = std::max(std::min(e.x, e.y), std::min(std::max(e.x, e.y), e.z));
  bounds.smallest = std::min({e.x, e.y, e.z});
  bounds.box = glm::scale(glm::translate(m, full.boundsCenter), 2.0f * full.boundsExtents);
  const Vector3& h = full.boundsExtents;
  float halfHeight = std::abs(m[0].y) * h.x + std::abs(m[1].y) * h.y + std::abs(m[2].y) * h.z;
  bounds.floorTop = halfHeight <= FLOOR_HALF_HEIGHT && bounds.middle >= FLOOR_SIDE
                        ? bounds.centre.y + halfHeight
                        : std::numeric_limits<float>::infinity();
}

}  // namespace

const std::vector<MeshCulling::Visible>& MeshCulling::Collect(const CameraView& view, RenderStats& stats) {
  RenderWorld& world = RenderWorld::Get();
  candidates.clear();
  occluders.clear();
  visible.clear();
  // The renderers, their objects and transforms lie all over the heap: fetching them ahead keeps
  // this loop from waiting on memory for each of thousands of mostly culled renderers.
  const size_t meshCount = world.meshes.size();
  for (size_t i = 0; i < meshCount; ++i) {
    if (i + 16 < meshCount) __builtin_prefetch(world.meshes[i + 16]);
    if (i + 8 < meshCount) {
      const MeshRenderer* ahead = world.meshes[i + 8];
      __builtin_prefetch(ahead->gameObject);
      __builtin_prefetch(ahead->transform);
      __builtin_prefetch(&ahead->worldBounds);
    }
    MeshRenderer* r = world.meshes[i];
    if (!r->IsEnabled() || !r->gameObject->ActiveInHierarchy() || !view.LayerVisible(r->gameObject)) continue;
    const MeshPtr& full = r->GetMesh();
    if (!full || full->indices.empty()) continue;
    MeshRenderer::Bounds& bounds = r->worldBounds;
    UpdateBounds(bounds, *full, r->transform->LocalToWorldMatrix());
    float distance = math::Distance(bounds.centre, view.position);
    float reach = view.orthographic ? view.pixelScale : view.pixelScale / std::max(distance, 1e-3f);
    float px = bounds.radius * reach;
    bool fine = false;
    if (full->detailSize > 0 && !view.orthographic) {
      float nearest = std::max(distance - bounds.radius, 1.0f);
      fine = full->detailSize * 0.5f * bounds.scale * view.pixelScale / nearest < THIN_PIXELS;
    }
    if (px < TOO_SMALL_PIXELS || bounds.middle * reach < THIN_PIXELS || fine ||
        view.Hidden(bounds.centre, bounds.radius, distance)) {
      ++stats.culled;
      continue;
    }
    candidates.push_back({r, full.get(), distance, px});
    if (view.occlusion && full->solid && !r->transparent && bounds.smallest * reach >= OCCLUDER_PIXELS)
      occluders.push_back(candidates.back());
  }

  // The biggest solid boxes on the picture make the cover; what lies wholly behind it goes.
  if (view.occlusion) {
    size_t n = std::min(occluders.size(), MAX_OCCLUDERS);
    std::partial_sort(occluders.begin(), occluders.begin() + n, occluders.end(),
                      [](const Candidate& a, const Candidate& b) { return a.pixels > b.pixels; });
    occlusionBuffer.Begin(view.viewProj, view.position, view.nearPlane, view.width, view.height);
    for (size_t i = 0; i < n; ++i) occlusionBuffer.AddBox(occluders[i].renderer->worldBounds.box);
  }
  for (const Candidate& c : candidates) {
    if (view.occlusion && occlusionBuffer.Hides(c.renderer->worldBounds.box)) {
      ++stats.culled;
      ++stats.occluded;
      continue;
    }
    // Each coarser stand-in takes over at a third of the size of the one before.
    const Mesh* mesh = c.mesh;
    for (float limit = LOW_DETAIL_PIXELS; mesh->lowDetail && c.pixels < limit; limit /= 3)
      mesh = mesh->lowDetail.get();
    visible.push_back({c.renderer, mesh, c.distance});
  }
  return visible;
}

}  // namespace pv
