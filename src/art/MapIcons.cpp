/*
 * Builds flat icons out of fans of triangles. Fan adds one outline with both faces, Ring chains
 * four-cornered fans into a band, and Done names the mesh and sets its bounds once all the shapes
 * are in.
 */
#include "art/MapIcons.h"

#include <cmath>
#include <initializer_list>

#include "platform/render/MeshFactory.h"

namespace pv {

namespace {

// A convex outline as a fan, both faces, so the icon shows whichever way it lies.
void Fan(Mesh& m, std::initializer_list<Vector2> outline, float z = 0) {
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  // The position doubles as the texture coordinate, and both faces share the normal towards -z.
  for (Vector2 p : outline)
    m.vertices.push_back(Vertex{Vector3(p.x, p.y, z), Vector3(0, 0, -1), p, 0xFFFFFFFFu});
  const uint32_t n = static_cast<uint32_t>(outline.size());
  // A diamond's 4 corners give 2 triangles, each in both windings: 12 indices. Testing i + 1 < n
  // rather than i < n - 1 keeps an empty outline from wrapping round below zero.
  for (uint32_t i = 1; i + 1 < n; ++i) {
    m.indices.insert(m.indices.end(), {base, base + i, base + i + 1});
    m.indices.insert(m.indices.end(), {base, base + i + 1, base + i});
  }
}

void Ring(Mesh& m, float inner, float outer, int segments) {
  // Each segment ends at the angle where the next one starts, so the quads meet without gaps; 20
  // segments take 18 degrees each.
  for (int i = 0; i < segments; ++i) {
    float a0 = 6.2831853f * i / segments, a1 = 6.2831853f * (i + 1) / segments;
    Vector2 p0(std::cos(a0), std::sin(a0)), p1(std::cos(a1), std::sin(a1));
    Fan(m, {p0 * inner, p0 * outer, p1 * outer, p1 * inner});
  }
}

Mesh Done(Mesh m, const char* name) {
  m.name = name;
  m.RecalculateBounds();
  return m;
}

}  // namespace

Mesh MapIcons::Arrow() {
  Mesh m;
  // The notch at (0, -0.2) makes the arrow concave, so it is split into two halves that meet on x
  // = 0.
  Fan(m, {{0, 0.6f}, {0.45f, -0.45f}, {0, -0.2f}});
  Fan(m, {{0, 0.6f}, {0, -0.2f}, {-0.45f, -0.45f}});
  return Done(std::move(m), "IconArrow");
}

Mesh MapIcons::Station() {
  Mesh m;
  // A pump: a square body and a nozzle arm on its right.
  Fan(m, {{-0.4f, -0.45f}, {0.2f, -0.45f}, {0.2f, 0.45f}, {-0.4f, 0.45f}});
  Fan(m, {{0.2f, 0.25f}, {0.45f, 0.1f}, {0.45f, -0.2f}, {0.35f, -0.2f}, {0.35f, 0.05f}, {0.2f, 0.15f}});
  return Done(std::move(m), "IconStation");
}

Mesh MapIcons::Diamond() {
  Mesh m;
  Fan(m, {{0, 0.5f}, {0.5f, 0}, {0, -0.5f}, {-0.5f, 0}});
  return Done(std::move(m), "IconDiamond");
}

Mesh MapIcons::Target() {
  Mesh m;
  Ring(m, 0.35f, 0.5f, 20);
  Fan(m, {{0, 0.15f}, {0.15f, 0}, {0, -0.15f}, {-0.15f, 0}});
  return Done(std::move(m), "IconTarget");
}

void MapIcons::Register() {
  MeshFactory::Register("IconArrow", [] { return MeshFactory::Share(Arrow()); });
  MeshFactory::Register("IconStation", [] { return MeshFactory::Share(Station()); });
  MeshFactory::Register("IconDiamond", [] { return MeshFactory::Share(Diamond()); });
  MeshFactory::Register("IconTarget", [] { return MeshFactory::Share(Target()); });
}

}  // namespace pv
