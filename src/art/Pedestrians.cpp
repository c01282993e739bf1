/*
 * Builds the walkers' body parts from scaled boxes and spheres, each around its own origin, and
 * registers them by name. Colours are set only on skin, hair and the limb's end.
 */
#include "art/Pedestrians.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshFactory.h"

namespace pv {

namespace {
Matrix4 Place(const Vector3& centre, const Vector3& size) {
  return glm::scale(glm::translate(Matrix4(1), centre), size);
}
}  // namespace

// The pieces overlap by about 1 cm so no gap shows: the chest ends at y = -0.21 and the waist
// starts at -0.2.
Mesh Pedestrians::Torso() {
  const Mesh box = MeshFactory::Box();
  Mesh m;
  m.name = "WalkerTorso";
  m.Append(box, Place({0, 0.05f, 0}, {0.44f, 0.52f, 0.24f}));   // chest and shoulders
  m.Append(box, Place({0, -0.26f, 0}, {0.38f, 0.12f, 0.22f}));  // waist
  m.Append(box, Place({0, 0.34f, 0}, {0.12f, 0.08f, 0.12f}), PackColor({0.9f, 0.75f, 0.62f, 1}));  // neck
  m.RecalculateBounds();
  return m;
}

Mesh Pedestrians::Head(bool longHair) {
  const Mesh ball = MeshFactory::Sphere(10, 8), box = MeshFactory::Box();
  // The flag picks skin and hair colours as well as the hair's shape, so the two heads differ
  // throughout.
  const Color skin = longHair ? Color{0.62f, 0.45f, 0.32f, 1} : Color{0.93f, 0.76f, 0.62f, 1};
  const Color hair = longHair ? Color{0.06f, 0.05f, 0.04f, 1} : Color{0.3f, 0.18f, 0.08f, 1};
  Mesh m;
  m.name = longHair ? "WalkerHeadLongHair" : "WalkerHead";
  m.Append(ball, Place({0, 0, 0}, {0.22f, 0.26f, 0.24f}), PackColor(skin));
  m.Append(ball, Place({0, 0.06f, -0.02f}, {0.24f, 0.18f, 0.25f}), PackColor(hair));
  if (longHair) m.Append(box, Place({0, -0.08f, -0.1f}, {0.22f, 0.3f, 0.06f}), PackColor(hair));
  m.RecalculateBounds();
  return m;
}

// The boxes meet end to end below the pivot: 0 to -0.5, then to -0.9, then to -1. The last one is
// flush at the back (z = -0.07) and juts forward.
Mesh Pedestrians::Limb() {
  const Mesh box = MeshFactory::Box();
  Mesh m;
  m.name = "WalkerLimb";
  m.Append(box, Place({0, -0.25f, 0}, {0.16f, 0.5f, 0.17f}));
  m.Append(box, Place({0, -0.7f, 0}, {0.13f, 0.4f, 0.14f}));
  m.Append(box, Place({0, -0.95f, 0.03f}, {0.13f, 0.1f, 0.2f}), PackColor({0.15f, 0.13f, 0.12f, 1}));
  m.RecalculateBounds();
  return m;
}

void Pedestrians::Register() {
  MeshFactory::Register("WalkerTorso", [] { return MeshFactory::Share(Torso()); });
  MeshFactory::Register("WalkerHead", [] { return MeshFactory::Share(Head(false)); });
  MeshFactory::Register("WalkerHeadLongHair", [] { return MeshFactory::Share(Head(true)); });
  MeshFactory::Register("WalkerLimb", [] { return MeshFactory::Share(Limb()); });
}

}  // namespace pv
