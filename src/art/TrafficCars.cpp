#include "art/TrafficCars.h"

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "platform/render/MeshFactory.h"

namespace pv {

namespace {

// A lower body and a glass house on it; the glass house has a painted roof.
struct Shape {
  const char* name;
  float width, length, clearance, bodyHeight;
  float cabinLength, cabinOffset, cabinHeight;  // cabinOffset: its centre along +z
  float wheelRadius, axle;                      // axle: distance of each axle from the middle
  bool flatFront;                               // van and bus: the cabin runs to the front
};

constexpr Shape SHAPES[TrafficCars::COUNT] = {
    {"TrafficSedan", 1.8f, 4.5f, 0.28f, 0.62f, 2.3f, -0.25f, 0.52f, 0.33f, 1.45f, false},
    {"TrafficHatchback", 1.7f, 3.9f, 0.28f, 0.62f, 2.2f, -0.5f, 0.56f, 0.32f, 1.25f, false},
    {"TrafficVan", 1.95f, 5.0f, 0.32f, 0.8f, 4.1f, -0.45f, 0.9f, 0.36f, 1.7f, true},
    {"TrafficBus", 2.5f, 11.5f, 0.4f, 1.2f, 11.3f, 0.0f, 1.3f, 0.5f, 3.9f, true},
};

const Shape& Of(TrafficCars::Shape s) {
  return SHAPES[static_cast<int>(s)];
}

Matrix4 Place(const Vector3& centre, const Vector3& size) {
  return glm::scale(glm::translate(Matrix4(1), centre), size);
}

}  // namespace

Vector3 TrafficCars::Size(Shape shape) {
  const auto& c = Of(shape);
  return {c.width, c.clearance + c.bodyHeight + c.cabinHeight, c.length};
}

Mesh TrafficCars::Body(Shape shape) {
  const auto& c = Of(shape);
  const Mesh box = MeshFactory::Box(), wheel = MeshFactory::Wheel();
  Mesh m;
  m.name = c.name;
  auto part = [&](const Vector3& centre, const Vector3& size, const Color& col) {
    m.Append(box, Place(centre, size), PackColor(col));
  };
  const Color paint = Color::White(), glass{0.16f, 0.2f, 0.26f, 1}, trim{0.12f, 0.12f, 0.12f, 1};
  const float top = c.clearance + c.bodyHeight, front = c.length * 0.5f;
  part({0, c.clearance + c.bodyHeight * 0.5f, 0}, {c.width, c.bodyHeight, c.length}, paint);
  // The glass house, a little narrower, with a painted roof and a pillar at each corner.
  const float cw = c.width - 0.16f, cy = top + c.cabinHeight * 0.5f;
  part({0, cy, c.cabinOffset}, {cw, c.cabinHeight, c.cabinLength}, glass);
  part({0, top + c.cabinHeight - 0.04f, c.cabinOffset}, {cw + 0.02f, 0.08f, c.cabinLength + 0.02f}, paint);
  for (float side : {-1.0f, 1.0f})
    for (float end : {-1.0f, 1.0f})
      part({side * (cw * 0.5f - 0.04f), cy, c.cabinOffset + end * (c.cabinLength * 0.5f - 0.06f)},
           {0.1f, c.cabinHeight, 0.12f}, paint);
  if (c.flatFront)  // a painted band under the windscreen
    part({0, top + 0.08f, front - 0.05f}, {cw + 0.02f, 0.16f, 0.12f}, paint);
  // Bumpers, head and tail lamps.
  const float low = c.clearance + 0.12f;
  part({0, low, front + 0.04f}, {c.width * 0.98f, 0.2f, 0.1f}, trim);
  part({0, low, -front - 0.04f}, {c.width * 0.98f, 0.2f, 0.1f}, trim);
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (c.width * 0.5f - 0.4f), y = c.clearance + c.bodyHeight * 0.7f;
    part({x, y, front + 0.01f}, {0.34f, 0.14f, 0.04f}, {1.0f, 0.97f, 0.85f, 1});
    part({x, y, -front - 0.01f}, {0.34f, 0.14f, 0.04f}, {0.8f, 0.06f, 0.05f, 1});
  }
  // Wheels, dark, half sunk into the body.
  const float tyre = c.width < 2.2f ? 0.24f : 0.32f;
  for (float side : {-1.0f, 1.0f})
    for (float z : {c.axle, -c.axle})
      m.Append(wheel,
               Place({side * (c.width * 0.5f - tyre * 0.5f + 0.02f), c.wheelRadius, z},
                     {tyre, 2 * c.wheelRadius, 2 * c.wheelRadius}),
               PackColor({0.1f, 0.1f, 0.1f, 1}));
  m.RecalculateBounds();
  return m;
}

Mesh TrafficCars::Coarse(Shape shape) {
  const Vector3 size = Size(shape);
  Mesh m;
  m.name = "TrafficCarCoarse";
  m.Append(MeshFactory::Box(), Place({0, size.y * 0.5f, 0}, size));
  m.RecalculateBounds();
  return m;
}

void TrafficCars::Register() {
  for (int i = 0; i < COUNT; ++i) {
    const auto shape = static_cast<Shape>(i);
    MeshFactory::Register(SHAPES[i].name,
                          [shape] { return MeshFactory::Share(Body(shape), {Coarse(shape)}); });
  }
}

}  // namespace pv
