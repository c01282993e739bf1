#include "core/KVR_ChangableColor.h"

#include <memory>

#include "core/KVR_ChangableColorAsset.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

namespace pv {

namespace {
std::unique_ptr<KVR_ChangableColor>& Shared() {
  static std::unique_ptr<KVR_ChangableColor> list;
  return list;
}
}  // namespace

std::vector<KVR_ChangableColor::ChangableColor> KVR_ChangableColor::DefaultColors() {
  // Garage paints: a spread of common car colours, plain (no texture, the colour alone).
  return {
      {Color(0.80f, 0.05f, 0.05f), ""},  // red
      {Color(0.05f, 0.20f, 0.70f), ""},  // blue
      {Color(0.95f, 0.95f, 0.95f), ""},  // white
      {Color(0.08f, 0.08f, 0.08f), ""},  // black
      {Color(0.70f, 0.72f, 0.75f), ""},  // silver
      {Color(1.00f, 0.80f, 0.05f), ""},  // yellow
      {Color(0.10f, 0.55f, 0.15f), ""},  // green
      {Color(1.00f, 0.45f, 0.05f), ""},  // orange
      {Color(0.45f, 0.10f, 0.60f), ""},  // purple
      {Color(0.35f, 0.75f, 0.90f), ""},  // sky blue
  };
}

std::vector<KVR_ChangableColor::ChangableColor> KVR_ChangableColor::LoadColors() {
  // Outside a running engine (plain unit tests) there are no resources to read; a run without the
  // asset file (a test without asset folders) gets the built-in list with a warning, not an error.
  Engine* engine = Engine::Current();
  if (!engine) return DefaultColors();
  if (!engine->GetAssets().Resolve(std::string("templates/") + RESOURCE_PATH + ".json")) {
    Log::Warningf("garage", "no ", RESOURCE_PATH, " in the asset folders; using the built-in paint list");
    return DefaultColors();
  }
  const GameObject* root = Resources::Get().Load(RESOURCE_PATH);
  const auto* asset = root ? root->GetComponent<KVR_ChangableColorAsset>() : nullptr;
  if (!asset || asset->colors.empty()) {
    Log::Warningf("garage", RESOURCE_PATH, " has no paint list; using the built-in one");
    return DefaultColors();
  }
  std::vector<ChangableColor> colors;
  for (size_t i = 0; i < asset->colors.size(); ++i)
    colors.push_back({asset->colors[i], i < asset->textures.size() ? asset->textures[i] : ""});
  return colors;
}

KVR_ChangableColor& KVR_ChangableColor::Instance() {
  auto& list = Shared();
  if (!list) {
    list = std::make_unique<KVR_ChangableColor>();
    list->colors = LoadColors();
  }
  return *list;
}

void KVR_ChangableColor::Unload() {
  Shared().reset();
}

}  // namespace pv
