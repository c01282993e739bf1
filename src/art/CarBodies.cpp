#include "art/CarBodies.h"

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "platform/render/MeshFactory.h"

namespace pv {

namespace {

struct CarShape {
  float width, length, bodyHeight, clearance, cabinLength, cabinOffset, cabinHeight, cabinInset;
};

constexpr CarShape SHAPES[CarBodies::COUNT] = {
    {1.75f, 4.0f, 0.65f, 0.25f, 2.2f, -0.45f, 0.6f, 0.12f},
    {1.80f, 4.6f, 0.65f, 0.25f, 2.3f, -0.15f, 0.58f, 0.12f},
    {1.90f, 4.6f, 0.85f, 0.35f, 2.7f, -0.35f, 0.7f, 0.10f},
    {1.95f, 5.0f, 0.95f, 0.30f, 3.9f, -0.40f, 0.95f, 0.05f},
    {1.90f, 5.2f, 0.80f, 0.35f, 1.7f, 0.55f, 0.72f, 0.08f},
    {1.85f, 4.3f, 0.55f, 0.18f, 1.8f, -0.25f, 0.45f, 0.18f},
    {1.60f, 3.3f, 0.65f, 0.22f, 2.0f, -0.25f, 0.62f, 0.10f},
    {1.80f, 4.7f, 0.65f, 0.25f, 3.0f, -0.55f, 0.6f, 0.12f},
    {2.00f, 5.6f, 1.05f, 0.30f, 4.8f, -0.30f, 1.05f, 0.04f},
    {2.30f, 7.0f, 1.10f, 0.45f, 1.8f, 2.3f, 1.1f, 0.05f},
};

int Clamped(int id) {
  return std::clamp(id, 0, CarBodies::COUNT - 1);
}

}  // namespace

Vector3 CarBodies::Size(int id) {
  const CarShape& c = SHAPES[Clamped(id)];
  return {c.width, c.clearance + c.bodyHeight + c.cabinHeight, c.length};
}

Mesh CarBodies::Body(int id) {
  const CarShape& c = SHAPES[Clamped(id)];
  Mesh box = MeshFactory::Box(), m;
  m.name = "CarBody" + std::to_string(Clamped(id));
  auto part = [&](Vector3 centre, Vector3 size, Color col) {
    m.Append(box, glm::scale(glm::translate(Matrix4(1), centre), size), PackColor(col));
  };
  const Color paint = Color::White();
  const Color glass{0.16f, 0.2f, 0.26f, 1};
  const Color trim{0.12f, 0.12f, 0.12f, 1};
  float bodyY = c.clearance + c.bodyHeight * 0.5f;
  part({0, bodyY, 0}, {c.width, c.bodyHeight, c.length}, paint);
  float cabinY = c.clearance + c.bodyHeight + c.cabinHeight * 0.5f;
  float cw = c.width - 2 * c.cabinInset;
  // Glass all round the cabin, with a painted roof and pillars over it.
  part({0, cabinY, c.cabinOffset}, {cw, c.cabinHeight, c.cabinLength}, glass);
  // The roof stands 2 cm proud of the glass: faces in one plane would fight for depth (flicker).
  part({0, cabinY + c.cabinHeight * 0.5f - 0.02f, c.cabinOffset}, {cw + 0.02f, 0.08f, c.cabinLength + 0.02f},
       paint);
  for (float side : {-1.0f, 1.0f})
    part({side * (cw * 0.5f - 0.04f), cabinY, c.cabinOffset}, {0.1f, c.cabinHeight - 0.02f, 0.12f}, paint);
  // Bumpers, lights, plates' backing.
  float front = c.length * 0.5f, low = c.clearance + 0.12f;
  part({0, low, front + 0.04f}, {c.width * 0.98f, 0.2f, 0.1f}, trim);
  part({0, low, -front - 0.04f}, {c.width * 0.98f, 0.2f, 0.1f}, trim);
  for (float side : {-1.0f, 1.0f}) {
    float x = side * (c.width * 0.5f - 0.25f), y = c.clearance + c.bodyHeight * 0.7f;
    part({x, y, front + 0.01f}, {0.35f, 0.14f, 0.04f}, {1.0f, 0.97f, 0.85f, 1});
    part({x, y, -front - 0.01f}, {0.3f, 0.14f, 0.04f}, {0.8f, 0.06f, 0.05f, 1});
  }
  // Dark wheel arches so the body does not float over the wheels.
  float axle = c.length * 0.5f - std::min(0.9f, c.length * 0.2f);
  for (float side : {-1.0f, 1.0f})
    for (float z : {axle, -axle})
      part({side * (c.width * 0.5f - 0.01f), c.clearance + 0.1f, z}, {0.04f, 0.3f, 0.8f}, trim);
  m.RecalculateBounds();
  return m;
}

Mesh CarBodies::Coarse(int id) {
  const CarShape& c = SHAPES[Clamped(id)];
  Mesh box = MeshFactory::Box(), m;
  m.name = "CarBodyCoarse";
  float cw = c.width - 2 * c.cabinInset;
  m.Append(box, glm::scale(glm::translate(Matrix4(1), {0, c.clearance * 0.5f + c.bodyHeight * 0.5f, 0}),
                           {c.width, c.clearance + c.bodyHeight, c.length}));
  m.Append(box,
           glm::scale(glm::translate(Matrix4(1),
                                     {0, c.clearance + c.bodyHeight + c.cabinHeight * 0.5f, c.cabinOffset}),
                      {cw, c.cabinHeight, c.cabinLength}),
           PackColor({0.3f, 0.32f, 0.36f, 1}));
  m.RecalculateBounds();
  return m;
}

void CarBodies::Register() {
  for (int id = 0; id < COUNT; ++id)
    MeshFactory::Register("CarBody" + std::to_string(id),
                          [id] { return MeshFactory::Share(Body(id), {Coarse(id)}); });
}

}  // namespace pv
