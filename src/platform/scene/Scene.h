#pragma once
// A set of root objects loaded together. A scene is live once its load completed; objects of a
// scene that is not live (one being built, or the template store) get no callbacks.
#include <memory>
#include <string>
#include <vector>

namespace pv {

class GameObject;

class Scene {
 public:
  enum class Kind { NORMAL, KEEP, TEMPLATES };
  Scene(std::string name, Kind kind);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name; }
  Kind GetKind() const { return kind; }
  bool IsLive() const { return live; }
  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots; }
  // A root object by name (not recursive).
  GameObject* FindRoot(const std::string& rootName) const;
  // A new root object in this scene; live at once when the scene is.
  GameObject* CreateObject(const std::string& objectName);
  // Keeps a root object across single loads once this scene goes live.
  void KeepOnLoad(GameObject* root) { keepOnLoad.push_back(root); }

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class Transform;
  friend class SceneLoader;
  std::string name;
  Kind kind;
  bool live = false;
  std::vector<std::unique_ptr<GameObject>> roots;
  std::vector<GameObject*> keepOnLoad;  // roots marked "keep" in the file; kept once live
};

}  // namespace pv
