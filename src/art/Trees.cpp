/*
 * Joins a trunk and a crown into one mesh, and makes the coarser versions with the same function.
 */
#include "art/Trees.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshFactory.h"

namespace pv {

Mesh Trees::Tree(int detail) {
  Mesh m;
  m.name = "Tree";
  // The lower bounds keep the shapes solid at low detail: 10 gives 5 trunk sides and a 10 by 6
  // crown, 3 gives 3 and 3 by 2.
  int seg = std::max(detail / 2, 3);
  Mesh trunk = MeshFactory::Cylinder(seg),
       crown = MeshFactory::Sphere(std::max(detail, 3), std::max(detail * 2 / 3, 2));
  m.Append(trunk, glm::scale(glm::translate(Matrix4(1), {0, 0.2f, 0}), {0.1f, 0.4f, 0.1f}),
           PackColor({0.42f, 0.29f, 0.17f, 1}));
  m.Append(crown, glm::scale(glm::translate(Matrix4(1), {0, 0.62f, 0}), Vector3(0.76f)),
           PackColor({0.25f, 0.5f, 0.2f, 1}));
  m.RecalculateBounds();
  return m;
}

void Trees::Register() {
  MeshFactory::Register("Tree", [] { return MeshFactory::Share(Tree(), {Tree(5), Tree(4), Tree(3)}); });
}

}  // namespace pv
