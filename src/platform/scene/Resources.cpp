/*
 * Finds or builds templates by path and remembers one result for each, with null for a failure.
 * TryLoad asks the cache first, then a registered builder, then the asset folders, and builds into
 * the template scene. A template file may name further templates, so TryLoad can re-enter itself,
 * and `loading` holds the paths still in progress.
 */
#include "platform/scene/Resources.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"

namespace pv {

Resources& Resources::Get() {
  return Engine::Current()->GetResources();
}

void Resources::RegisterTemplate(const std::string& path, Builder builder) {
  builders[path] = std::move(builder);
  // Drops an earlier result, even a failed one, so that the next load runs the new builder.
  cache.erase(path);
}

GameObject* Resources::Load(const std::string& path) {
  Result<GameObject*> root = TryLoad(path);
  if (!root) Log::Error("resources", root.error());
  return root.ValueOr(nullptr);
}

Result<GameObject*> Resources::TryLoad(const std::string& path) {
  if (auto it = cache.find(path); it != cache.end()) {
    if (!it->second) return Error("template \"" + path + "\" did not load");
    return it->second;
  }
  if (std::find(loading.begin(), loading.end(), path) != loading.end()) {
    // With "a" and "b" in progress, asking for "a" again spells "a -> b -> a".
    std::string chain;
    for (auto it = std::find(loading.begin(), loading.end(), path); it != loading.end(); ++it)
      chain += *it + " -> ";
    // Not cached: the outer loads fail with this, and each caches its own failure.
    return Error("template include cycle: " + chain + path);
  }
  loading.push_back(path);
  Scene& store = *engine.Scenes().TemplateScene();
  GameObject* root = nullptr;
  std::string error;
  if (auto b = builders.find(path); b != builders.end()) {
    // "Vehicles/golf" gives "golf". Without a slash, rfind returns npos, which plus 1 is 0, and
    // the whole path is the name.
    std::string name = path.substr(path.rfind('/') + 1);
    root = store.CreateObject(name);
    if (!b->second(*root)) {
      error = "template \"" + path + "\" could not be built";
      engine.DestroyTreesNow({root});
      root = nullptr;
    }
  } else if (!Assets::IsSafeName(path)) {
    error = "bad template path \"" + path + "\"";
  } else if (auto file = engine.GetAssets().Resolve("templates/" + path + ".json")) {
    Result<GameObject*> loaded = SceneLoader::LoadTemplateFile(*file, store);
    if (loaded)
      root = *loaded;
    else
      error = loaded.error();
  } else {
    error = "no template \"" + path + "\"";
  }
  // Reached on success and failure alike; a path left behind would look like a cycle on its next
  // load.
  loading.pop_back();
  cache[path] = root;
  if (!root) return Error(error);
  return root;
}

void Resources::Clear() {
  cache.clear();
}

}  // namespace pv
