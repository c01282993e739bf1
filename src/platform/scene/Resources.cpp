#include "platform/scene/Resources.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"

namespace pv {

Resources& Resources::Get() { return Engine::Current()->GetResources(); }

void Resources::RegisterTemplate(const std::string& path, Builder builder) {
  builders[path] = std::move(builder);
  cache.erase(path);
}

GameObject* Resources::Load(const std::string& path) {
  std::string error;
  GameObject* root = TryLoad(path, error);
  if (!root) Log::Error("resources", error);
  return root;
}

GameObject* Resources::TryLoad(const std::string& path, std::string& error) {
  if (auto it = cache.find(path); it != cache.end()) {
    if (!it->second) error = "template \"" + path + "\" did not load";
    return it->second;
  }
  Scene& store = *engine.Scenes().TemplateScene();
  GameObject* root = nullptr;
  if (auto b = builders.find(path); b != builders.end()) {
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
    root = SceneLoader::LoadTemplateFile(*file, store, error);
  } else {
    error = "no template \"" + path + "\"";
  }
  cache[path] = root;
  return root;
}

void Resources::Clear() { cache.clear(); }

}  // namespace pv
