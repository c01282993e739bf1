/*
 * Builds procedural meshes as vertex and index lists and hands out shared copies by name. A road
 * passes through a chain: sample the curve, thin the samples, work out a right-hand direction and
 * arc length for each one kept, then lay surface and markings as ribbons cut by arc length. The
 * registry holds the builders and the meshes they made; Get runs a builder on the first request
 * and then returns the same pointer, so an edit to a shared mesh shows for every user.
 */
#include "platform/render/MeshFactory.h"

#include <algorithm>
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

// Runs from p1 at t = 0 to p2 at t = 1. The slope at p1 is (p2 - p0) / 2, so neighbouring spans
// join without a kink.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// Samples the curve at roughly `step` metres.
std::vector<Vector3> SampleCurve(const std::vector<Vector3>& pts, float step) {
  std::vector<Vector3> out;
  if (pts.size() < 2) return out;
  // Keeps a zero step from dividing by zero below.
  step = std::max(step, 0.05f);
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    // The end points have no outer neighbour, so one is mirrored: points at 0 and 10 give -10
    // before and 20 after.
    Vector3 p0 = i == 0 ? pts[0] * 2.0f - pts[1] : pts[i - 1];
    Vector3 p3 = i + 2 < pts.size() ? pts[i + 2] : pts[i + 1] * 2.0f - pts[i];
    float len = math::Distance(pts[i], pts[i + 1]);
    // A 2.5 m span at step 1 gets 3 samples, at t = 0, 1/3 and 2/3. Its end is the next span's
    // first sample, hence the single push after the loop.
    int n = std::max(1, static_cast<int>(std::ceil(len / step)));
    if (pts.size() == 2) n = 1;  // a straight road needs no inner samples
    for (int k = 0; k < n; ++k)
      out.push_back(CatmullRom(p0, pts[i], pts[i + 1], p3, static_cast<float>(k) / n));
  }
  out.push_back(pts.back());
  return out;
}

float DistanceToSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  Vector3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // The clamp measures to the nearer end when p lies beyond the segment; one of zero length counts
  // as point a.
  float t = len2 > 0 ? math::Clamp01(glm::dot(p - a, ab) / len2) : 0.0f;
  return math::Distance(p, a + ab * t);
}

// Drops the samples of a curve that its edges `half` metres either side would not miss by more
// than `tolerance`: a straight keeps its two ends, a bend as many points as its radius asks for.
// A road sampled every metre is mostly points nobody sees, and each costs triangles.
std::vector<Vector3> ThinCurve(const std::vector<Vector3>& c, float half, float tolerance) {
  if (c.size() <= 2) return c;
  // Taken from the sample before to the one after, with height removed so the road stays level
  // across on slopes.
  auto rightOf = [&](size_t i) {
    Vector3 t = c[std::min(i + 1, c.size() - 1)] - c[i == 0 ? 0 : i - 1];
    t.y = 0;
    return math::Normalized(glm::cross(math::UP, math::Normalized(t)));
  };
  // True when the samples between two ends stay within tolerance of the straight. The edges are
  // tested too, because in a bend the outer one bows more than the centre line.
  auto keeps = [&](size_t from, size_t to) {
    Vector3 ra = rightOf(from) * half, rb = rightOf(to) * half;
    for (size_t k = from + 1; k < to; ++k) {
      Vector3 rk = rightOf(k) * half;
      if (DistanceToSegment(c[k], c[from], c[to]) > tolerance ||
          DistanceToSegment(c[k] + rk, c[from] + ra, c[to] + rb) > tolerance ||
          DistanceToSegment(c[k] - rk, c[from] - ra, c[to] - rb) > tolerance)
        return false;
    }
    return true;
  };
  std::vector<Vector3> out{c.front()};
  size_t from = 0;
  // Stretches the straight until it fails, then keeps the sample before. If 0 to 4 passes and 0 to
  // 5 fails, sample 4 is kept and the next test is 4 to 6.
  for (size_t to = 2; to < c.size(); ++to)
    if (!keeps(from, to)) {
      from = to - 1;
      out.push_back(c[from]);
    }
  out.push_back(c.back());
  return out;
}

// A flat ribbon at `offset` metres right of the centre line, from arc length s0 to s1.
void Ribbon(Mesh& m, const std::vector<Vector3>& c, const std::vector<Vector3>& right,
            const std::vector<float>& arc, float offset, float halfWidth, float lift, float s0, float s1,
            uint32_t color, float uvScale) {
  // Finds the span holding arc length s and blends position and right direction across it. It
  // needs at least two centre points; the floor on span covers points that coincide.
  auto at = [&](float s, Vector3& p, Vector3& r) {
    size_t i = 1;
    while (i + 1 < arc.size() && arc[i] < s) ++i;
    float span = std::max(arc[i] - arc[i - 1], 1e-6f);
    float t = math::Clamp01((s - arc[i - 1]) / span);
    p = glm::mix(c[i - 1], c[i], t);
    r = math::Normalized(glm::mix(right[i - 1], right[i], t));
  };
  // Cuts at the centre points inside the range let the ribbon follow bends. With arc lengths 0, 10
  // and 20, a dash from 8 to 13 is cut at 8, 10 and 13: two quads.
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

Mesh MeshFactory::Cylinder(int segments) {
  Mesh m;
  m.name = "Cylinder";
  segments = std::max(segments, 3);
  const float r = 0.5f, h = 0.5f;
  // One column more than segments: the first and last share a position but need u = 0 and u = 1,
  // or the texture would run backwards across the seam.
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
  // The caps have their own rim vertices, since their normals point along the axis. Seen from
  // below the rim runs the other way round, so the bottom cap reverses the index order.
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
  // The side normal rises by radius over height: 0.5 / 1 = 0.5 for each unit outward.
  float slope = r / (2 * h);
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * PI * i / segments, a1 = 2 * PI * (i + 1) / segments, am = (a0 + a1) / 2;
    Vector3 n0 = math::Normalized({std::sin(a0), slope, std::cos(a0)});
    Vector3 n1 = math::Normalized({std::sin(a1), slope, std::cos(a1)});
    Vector3 nm = math::Normalized({std::sin(am), slope, std::cos(am)});
    uint32_t b = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({{std::sin(a0) * r, -h, std::cos(a0) * r}, n0, {0, 0}});
    // The tip has no single normal, so each segment gets its own tip vertex with the normal of its
    // middle angle.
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
      // Rows hold slices + 1 vertices and b lies directly below a. With 16 slices, j = 1 and i = 2
      // give a = 19 and b = 36.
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
      // Two divisions make a 3 x 3 grid of vertices and four cells, 8 triangles.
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
  float half = s.width * 0.5f;
  std::vector<Vector3> c = ThinCurve(SampleCurve(points, s.step), half, s.tolerance);
  // Ribbon reads two centre points at least, so a shorter list ends here as an empty mesh.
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
  // Width 7 with openWidth 4 gives half = 3.5, open = 2 and band = 0.75: two strips centred 2.75 m
  // either side, covering 2 to 3.5. An opening as wide as the road leaves only markings.
  const float open = std::clamp(s.openWidth * 0.5f, 0.0f, half);
  if (s.surface && open <= 0) {
    Ribbon(m, c, right, arc, 0, half, 0, 0, len, PackColor(s.asphalt), 1.0f / s.width);
  } else if (s.surface && open < half) {
    const float band = (half - open) * 0.5f;
    for (float side : {-1.0f, 1.0f})
      Ribbon(m, c, right, arc, side * (open + band), band, 0, 0, len, PackColor(s.asphalt), 1.0f / s.width);
  }
  uint32_t mark = PackColor(s.marking);
  float mw = s.markingWidth * 0.5f;
  // Markings lie 2 cm above the asphalt so the two don't fight for the same depth.
  const float lift = 0.02f;
  if (s.edgeLines) {
    Ribbon(m, c, right, arc, -half + s.edgeInset, mw, lift, 0, len, mark, 0.1f);
    Ribbon(m, c, right, arc, half - s.edgeInset, mw, lift, 0, len, mark, 0.1f);
  }
  auto dashed = [&](float offset) {
    // The floor keeps d advancing when dash and gap are both zero.
    float period = std::max(s.dashLength + s.gapLength, 0.1f);
    // With dash 3 and gap 4.5, a 20 m road gets dashes at 2.25 to 5.25, 9.75 to 12.75 and 17.25 to
    // 20, the last cut short by the road's end.
    for (float d = s.gapLength * 0.5f; d < len; d += period)
      Ribbon(m, c, right, arc, offset, mw, lift, d, std::min(d + s.dashLength, len), mark, 0.1f);
  };
  if (s.lanes > 2) {
    // Four lanes on a 14 m road put dashes at -3.5, 0 and 3.5 m.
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

Mesh MeshFactory::Wheel(int segments) {
  Mesh w = Cylinder(segments), m;
  m.name = "Wheel";
  Matrix4 toX = glm::rotate(Matrix4(1), PI / 2, Vector3(0, 0, 1));
  m.Append(w, toX, PackColor({0.08f, 0.08f, 0.08f, 1}));
  // The scale acts in the cylinder's own axes, before the turn: 0.55 shrinks the radius, and 1.02
  // brings the hub's caps 0.01 out beyond the tyre on each side, where they show.
  Matrix4 hub = glm::scale(toX, Vector3(0.55f, 1.02f, 0.55f));
  m.Append(w, hub, PackColor({0.7f, 0.7f, 0.72f, 1}));
  m.RecalculateBounds();
  return m;
}

namespace {

struct Registry {
  std::map<std::string, MeshFactory::Builder> builders;
  std::map<std::string, MeshPtr> shared;
};

// Made on the first call, so Register also works during another file's static initialisation. The
// builders run later, from Get, and so never re-enter this while r is being made.
Registry& TheRegistry() {
  static Registry r = [] {
    Registry p;
    // The box fills its bounds box, so it may hide things; a cylinder marked solid would also hide
    // what shows past its bounds' corners.
    auto solid = [](Mesh m) {
      m.solid = true;
      return MeshFactory::Share(std::move(m));
    };
    p.builders["Box"] = [solid] { return solid(MeshFactory::Box()); };
    // Goes through Get so both names return one mesh.
    p.builders["Cube"] = [] { return MeshFactory::Get("Box"); };
    p.builders["Cylinder"] = [] {
      // MeshCulling takes the 5-sided one below 20 pixels of projected radius and the 3-sided one
      // below a third of that, about 6.7.
      return MeshFactory::Share(MeshFactory::Cylinder(),
                                {MeshFactory::Cylinder(5), MeshFactory::Cylinder(3)});
    };
    p.builders["Cone"] = [] { return MeshFactory::Share(MeshFactory::Cone(), {MeshFactory::Cone(5)}); };
    p.builders["Sphere"] = [] {
      return MeshFactory::Share(MeshFactory::Sphere(),
                                {MeshFactory::Sphere(6, 4), MeshFactory::Sphere(4, 2)});
    };
    p.builders["Plane"] = [] { return MeshFactory::Share(MeshFactory::Plane()); };
    p.builders["Quad"] = [] { return MeshFactory::Share(MeshFactory::Quad()); };
    p.builders["Wheel"] = [] { return MeshFactory::Share(MeshFactory::Wheel(), {MeshFactory::Wheel(6)}); };
    return p;
  }();
  return r;
}

}  // namespace

bool MeshFactory::Register(const std::string& name, Builder build) {
  // An empty std::function would throw when Get calls it.
  if (!build) return false;
  return TheRegistry().builders.emplace(name, std::move(build)).second;
}

MeshPtr MeshFactory::Share(Mesh mesh, std::vector<Mesh> lowDetail) {
  auto p = std::make_shared<Mesh>(std::move(mesh));
  Mesh* last = p.get();
  for (auto& lod : lowDetail) {
    last->lowDetail = std::make_shared<Mesh>(std::move(lod));
    last = last->lowDetail.get();
  }
  return p;
}

MeshPtr MeshFactory::Get(const std::string& name) {
  Registry& r = TheRegistry();
  if (auto it = r.shared.find(name); it != r.shared.end()) return it->second;
  auto b = r.builders.find(name);
  // An unknown name isn't remembered, so registering it later still works.
  if (b == r.builders.end()) return nullptr;
  MeshPtr p = b->second();  // may look up other names (an alias), so no iterator is held past it
  // The registry's own reference keeps the mesh alive after its last user lets go.
  r.shared[name] = p;
  return p;
}

}  // namespace pv
