/*
 * Assembles the character parts from scaled boxes and spheres, all appended to a single mesh per
 * part. Pieces given a packed colour keep it, and those without one are left for the material to
 * dress. Register pairs each name with a lambda that builds and shares the mesh.
 */
#include "art/Characters.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshFactory.h"

namespace pv {

namespace {
// The scale applies before the translation, so the centre is not scaled: the can's body, centred
// at y = 0.2 and 0.4 high, spans 0 to 0.4.
Matrix4 Place(const Vector3& centre, const Vector3& size) {
  return glm::scale(glm::translate(Matrix4(1), centre), size);
}
const Color SKIN{0.9f, 0.72f, 0.58f, 1};
}  // namespace

Mesh Characters::Jacket() {
  const Mesh box = MeshFactory::Box();
  const uint32_t dark = PackColor({0.12f, 0.12f, 0.14f, 1});
  Mesh m;
  m.name = "CharacterJacket";
  m.Append(box, Place({0, 0.05f, 0}, {0.46f, 0.52f, 0.26f}));                   // body of the jacket
  m.Append(box, Place({0, -0.26f, 0}, {0.4f, 0.12f, 0.24f}), dark);             // belt line
  m.Append(box, Place({0, 0.33f, -0.01f}, {0.3f, 0.07f, 0.24f}));               // collar
  m.Append(box, Place({0, 0.38f, 0}, {0.12f, 0.06f, 0.12f}), PackColor(SKIN));  // neck
  // The jacket's front lies at z = 0.26 / 2 = 0.13 and the zip spans 0.127 to 0.137, so it stands
  // 7 mm proud instead of sharing a plane and flickering.
  m.Append(box, Place({0, 0.04f, 0.132f}, {0.025f, 0.5f, 0.01f}), dark);        // zip
  m.Append(box, Place({-0.12f, -0.1f, 0.132f}, {0.1f, 0.08f, 0.01f}), dark);    // pockets
  m.Append(box, Place({0.12f, -0.1f, 0.132f}, {0.1f, 0.08f, 0.01f}), dark);
  m.RecalculateBounds();
  return m;
}

Mesh Characters::Head(bool cap) {
  const Mesh ball = MeshFactory::Sphere(10, 8), box = MeshFactory::Box();
  const uint32_t hair = PackColor({0.25f, 0.14f, 0.06f, 1});
  Mesh m;
  m.name = cap ? "CharacterHeadCap" : "CharacterHeadPonytail";
  m.Append(ball, Place({0, 0, 0}, {0.22f, 0.26f, 0.24f}), PackColor(SKIN));
  if (cap) {
    // The crown's top is at 0.07 + 0.08 = 0.15, above the head's 0.13, so the cap covers the
    // scalp.
    m.Append(ball, Place({0, 0.07f, -0.01f}, {0.245f, 0.16f, 0.25f}));  // crown, dressed
    m.Append(box, Place({0, 0.05f, 0.15f}, {0.2f, 0.02f, 0.12f}));      // peak, forward (+Z)
  } else {
    m.Append(ball, Place({0, 0.06f, -0.02f}, {0.24f, 0.18f, 0.25f}), hair);
    m.Append(ball, Place({0, 0.0f, -0.16f}, {0.08f, 0.08f, 0.08f}), hair);  // the tie
    m.Append(box, Place({0, -0.1f, -0.17f}, {0.07f, 0.2f, 0.06f}), hair);   // the tail
  }
  m.RecalculateBounds();
  return m;
}

Mesh Characters::GasCan() {
  const Mesh box = MeshFactory::Box();
  const uint32_t black = PackColor({0.1f, 0.1f, 0.1f, 1});
  Mesh m;
  m.name = "CharacterGasCan";
  m.Append(box, Place({0, 0.2f, 0}, {0.16f, 0.4f, 0.3f}), PackColor({0.8f, 0.08f, 0.06f, 1}));
  m.Append(box, Place({0, 0.43f, -0.04f}, {0.04f, 0.04f, 0.16f}), black);  // handle
  m.Append(box, Place({0, 0.44f, 0.11f}, {0.05f, 0.07f, 0.05f}), black);   // spout
  m.RecalculateBounds();
  return m;
}

// Both heads come from one builder, so each variant needs its own name here.
void Characters::Register() {
  MeshFactory::Register("CharacterJacket", [] { return MeshFactory::Share(Jacket()); });
  MeshFactory::Register("CharacterHeadCap", [] { return MeshFactory::Share(Head(true)); });
  MeshFactory::Register("CharacterHeadPonytail", [] { return MeshFactory::Share(Head(false)); });
  MeshFactory::Register("CharacterGasCan", [] { return MeshFactory::Share(GasCan()); });
}

}  // namespace pv
