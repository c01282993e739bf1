#pragma once
// The renderer's objects on the GPU: meshes uploaded on first draw (and again when they change),
// textures by name, the framebuffers of render textures, and the one buffer every camera's
// instances go through. Needs the renderer's GL context for its whole life.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/GlName.h"

namespace pv {

class Mesh;
class RenderTexture;

// The GPU objects below hold their names in GlName members: they move, they never copy.
struct GpuMesh {
  GlVertexArray vao;
  GlBuffer vbo, ibo;
  int indexCount = 0;
  size_t vertexCount = 0;
  uint64_t uid = 0;
  uint32_t version = UINT32_MAX;
  uint64_t lastUsed = 0;
};

struct GpuTexture {
  unsigned id = 0;  // what materials bind: the own texture, or a view of a target's colour
  GlTexture own;    // empty for a view
};

struct GpuTarget {
  GlFramebuffer fbo;
  GlTexture color;
  GlRenderbuffer depth;
  int width = 0, height = 0;
  unsigned version = 0;
  std::weak_ptr<RenderTexture> owner;
  GpuTexture texture;  // view of `color` for materials ("rt:NAME")
  // A colour texture and a depth buffer of this size; false if the framebuffer is incomplete.
  bool Create(int w, int h);
};

class GpuResources {
 public:
  GpuResources();
  ~GpuResources();
  GpuResources(const GpuResources&) = delete;
  GpuResources& operator=(const GpuResources&) = delete;

  // The mesh's GPU copy, uploaded when new or changed; marks it used in `frame`.
  GpuMesh* Upload(const Mesh& mesh, uint64_t frame);
  // A built-in texture ("checker", "font", ...), "rt:NAME" for a render texture, or a PNG of the
  // asset folders; null for "". A missing picture draws plain white (logged once).
  GpuTexture* Texture(const std::string& name);
  // The framebuffer of a render texture, made again when its size changed.
  GpuTarget* Target(const std::shared_ptr<RenderTexture>& rt);
  // The target drawn for a render texture of this name, if it still belongs to it.
  GpuTarget* FindTarget(const std::string& name, const std::shared_ptr<RenderTexture>& rt);
  // Gives back the buffers of meshes not drawn for a while and the targets of dead textures.
  void CollectGarbage(uint64_t frame);
  // Holds every instance of a camera: grown as needed, then filled in parts with glBufferSubData.
  void ReserveInstances(size_t bytes);
  unsigned InstanceBuffer() const { return instanceBuffer; }

 private:
  std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes;
  std::unordered_map<std::string, std::unique_ptr<GpuTexture>> textures;
  std::unordered_map<std::string, std::unique_ptr<GpuTarget>> targets;
  GlBuffer instanceBuffer;
  size_t instanceCapacity = 0;
};

}  // namespace pv
