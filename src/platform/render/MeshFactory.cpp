#include "platform/render/MeshFactory.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>

namespace pv {

namespace {

constexpr float PI = 3.14159265358979f;

void AddQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n, uint32_t color = 0xFFFFFFFFu) {
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({a, n, {0, 0}, color});
  m.vertices.push_back({b, n, {1, 0}, color});
  m.vertices.push_back({c, n, {1, 1}, color});
  m.vertices.push_back({d, n, {0, 1}, color});
  // a, b, c, d run counter-clockwise when seen from outside, which is the front face on screen.
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// Samples the curve at roughly `step` metres.
std::vector<Vector3> SampleCurve(const std::vector<Vector3>& pts, float step) {
  std::vector<Vector3> out;
  if (pts.size() < 2) return out;
  step = std::max(step, 0.05f);
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    Vector3 p0 = i == 0 ? pts[0] * 2.0f - pts[1] : pts[i - 1];
    Vector3 p3 = i + 2 < pts.size() ? pts[i + 2] : pts[i + 1] * 2.0f - pts[i];
    float len = math::Distance(pts[i], pts[i + 1]);
    int n = std::max(1, static_cast<int>(std::ceil(len / step)));
    if (pts.size() == 2) n = 1;  // a straight road needs no inner samples
    for (int k = 0; k < n; ++k)
      out.push_back(CatmullRom(p0, pts[i], pts[i + 1], p3, static_cast<float>(k) / n));
  }
  out.push_back(pts.back());
  return out;
}

// A flat ribbon at `offset` metres right of the centre line, from arc length s0 to s1.
void Ribbon(Mesh& m, const std::vector<Vector3>& c, const std::vector<Vector3>& right,
            const std::vector<float>& arc, float offset, float halfWidth, float lift, float s0, float s1,
            uint32_t color, float uvScale) {
  auto at = [&](float s, Vector3& p, Vector3& r) {
    size_t i = 1;
    while (i + 1 < arc.size() && arc[i] < s) ++i;
    float span = std::max(arc[i] - arc[i - 1], 1e-6f);
    float t = math::Clamp01((s - arc[i - 1]) / span);
    p = glm::mix(c[i - 1], c[i], t);
    r = math::Normalized(glm::mix(right[i - 1], right[i], t));
  };
  std::vector<float> cuts{s0};
  for (float a : arc)
    if (a > s0 && a < s1) cuts.push_back(a);
  cuts.push_back(s1);
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (size_t k = 0; k < cuts.size(); ++k) {
    Vector3 p, r;
    at(cuts[k], p, r);
    Vector3 mid = p + r * offset + Vector3(0, lift, 0);
    float v = cuts[k] * uvScale;
    m.vertices.push_back({mid - r * halfWidth, math::UP, {0, v}, color});
    m.vertices.push_back({mid + r * halfWidth, math::UP, {1, v}, color});
    if (k > 0) {
      uint32_t a = base + static_cast<uint32_t>(2 * (k - 1));
      m.indices.insert(m.indices.end(), {a, a + 3, a + 2, a, a + 1, a + 3});
    }
  }
}

struct CarShape {
  float width, length, bodyHeight, clearance, cabinLength, cabinOffset, cabinHeight, cabinInset;
};

// The ten body shapes: hatchback, saloon, SUV, van, pickup, sports car, city car, estate, minibus,
// lorry.
constexpr CarShape SHAPES[MeshFactory::CAR_BODY_COUNT] = {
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

}  // namespace

Mesh MeshFactory::Box() {
  Mesh m;
  m.name = "Box";
  const float h = 0.5f;
  // +X, -X, +Y, -Y, +Z, -Z faces.
  AddQuad(m, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
  AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
  AddQuad(m, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
  AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
  AddQuad(m, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
  AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
  m.RecalculateBounds();
  return m;
}

Mesh MeshFactory::Building() {
  Mesh box = Box(), m;
  m.name = "Building";
  // No floor: it is never seen, and a town has thousands of houses.
  for (size_t q = 0; q < 6; ++q) {
    if (box.vertices[q * 4].normal.y < 0) continue;
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (size_t k = 0; k < 4; ++k) {
      Vertex v = box.vertices[q * 4 + k];
      if (v.normal.y != 0) v.uv = Vector2(0.02f, 0.02f);
      m.vertices.push_back(v);
    }
    for (size_t k = 0; k < 6; ++k)
      m.indices.push_back(base + box.indices[q * 6 + k] - static_cast<uint32_t>(q * 4));
  }
  m.RecalculateBounds();
  return m;
}

Mesh MeshFactory::Cylinder(int segments) {
  Mesh m;
  m.name = "Cylinder";
  segments = std::max(segments, 3);
  const float r = 0.5f, h = 0.5f;
  for (int i = 0; i <= segments; ++i) {
    float a = 2 * PI * i / segments;
    Vector3 n(std::sin(a), 0, std::cos(a));
    float u = static_cast<float>(i) / segments;
    m.vertices.push_back({n * r + Vector3(0, -h, 0), n, {u, 0}});
    m.vertices.push_back({n * r + Vector3(0, h, 0), n, {u, 1}});
  }
  for (int i = 0; i < segments; ++i) {
    uint32_t a = 2 * i;
    m.indices.insert(m.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
  for (int cap = 0; cap < 2; ++cap) {
    float y = cap ? h : -h;
    Vector3 n(0, cap ? 1.0f : -1.0f, 0);
    uint32_t centre = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int i = 0; i <= segments; ++i) {
      float a = 2 * PI * i / segments;
      m.vertices.push_back(
          {{std::sin(a) * r, y, std::cos(a) * r}, n, {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f}});
    }
    for (int i = 0; i < segments; ++i) {
      uint32_t a = centre + 1 + i;
      if (cap)
        m.indices.insert(m.indices.end(), {centre, a + 1, a});
      else
        m.indices.insert(m.indices.end(), {centre, a, a + 1});
    }
  }
  m.RecalculateBounds();
  return m;
}

Mesh MeshFactory::Cone(int segments) {
  Mesh m;
  m.name = "Cone";
  segments = std::max(segments, 3);
  const float r = 0.5f, h = 0.5f;
  float slope = r / (2 * h);
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * PI * i / segments, a1 = 2 * PI * (i + 1) / segments, am = (a0 + a1) / 2;
    Vector3 n0 = math::Normalized({std::sin(a0), slope, std::cos(a0)});
    Vector3 n1 = math::Normalized({std::sin(a1), slope, std::cos(a1)});
    Vector3 nm = math::Normalized({std::sin(am), slope, std::cos(am)});
    uint32_t b = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({{std::sin(a0) * r, -h, std::cos(a0) * r}, n0, {0, 0}});
    m.vertices.push_back({{0, h, 0}, nm, {0.5f, 1}});
    m.vertices.push_back({{std::sin(a1) * r, -h, std::cos(a1) * r}, n1, {1, 0}});
    m.indices.insert(m.indices.end(), {b, b + 1, b + 2});
  }
  uint32_t centre = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({{0, -h, 0}, {0, -1, 0}, {0.5f, 0.5f}});
  for (int i = 0; i <= segments; ++i) {
    float a = 2 * PI * i / segments;
    m.vertices.push_back({{std::sin(a) * r, -h, std::cos(a) * r}, {0, -1, 0}, {0.5f, 0.5f}});
  }
  for (int i = 0; i < segments; ++i)
    m.indices.insert(m.indices.end(), {centre, centre + 1 + i, centre + 2 + i});
  m.RecalculateBounds();
  return m;
}

Mesh MeshFactory::Sphere(int slices, int stacks) {
  Mesh m;
  m.name = "Sphere";
  slices = std::max(slices, 3);
  stacks = std::max(stacks, 2);
  for (int j = 0; j <= stacks; ++j) {
    float phi = PI * j / stacks;  // 0 at the top
    for (int i = 0; i <= slices; ++i) {
      float theta = 2 * PI * i / slices;
      float ring = j == 0 || j == stacks ? 0.0f : std::sin(phi);  // poles exact: no sliver triangles
      Vector3 n(ring * std::sin(theta), j == stacks ? -1.0f : std::cos(phi), ring * std::cos(theta));
      m.vertices.push_back(
          {n * 0.5f, n, {static_cast<float>(i) / slices, 1 - static_cast<float>(j) / stacks}});
    }
  }
  for (int j = 0; j < stacks; ++j)
    for (int i = 0; i < slices; ++i) {
      uint32_t a = j * (slices + 1) + i, b = a + slices + 1;
      m.indices.insert(m.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
  m.RecalculateBounds();
  return m;
}

Mesh MeshFactory::Plane(int divisions) {
  Mesh m;
  m.name = "Plane";
  divisions = std::max(divisions, 1);
  for (int j = 0; j <= divisions; ++j)
    for (int i = 0; i <= divisions; ++i) {
      float u = static_cast<float>(i) / divisions, v = static_cast<float>(j) / divisions;
      m.vertices.push_back({{u - 0.5f, 0, v - 0.5f}, math::UP, {u, v}});
    }
  for (int j = 0; j < divisions; ++j)
    for (int i = 0; i < divisions; ++i) {
      uint32_t a = j * (divisions + 1) + i, b = a + divisions + 1;
      m.indices.insert(m.indices.end(), {a, b + 1, b, a, a + 1, b + 1});
    }
  m.RecalculateBounds();
  return m;
}

Mesh MeshFactory::Quad() {
  Mesh m;
  m.name = "Quad";
  AddQuad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
  m.RecalculateBounds();
  return m;
}

Mesh MeshFactory::RoadStrip(const std::vector<Vector3>& points, const RoadStyle& s) {
  Mesh m;
  m.name = "Road";
  std::vector<Vector3> c = SampleCurve(points, s.step);
  if (c.size() < 2) return m;
  std::vector<Vector3> right(c.size());
  std::vector<float> arc(c.size(), 0);
  for (size_t i = 0; i < c.size(); ++i) {
    Vector3 t = c[std::min(i + 1, c.size() - 1)] - c[i == 0 ? 0 : i - 1];
    t.y = 0;
    right[i] = math::Normalized(glm::cross(math::UP, math::Normalized(t)));
    if (i > 0) arc[i] = arc[i - 1] + math::Distance(c[i], c[i - 1]);
  }
  float len = arc.back();
  float half = s.width * 0.5f;
  if (s.surface) Ribbon(m, c, right, arc, 0, half, 0, 0, len, PackColor(s.asphalt), 1.0f / s.width);
  uint32_t mark = PackColor(s.marking);
  float mw = s.markingWidth * 0.5f;
  const float lift = 0.02f;
  if (s.edgeLines) {
    Ribbon(m, c, right, arc, -half + s.edgeInset, mw, lift, 0, len, mark, 0.1f);
    Ribbon(m, c, right, arc, half - s.edgeInset, mw, lift, 0, len, mark, 0.1f);
  }
  auto dashed = [&](float offset) {
    float period = std::max(s.dashLength + s.gapLength, 0.1f);
    for (float d = s.gapLength * 0.5f; d < len; d += period)
      Ribbon(m, c, right, arc, offset, mw, lift, d, std::min(d + s.dashLength, len), mark, 0.1f);
  };
  if (s.lanes > 2) {
    for (int lane = 1; lane < s.lanes; ++lane) dashed(-half + s.width * lane / s.lanes);
  } else if (s.centerLine) {
    if (!s.centerDashed) {
      Ribbon(m, c, right, arc, 0, mw, lift, 0, len, mark, 0.1f);
    } else {
      dashed(0);
    }
  }
  m.RecalculateBounds();
  return m;
}

Vector3 MeshFactory::CarBodySize(int id) {
  const CarShape& c = SHAPES[std::clamp(id, 0, CAR_BODY_COUNT - 1)];
  return {c.width, c.clearance + c.bodyHeight + c.cabinHeight, c.length};
}

Mesh MeshFactory::CarBody(int id) {
  const CarShape& c = SHAPES[std::clamp(id, 0, CAR_BODY_COUNT - 1)];
  Mesh box = Box(), m;
  m.name = "CarBody" + std::to_string(std::clamp(id, 0, CAR_BODY_COUNT - 1));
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
  part({0, cabinY + c.cabinHeight * 0.5f - 0.04f, c.cabinOffset}, {cw + 0.02f, 0.08f, c.cabinLength + 0.02f},
       paint);
  for (float side : {-1.0f, 1.0f})
    part({side * (cw * 0.5f - 0.04f), cabinY, c.cabinOffset}, {0.1f, c.cabinHeight, 0.12f}, paint);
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

Mesh MeshFactory::Tree(int detail) {
  Mesh m;
  m.name = "Tree";
  int seg = std::max(detail / 2, 3);
  Mesh trunk = Cylinder(seg), crown = Sphere(std::max(detail, 3), std::max(detail * 2 / 3, 2));
  m.Append(trunk, glm::scale(glm::translate(Matrix4(1), {0, 0.2f, 0}), {0.1f, 0.4f, 0.1f}),
           PackColor({0.42f, 0.29f, 0.17f, 1}));
  m.Append(crown, glm::scale(glm::translate(Matrix4(1), {0, 0.62f, 0}), Vector3(0.76f)),
           PackColor({0.25f, 0.5f, 0.2f, 1}));
  m.RecalculateBounds();
  return m;
}

Mesh MeshFactory::CarBodyCoarse(int id) {
  const CarShape& c = SHAPES[std::clamp(id, 0, CAR_BODY_COUNT - 1)];
  Mesh box = Box(), m;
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

Mesh MeshFactory::Wheel(int segments) {
  Mesh w = Cylinder(segments), m;
  m.name = "Wheel";
  Matrix4 toX = glm::rotate(Matrix4(1), PI / 2, Vector3(0, 0, 1));
  m.Append(w, toX, PackColor({0.08f, 0.08f, 0.08f, 1}));
  Matrix4 hub = glm::scale(toX, Vector3(0.55f, 1.02f, 0.55f));
  m.Append(w, hub, PackColor({0.7f, 0.7f, 0.72f, 1}));
  m.RecalculateBounds();
  return m;
}

MeshPtr MeshFactory::Get(const std::string& requested) {
  static std::map<std::string, MeshPtr> cache;
  const std::string& name = requested == "Cube" ? std::string("Box") : requested;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  Mesh m;
  if (name == "Box")
    m = Box();
  else if (name == "Building")
    m = Building();
  else if (name == "Cylinder")
    m = Cylinder();
  else if (name == "Cone")
    m = Cone();
  else if (name == "Sphere")
    m = Sphere();
  else if (name == "Plane")
    m = Plane();
  else if (name == "Quad")
    m = Quad();
  else if (name == "Wheel")
    m = Wheel();
  else if (name == "Tree")
    m = Tree();
  else if (name.size() == 8 && name.rfind("CarBody", 0) == 0 && name[7] >= '0' && name[7] <= '9')
    m = CarBody(name[7] - '0');
  else
    return nullptr;
  m.solid = name == "Box" || name == "Building";
  auto p = std::make_shared<Mesh>(std::move(m));
  // Coarser stand-ins, each for a smaller picture than the one before.
  std::vector<Mesh> lods;
  if (name == "Cylinder") {
    lods.push_back(Cylinder(5));
    lods.push_back(Cylinder(3));
  } else if (name == "Cone") {
    lods.push_back(Cone(5));
  } else if (name == "Sphere") {
    lods.push_back(Sphere(6, 4));
    lods.push_back(Sphere(4, 2));
  } else if (name == "Wheel") {
    lods.push_back(Wheel(6));
  } else if (name == "Tree") {
    lods.push_back(Tree(5));
    lods.push_back(Tree(4));
    lods.push_back(Tree(3));
  } else if (name.rfind("CarBody", 0) == 0) {
    lods.push_back(CarBodyCoarse(name[7] - '0'));
  }
  Mesh* last = p.get();
  for (auto& lod : lods) {
    last->lowDetail = std::make_shared<Mesh>(std::move(lod));
    last = last->lowDetail.get();
  }
  cache[name] = p;
  return p;
}

}  // namespace pv
