/*
 * Builds the walking figures from code and offers them as templates. Register ties each entry of
 * LOOKS to a builder, and Build later puts the body, behaviours and painted parts on the root it
 * is given. Paths derives its list from the same table, so the paths and the registered names
 * agree as long as both use the same prefix.
 */
#include "freeride/FreeRideCharacters.h"

#include "freeride/EnterExitPlayer.h"
#include "freeride/GasCanController.h"
#include "freeride/PlayerMove.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "traffic/PedestrianWalk.h"

namespace pv {

namespace {

// What differs between figures; the shape of the body is shared. The name serves as both the
// root's name and the end of the resource path.
struct Look {
  const char* name;
  const char* head;
  Color jacket, trousers, cap;
};

// The order is that of Paths, which the selected character indexes, so reordering changes who a
// selection stands for.
const Look LOOKS[] = {
    {"driver_cap",
     "CharacterHeadCap",
     {0.15f, 0.35f, 0.75f, 1},
     {0.2f, 0.2f, 0.22f, 1},
     {0.9f, 0.55f, 0.1f, 1}},
    {"driver_ponytail",
     "CharacterHeadPonytail",
     {0.75f, 0.2f, 0.35f, 1},
     {0.12f, 0.16f, 0.3f, 1},
     {1, 1, 1, 1}},
};

GameObject* Part(const char* name, Transform* parent, Vector3 at, Vector3 scale, const char* mesh,
                 Color color) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform->SetLocalPosition(at);
  o->transform->SetLocalScale(scale);
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->color = color;
  return o;
}

// The scale goes on the painted child, leaving the joint unscaled, so turning the joint swings the
// limb about the pivot.
void Limb(const char* name, Transform* parent, Vector3 pivot, Vector3 scale, Color color) {
  GameObject* joint = GameObject::Create(name, parent);
  joint->transform->SetLocalPosition(pivot);
  Part("Paint", joint->transform, Vector3(0), scale, "WalkerLimb", color);
}

bool Build(GameObject& root, const Look& look) {
  root.name = look.name;
  auto* body = root.AddComponent<Rigidbody>();
  // Scripts place the body; forces and gravity do not move it.
  body->isKinematic = true;
  body->useGravity = false;
  auto* capsule = root.AddComponent<CapsuleCollider>();
  capsule->radius = 0.3f;
  capsule->height = 1.8f;
  // Half of the 1.8 height, so the capsule spans 0 to 1.8 and the root's origin lies at the feet.
  capsule->center = Vector3(0, 0.9f, 0);
  root.AddComponent<PlayerMove>();
  root.AddComponent<EnterExitPlayer>();
  root.AddComponent<PedestrianWalk>()->strideLength = 1.3f;
  auto* shadow = root.AddComponent<BlobShadow>();
  shadow->size = Vector2(0.7f, 0.6f);
  shadow->opacity = 0.45f;
  Transform* t = root.transform;
  Part("Jacket", t, {0, 1.19f, 0}, Vector3(1), "CharacterJacket", look.jacket);
  Part("Head", t, {0, 1.71f, 0}, Vector3(1), look.head, look.cap);
  Limb("LegLeft", t, {-0.1f, 0.885f, 0}, {1, 0.885f, 1}, look.trousers);
  Limb("LegRight", t, {0.1f, 0.885f, 0}, {1, 0.885f, 1}, look.trousers);
  Limb("ArmLeft", t, {-0.29f, 1.475f, 0}, {0.78f, 0.65f, 0.78f}, look.jacket);
  Limb("ArmRight", t, {0.29f, 1.475f, 0}, {0.78f, 0.65f, 0.78f}, look.jacket);
  // The can hangs by the right hand; the can's controller shows it.
  GameObject* can =
      Part(GasCanController::CAN_NODE, t, {0.36f, 0.55f, 0}, Vector3(1), "CharacterGasCan", Color::White());
  // Hidden until handed out. The can exists before its controller is added, so the controller's
  // lookup by name can find it too.
  can->SetActive(false);
  root.AddComponent<GasCanController>()->gascan = can;
  return true;
}

}  // namespace

const std::vector<std::string>& FreeRideCharacters::Paths() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> p;
    for (const Look& l : LOOKS) p.push_back(std::string("Characters/") + l.name);
    return p;
  }();
  return paths;
}

void FreeRideCharacters::Register() {
  // A path that already has a builder is skipped, so a repeated call is harmless. The builder
  // keeps a reference into LOOKS, which is valid because the table lives as long as the program.
  for (const Look& look : LOOKS)
    if (!Resources::Get().HasBuilder(std::string("Characters/") + look.name))
      Resources::Get().RegisterTemplate(std::string("Characters/") + look.name,
                                        [&look](GameObject& root) { return Build(root, look); });
}

}  // namespace pv
