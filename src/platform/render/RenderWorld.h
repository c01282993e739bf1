#pragma once
// The live render components, kept in lists so that the renderer does not walk the scene graph.
// Components add themselves in OnEnable and leave in OnDisable, so the lists hold exactly what
// is live in any engine (at most one engine runs at a time).
#include <algorithm>
#include <vector>

namespace pv {

class MeshRenderer;
class Camera;
class Light;
class RenderSettings;
class SpriteRenderer;
class TextMesh;
class BlobShadow;

class RenderWorld {
 public:
  static RenderWorld& Get();

  std::vector<MeshRenderer*> meshes;
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<RenderSettings*> settings;
  std::vector<SpriteRenderer*> sprites;
  std::vector<TextMesh*> texts;
  std::vector<BlobShadow*> shadows;

  template <class T>
  static void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  template <class T>
  static void Remove(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
  }
  void AddMesh(MeshRenderer* r);
  void RemoveMesh(MeshRenderer* r);
};

}  // namespace pv
