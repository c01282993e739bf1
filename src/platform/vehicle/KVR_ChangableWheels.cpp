/*
 * Keeps one shared wheel list, built on demand and tied to the engine that was current at that
 * time. The first request looks for the list template and copies its non-null entries; if that
 * yields nothing, the built-in models are registered as templates and loaded instead. Later
 * requests return the same list until the engine changes or it is unloaded.
 */
#include "platform/vehicle/KVR_ChangableWheels.h"

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

namespace pv {
namespace {

struct Shared {
  std::unique_ptr<KVR_ChangableWheels> list;
  const Engine* engine = nullptr;
};
Shared& State() {
  static Shared s;
  return s;
}

struct BuiltIn {
  const char* name;
  int spokes;
  Color rim;
  float width;
};
constexpr BuiltIn BUILT_IN[KVR_ChangableWheels::BUILT_IN_COUNT] = {
    {"wheel_sport_silver", 5, Color(0.78f, 0.78f, 0.80f), 0.21f},
    {"wheel_sport_black", 5, Color(0.10f, 0.10f, 0.11f), 0.21f},
    {"wheel_multispoke_gold", 10, Color(0.85f, 0.68f, 0.25f), 0.22f},
    {"wheel_steel_white", 8, Color(0.95f, 0.95f, 0.95f), 0.19f},
    {"wheel_twin_red", 6, Color(0.75f, 0.08f, 0.08f), 0.22f},
    {"wheel_mesh_bronze", 12, Color(0.55f, 0.38f, 0.22f), 0.23f},
};

void LoadBuiltIn(KVR_ChangableWheels& list) {
  Resources& res = Resources::Get();
  for (const BuiltIn& b : BUILT_IN) {
    std::string path = std::string("KVRAssets/Wheels/") + b.name;
    res.RegisterTemplate(path, [b](GameObject& root) {
      root.name = b.name;
      auto* m = root.AddComponent<KVR_WheelModel>();
      m->spokes = b.spokes;
      m->rimColor = b.rim;
      m->width = b.width;
      GameObject* look = GameObject::Create("Mesh", root.transform);
      // Width goes along x and the diameter along y and z: 0.21 by 0.64 by 0.64 for the first
      // entry.
      look->transform->SetLocalScale(Vector3(b.width, m->radius * 2, m->radius * 2));
      auto* r = look->AddComponent<MeshRenderer>();
      r->mesh = "Wheel";
      r->color = b.rim;
      return true;
    });
    // A model that fails to load is skipped, so the ones after it move down an index.
    if (GameObject* t = res.Load(path)) list.wheels.push_back(t);
  }
}

}  // namespace

KVR_ChangableWheels& KVR_ChangableWheels::Instance() {
  Shared& s = State();
  const Engine* engine = Engine::Current();
  // Rebuilding destroys the old list, so a reference from an earlier call must not be kept across
  // an engine change.
  if (!s.list || s.engine != engine) {
    s.list = std::make_unique<KVR_ChangableWheels>();
    s.engine = engine;
    // Without an engine the list stays empty; the next call under a real engine sees a different
    // pointer and builds it again.
    if (!engine) return *s.list;
    // A missing asset is expected: the built-in wheels stand in for it.
    GameObject* asset = Resources::Get().TryLoad(RESOURCE_PATH).ValueOr(nullptr);
    if (auto* a = asset ? asset->GetComponent<KVR_ChangableWheelsAsset>() : nullptr) {
      for (GameObject* w : a->wheels)
        if (w) s.list->wheels.push_back(w);
    }
    if (s.list->wheels.empty()) {
      if (asset) Log::Warningf("vehicle", RESOURCE_PATH, " lists no wheels; using the built-in wheels");
      LoadBuiltIn(*s.list);
    }
  }
  return *s.list;
}

void KVR_ChangableWheels::Unload() {
  State().list.reset();
  State().engine = nullptr;
}

}  // namespace pv
