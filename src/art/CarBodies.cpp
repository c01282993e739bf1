#include "art/CarBodies.h"

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <utility>

#include "platform/render/MeshFactory.h"

namespace pv {

namespace {

struct CarShape {
  float width, length, bodyHeight, clearance, cabinLength, cabinOffset, cabinHeight, cabinInset;
  // How far the windscreen and the rear window lean, as a share of the cabin's height.
  float rakeFront, rakeBack;
};

constexpr CarShape SHAPES[CarBodies::COUNT] = {
    {1.75f, 4.0f, 0.65f, 0.25f, 2.2f, -0.45f, 0.6f, 0.12f, 0.8f, 0.3f},
    {1.80f, 4.6f, 0.65f, 0.25f, 2.3f, -0.15f, 0.58f, 0.12f, 0.9f, 0.7f},
    {1.90f, 4.6f, 0.85f, 0.35f, 2.7f, -0.35f, 0.7f, 0.10f, 0.5f, 0.2f},
    {1.95f, 5.0f, 0.95f, 0.30f, 3.9f, -0.40f, 0.95f, 0.05f, 0.45f, 0.05f},
    {1.90f, 5.2f, 0.80f, 0.35f, 1.7f, 0.55f, 0.72f, 0.08f, 0.5f, 0.05f},
    {1.85f, 4.3f, 0.55f, 0.18f, 1.8f, -0.25f, 0.45f, 0.18f, 1.3f, 0.9f},
    {1.60f, 3.3f, 0.65f, 0.22f, 2.0f, -0.25f, 0.62f, 0.10f, 0.7f, 0.2f},
    {1.80f, 4.7f, 0.65f, 0.25f, 3.0f, -0.55f, 0.6f, 0.12f, 0.8f, 0.1f},
    {2.00f, 5.6f, 1.05f, 0.30f, 4.8f, -0.30f, 1.05f, 0.04f, 0.35f, 0.05f},
    {2.30f, 7.0f, 1.10f, 0.45f, 1.8f, 2.3f, 1.1f, 0.05f, 0.15f, 0.0f},
};

// A box whose top face is pulled in at the front and back: a cabin with raked glass.
// Half width `hw`, from z0 (back) to z1 (front) at y0, the top from z0 + back to z1 - front at y1.
void AppendCabin(Mesh& m, float hw, float y0, float y1, float z0, float z1, float back, float front,
                 uint32_t color) {
  const Vector3 c[8] = {{-hw, y0, z0},        {hw, y0, z0},         {hw, y0, z1},
                        {-hw, y0, z1},        {-hw, y1, z0 + back}, {hw, y1, z0 + back},
                        {hw, y1, z1 - front}, {-hw, y1, z1 - front}};
  // Faces wound as the engine's front faces are: in its left-handed world the edges' cross product
  // points into the solid, so the outward normal is its opposite.
  const int faces[6][4] = {{4, 5, 6, 7}, {3, 2, 1, 0}, {1, 2, 6, 5},
                           {3, 0, 4, 7}, {2, 3, 7, 6}, {0, 1, 5, 4}};
  for (const auto& f : faces) {
    Vector3 n = -glm::normalize(glm::cross(c[f[1]] - c[f[0]], c[f[2]] - c[f[0]]));
    auto base = static_cast<uint32_t>(m.vertices.size());
    for (int k = 0; k < 4; ++k)
      m.vertices.push_back({c[f[k]], n, {k == 1 || k == 2 ? 1.0f : 0.0f, k >= 2 ? 1.0f : 0.0f}, color});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

// The rake of a shape in metres, kept short of closing the roof.
std::pair<float, float> Rake(const CarShape& c) {
  float front = c.rakeFront * c.cabinHeight, back = c.rakeBack * c.cabinHeight;
  float room = c.cabinLength * 0.7f;
  if (front + back > room) {
    float k = room / (front + back);
    front *= k;
    back *= k;
  }
  return {front, back};
}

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
  // Glass all round the cabin, raked at the front and back, with a painted roof and pillars.
  auto [rakeFront, rakeBack] = Rake(c);
  float cabinBottom = c.clearance + c.bodyHeight, cabinTop = cabinBottom + c.cabinHeight;
  float cabinBack = c.cabinOffset - c.cabinLength * 0.5f, cabinFront = c.cabinOffset + c.cabinLength * 0.5f;
  AppendCabin(m, cw * 0.5f, cabinBottom, cabinTop, cabinBack, cabinFront, rakeBack, rakeFront,
              PackColor(glass));
  // The roof stands 2 cm proud of the glass: faces in one plane would fight for depth (flicker).
  float roofLength = c.cabinLength - rakeFront - rakeBack;
  float roofZ = cabinBack + rakeBack + roofLength * 0.5f;
  part({0, cabinTop - 0.02f, roofZ}, {cw + 0.02f, 0.08f, roofLength + 0.02f}, paint);
  for (float side : {-1.0f, 1.0f})
    part({side * (cw * 0.5f - 0.04f), cabinY, roofZ}, {0.1f, c.cabinHeight - 0.02f, 0.12f}, paint);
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
  auto [rakeFront, rakeBack] = Rake(c);
  float cabinBottom = c.clearance + c.bodyHeight;
  AppendCabin(m, cw * 0.5f, cabinBottom, cabinBottom + c.cabinHeight, c.cabinOffset - c.cabinLength * 0.5f,
              c.cabinOffset + c.cabinLength * 0.5f, rakeBack, rakeFront, PackColor({0.3f, 0.32f, 0.36f, 1}));
  m.RecalculateBounds();
  return m;
}

Mesh CarBodies::Cabin(float front, float back) {
  Mesh m;
  AppendCabin(m, 0.5f, -0.5f, 0.5f, -0.5f, 0.5f, back, front, 0xFFFFFFFFu);
  m.RecalculateBounds();
  return m;
}

void CarBodies::Register() {
  // The player's cars' cabins by the lean of their glass, as shares of the cabin's length.
  const struct {
    const char* name;
    float front, back;
  } cabins[] = {{"CabinUpright", 0.12f, 0.04f},
                {"CabinHatch", 0.28f, 0.1f},
                {"CabinSaloon", 0.28f, 0.22f},
                {"CabinFastback", 0.28f, 0.38f},
                {"CabinSports", 0.34f, 0.3f}};
  for (const auto& c : cabins)
    MeshFactory::Register(c.name, [c] {
      Mesh m = Cabin(c.front, c.back);
      m.name = c.name;
      return MeshFactory::Share(std::move(m));
    });
  for (int id = 0; id < COUNT; ++id)
    MeshFactory::Register("CarBody" + std::to_string(id),
                          [id] { return MeshFactory::Share(Body(id), {Coarse(id)}); });
}

}  // namespace pv
