/*
 * Collects instances into batches and issues one instanced draw for each batch. For a camera the
 * order is Begin, then For and Push for the things it sees, then Draw, which sorts, uploads and
 * draws. Batches live in a pool behind pointers, so references from For survive the pool's growth,
 * but Begin hands the same objects out again for other content. The opaque and blended lists hold
 * the drawing order, while the pool order decides where a batch lies in the instance buffer.
 */
#include "platform/render/SceneBatches.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/CameraView.h"
#include "platform/render/GpuResources.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ScenePrograms.h"

namespace pv {

// 16 + 4 + 4 floats of 4 bytes. The attribute pointers in Draw read this layout straight from the
// buffer, so a new field has to be matched there.
static_assert(sizeof(SceneBatches::Instance) == 96);

void SceneBatches::Batch::Push(const Matrix4& model, const Color& color, Vector2 uvOffset, Vector2 uvScale,
                               float distance, float radius, float top) {
  distances.push_back(distance);
  tops.push_back(top);
  maxRadius = std::max(maxRadius, radius);
  // Infinity sticks: tops of 0.1 and 0.02 give 0.02, but one instance that is no floor makes the
  // whole batch count as no floor.
  if (instances.empty())
    floorTop = top;
  else if (floorTop != INFINITY)
    floorTop = top == INFINITY ? INFINITY : std::min(floorTop, top);
  Instance& in = instances.emplace_back();
  std::memcpy(in.model, glm::value_ptr(model), sizeof in.model);
  in.color[0] = color.r, in.color[1] = color.g, in.color[2] = color.b, in.color[3] = color.a;
  in.uv[0] = uvOffset.x, in.uv[1] = uvOffset.y, in.uv[2] = uvScale.x, in.uv[3] = uvScale.y;
}

SceneBatches::SceneBatches() = default;
SceneBatches::~SceneBatches() = default;

void SceneBatches::Begin() {
  // Only the batches used by the last camera can hold anything; clear() keeps their memory for the
  // next one.
  for (size_t i = 0; i < used; ++i) {
    pool[i]->instances.clear();
    pool[i]->distances.clear();
    pool[i]->tops.clear();
  }
  used = 0;
  index.clear();
  opaque.clear();
  blended.clear();
}

SceneBatches::Batch& SceneBatches::For(GpuMesh* mesh, GpuTexture* tex, uint8_t flags) {
  // The key is only a hash: flags can exceed 15 and run into the pointer part, so different
  // batches may share a key. The fields are therefore compared before a batch is reused. On a
  // clash the newer batch takes the index entry, and the older one is still drawn from its list.
  uint64_t key = (reinterpret_cast<uintptr_t>(mesh) * 31 + reinterpret_cast<uintptr_t>(tex)) * 16 + flags;
  auto it = index.find(key);
  if (it != index.end() && it->second->mesh == mesh && it->second->texture == tex &&
      it->second->flags == flags)
    return *it->second;
  if (used == pool.size()) pool.push_back(std::make_unique<Batch>());
  Batch* b = pool[used++].get();
  // A pooled batch still carries its last camera's values, and Push only ever raises maxRadius, so
  // they are reset here.
  b->mesh = mesh, b->texture = tex, b->flags = flags, b->sortDistance = 0, b->maxRadius = 0,
  b->floorTop = INFINITY;
  index[key] = b;
  (flags & BLENDED ? blended : opaque).push_back(b);
  return *b;
}

void SceneBatches::Sort() {
  // Opaque things go front to back so that hidden pixels fail the depth test before shading:
  // nearer instances first within a batch, bigger things after smaller ones, and the floors after
  // the houses, cars and trees standing on them, from the top one down (road, kerb, pavement,
  // ground), so that each pixel of the ground is shaded once.
  for (Batch* b : opaque) {
    size_t n = b->instances.size();
    if (n < 2) continue;
    order.resize(n);
    for (uint32_t i = 0; i < n; ++i) order[i] = i;
    // Higher tops first: a floor at 0.1 that is 50 away comes before one at 0 that is 5 away.
    // Things that are no floor have an infinite top, so they lead and are ordered by distance.
    std::sort(order.begin(), order.end(), [b](uint32_t x, uint32_t y) {
      if (b->tops[x] != b->tops[y]) return b->tops[x] > b->tops[y];  // a field before the ground under it
      return b->distances[x] < b->distances[y];
    });
    sorted.resize(n);
    // Sorting indices moves each 96-byte instance only once. The distances and tops keep their old
    // order, so they no longer match the instances after this.
    for (size_t i = 0; i < n; ++i) sorted[i] = b->instances[order[i]];
    b->instances.swap(sorted);
  }
  // Batches that are no floor with radii 2 and 30, and floors at 0.1 and 0, are drawn in just that
  // order.
  std::stable_sort(opaque.begin(), opaque.end(), [](Batch* a, Batch* b) {
    bool floorA = a->floorTop != INFINITY, floorB = b->floorTop != INFINITY;
    if (floorA != floorB) return floorB;
    if (floorA && a->floorTop != b->floorTop) return a->floorTop > b->floorTop;
    return a->maxRadius < b->maxRadius;
  });
  std::stable_sort(blended.begin(), blended.end(),
                   [](Batch* a, Batch* b) { return a->sortDistance > b->sortDistance; });
}

// Must follow Sort, which still moves instances about. The writes go to the bound array buffer, so
// ReserveInstances has to leave the instance buffer bound.
void SceneBatches::Upload(GpuResources& gpu) {
  // One upload of every instance of this camera; each batch then points into its slice.
  size_t total = 0;
  for (size_t i = 0; i < used; ++i) total += pool[i]->instances.size();
  gpu.ReserveInstances(std::max<size_t>(total, 1) * sizeof(Instance));
  size_t offset = 0;
  for (size_t i = 0; i < used; ++i) {
    Batch* b = pool[i].get();
    if (b->instances.empty()) continue;
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                    static_cast<GLsizeiptr>(b->instances.size() * sizeof(Instance)), b->instances.data());
    b->bufferOffset = offset;
    offset += b->instances.size() * sizeof(Instance);
  }
}

// Changes the lists and the instances, so it is meant to run once between two calls of Begin.
void SceneBatches::Draw(const CameraView& view, const Lighting& lighting, const Batch* sky, GpuResources& gpu,
                        ScenePrograms& programs, RenderStats& stats) {
  Sort();
  Upload(gpu);
  const RenderSettings& s = *lighting.settings;
  // Sets what stays the same for the whole camera, once per program change. Uniforms are grouped
  // by stage because with pipelines the two stages are separate programs, each with its own.
  auto setup = [&](const ScenePrograms::Standard& p, unsigned variant) {
    p.Use();
    p.Stage(true);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniform3fv(p.cameraPos, 1, glm::value_ptr(view.position));
    glUniform3fv(p.toLight, 1, glm::value_ptr(lighting.toLight));
    glUniform3f(p.lightColor, lighting.lightColor.r, lighting.lightColor.g, lighting.lightColor.b);
    glUniform3f(p.ambient, s.ambientLight.r, s.ambientLight.g, s.ambientLight.b);
    glUniform3f(p.fog, s.fogStart, s.fogEnd, s.fog ? 1.0f : 0.0f);
    glUniform3f(p.fogColor, s.fogColor.r, s.fogColor.g, s.fogColor.b);
    glUniform1f(p.fogInColor, variant & (Shaders::TEXTURED | Shaders::WINDOWS) ? 0.0f : 1.0f);
    glUniform2f(p.pixels, std::max(view.pixelScale, 1e-3f), view.orthographic ? 1.0f : 0.0f);
    p.Stage(false);
    glUniform3f(p.fragmentFogColor, s.fogColor.r, s.fogColor.g, s.fogColor.b);
    glUniform1i(p.texture, 0);
  };
  // Matches no variant, since 0 is a real one. It is local to this call, so the first draw of each
  // camera sets its uniforms afresh.
  int currentProgram = -1;
  const GLuint instanceBuffer = gpu.InstanceBuffer();
  auto draw = [&](const Batch* b) {
    const bool cut = b->flags & CUTOUT;
    const bool sharesCutout = b->texture && (b->flags & BLENDED);  // with nothing cut
    // Text (CUTOUT) and a blob shadow (BLENDED with a texture) both give TEXTURED | CUTOUT. They
    // share a program and differ only in the threshold below, 0.5 against 0.
    unsigned variant = (b->texture ? Shaders::TEXTURED : 0) | (cut || sharesCutout ? Shaders::CUTOUT : 0) |
                       (b->flags & WINDOWS ? Shaders::WINDOWS : 0);
    const ScenePrograms::Standard* program = programs.Get(variant);
    // A batch whose program is not available is left out of the picture and of the stats.
    if (!program) return;
    const auto& p = *program;
    if (static_cast<int>(variant) != currentProgram) {
      setup(p, variant);
      currentProgram = static_cast<int>(variant);
    }
    p.Stage(false);
    if (p.cutout >= 0) glUniform1f(p.cutout, cut ? 0.5f : 0.0f);
    p.Stage(true);
    glUniform1f(p.lit, b->flags & LIT ? 1.0f : 0.0f);
    // The sky is drawn without fog. The uniform is put back after the draw, because the next batch
    // may use the same program without running setup.
    if (b->flags & SKY) glUniform3f(p.fog, s.fogStart, s.fogEnd, 0.0f);
    if (b->texture) glBindTexture(GL_TEXTURE_2D, b->texture->id);
    if (b->flags & NO_CULL)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    glBindVertexArray(b->mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // GL 3.3 has no base instance for draws, so the attributes are pointed at this batch's slice
    // instead. The matrix takes locations 4 to 7, one column of 16 bytes each.
    size_t base = b->bufferOffset;
    for (GLuint a = 0; a < 4; ++a)
      glVertexAttribPointer(4 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(base + a * 16));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, uv)));
    glDrawElementsInstanced(GL_TRIANGLES, b->mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b->instances.size()));
    ++stats.drawCalls;
    stats.instances += static_cast<int>(b->instances.size());
    stats.triangles += static_cast<size_t>(b->mesh->indexCount / 3) * b->instances.size();
    stats.vertices += b->mesh->vertexCount * b->instances.size();
    if (b->flags & SKY) glUniform3f(p.fog, s.fogStart, s.fogEnd, s.fog ? 1.0f : 0.0f);
  };

  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // No flush in between: each flush makes a software rasteriser store and load again every tile
  // of the picture, which costs more than an early start of its threads wins.
  for (const Batch* b : opaque)
    if (!b->instances.empty() && b != sky) draw(b);
  // The sky last among opaque things: only pixels nothing else covered get shaded.
  if (sky) draw(sky);

  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended things are tested against the depth but do not write it, so they cannot hide one
  // another.
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pulls them slightly towards the viewer, so that a shadow lying on the ground does not flicker
  // against it.
  glPolygonOffset(-1, -1);
  for (const Batch* b : blended)
    if (!b->instances.empty()) draw(b);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  // Depth writes go back on, or a later clear of the depth buffer would have no effect.
  glDepthMask(GL_TRUE);
}

}  // namespace pv
