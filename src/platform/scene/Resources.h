#pragma once
// Templates by resource path ("Vehicles/golf"): built by a registered builder or read from
// "templates/PATH.json" in the asset folders, once, and kept inactive in the template store.
// Instantiate makes live copies.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/result/Result.h"

namespace pv {

class Engine;
class GameObject;
class Transform;

class Resources {
 public:
  // Fills the root object of a template; returns false (after logging why) on failure.
  using Builder = std::function<bool(GameObject& root)>;

  explicit Resources(Engine& engine) : engine(engine) {}
  static Resources& Get();

  void RegisterTemplate(const std::string& path, Builder builder);
  bool HasBuilder(const std::string& path) const { return builders.count(path) > 0; }
  // The template, or null (with one error line) when it does not exist or does not load. A
  // template that includes itself, directly or through others, does not load. A failed path is
  // not retried.
  GameObject* Load(const std::string& path);
  // The same without logging; never null on success.
  Result<GameObject*> TryLoad(const std::string& path);
  // Forgets the cached templates (the objects themselves go with the template store).
  void Clear();

 private:
  Engine& engine;
  std::map<std::string, Builder> builders;
  std::map<std::string, GameObject*> cache;
  // Templates being built right now, outermost first: one that includes itself is refused.
  std::vector<std::string> loading;
};

// A deep copy of `original` (components with their registered fields, children, tags, layers);
// references inside the copy point into the copy, references outside keep their target. The copy
// goes under `parent`, or to the root of the active scene, and is live at once.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace pv
