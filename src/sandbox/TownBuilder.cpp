/*
 * Generates a whole town as child objects in one pass. Awake seeds the generator and centres the
 * grid, then lays roads, fills the blocks, and adds signs and parked cars. Houses, trees and cars
 * draw their variation from one shared random stream, so an extra draw anywhere shifts everything
 * generated after it. Visible pieces mostly come from Part, and Solid adds a collider to those
 * that should block, if colliders are wanted.
 */
#include "sandbox/TownBuilder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "art/CarBodies.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Transform.h"

namespace pv {

namespace {
const Color ASPHALT{0.24f, 0.24f, 0.26f, 1};
const Color PAVEMENT{0.62f, 0.61f, 0.58f, 1};
// The random picks use literal counts, 8 for WALLS and STREETS and 7 for PAINTS; change those
// together with the arrays.
const Color WALLS[] = {{0.85f, 0.8f, 0.7f, 1},  {0.75f, 0.55f, 0.45f, 1}, {0.9f, 0.88f, 0.82f, 1},
                       {0.6f, 0.62f, 0.66f, 1}, {0.8f, 0.7f, 0.5f, 1},    {0.7f, 0.45f, 0.35f, 1},
                       {0.55f, 0.6f, 0.5f, 1},  {0.92f, 0.85f, 0.75f, 1}};
const Color PAINTS[] = {{0.75f, 0.08f, 0.08f, 1}, {0.1f, 0.25f, 0.65f, 1}, {0.9f, 0.9f, 0.9f, 1},
                        {0.15f, 0.15f, 0.16f, 1}, {0.85f, 0.7f, 0.1f, 1},  {0.2f, 0.5f, 0.25f, 1},
                        {0.6f, 0.6f, 0.62f, 1}};
const char* STREETS[] = {"MAIN ST",   "HIGH ST",    "PARK AVE", "MILL RD",
                         "CHURCH ST", "STATION RD", "OAK LANE", "BRIDGE ST"};
}  // namespace

// A 32-bit xorshift step: state 1 becomes 270369. Zero would map to itself for ever, so the state
// must never be zero.
uint32_t TownBuilder::Next() {
  state ^= state << 13, state ^= state >> 17, state ^= state << 5;
  return state;
}

// Uses the low 24 bits, which a float holds exactly, so both lo and hi can be reached. Each call
// advances the shared stream by one step.
float TownBuilder::Range(float lo, float hi) {
  return lo + (hi - lo) * ((Next() & 0xFFFFFF) / 16777215.0f);
}

GameObject* TownBuilder::Part(const std::string& name, GameObject* parent, const std::string& mesh,
                              Vector3 pos, Vector3 scale, Color color, const std::string& texture) {
  GameObject* o = GameObject::Create(name, parent->transform);
  o->transform->SetLocalPosition(pos);
  o->transform->SetLocalScale(scale);
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->color = color;
  r->texture = texture;
  return o;
}

// With the default size of 1 the box relies on the object's own scale, as for houses and
// pavements; an unscaled object such as a car must pass its real size.
void TownBuilder::Solid(GameObject* o, Vector3 size, Vector3 centre) {
  if (!colliders) return;
  auto* box = o->AddComponent<BoxCollider>();
  box->size = size;
  box->center = centre;
}

void TownBuilder::Awake() {
  state = static_cast<uint32_t>(seed) * 2654435761u + 12345u;
  // The unsigned product wraps around and could land on zero, where Next would be stuck.
  if (state == 0) state = 1;
  buildings = cars = 0;
  // At least one block each way keeps the remainders and cell indices below valid; the clamped
  // values are written back to the public fields.
  blocksX = std::clamp(blocksX, 1, 64);
  blocksZ = std::clamp(blocksZ, 1, 64);
  float pitch = Pitch();
  // Centres the grid on this object: 3 blocks with a pitch of 69 start at -103.5, which puts the
  // block centres at -69, 0 and 69.
  float originX = -blocksX * pitch * 0.5f, originZ = -blocksZ * pitch * 0.5f;
  GameObject* root = gameObject;
  BuildRoads(root, originX, originZ);
  for (int i = 0; i < blocksX; ++i)
    for (int j = 0; j < blocksZ; ++j)
      BuildBlock(root, {originX + (i + 0.5f) * pitch, 0, originZ + (j + 0.5f) * pitch});

  // Signs at the crossings nearest the middle, facing drivers coming along +Z.
  int placed = 0;
  // Each ring rescans all crossings and takes only its own, so a crossing gets at most one sign.
  // The ring limit ends the search when there are more signs than crossings.
  for (int ring = 0; placed < signs && ring <= std::max(blocksX, blocksZ); ++ring)
    for (int i = 0; i <= blocksX && placed < signs; ++i)
      for (int j = 0; j <= blocksZ && placed < signs; ++j) {
        // Doubled distances stay whole when the middle falls between two road lines. With 3
        // blocks, i = 0..3 gives 3, 1, 1, 3, and halving gives rings 1, 0, 0, 1: the four inner
        // crossings come first.
        int di = std::abs(2 * i - blocksX), dj = std::abs(2 * j - blocksZ);
        if (std::max(di, dj) / 2 != ring) continue;
        // 0.8 m beyond the road edge on both axes, on the +X side and before the crossing for a
        // driver going along +Z.
        Vector3 corner(originX + i * pitch + roadWidth * 0.5f + 0.8f, 0,
                       originZ + j * pitch - roadWidth * 0.5f - 0.8f);
        // Even signs show "50" and odd ones walk through the street names: sign 1 takes name 0,
        // sign 3 takes name 1, and so on round the list.
        if (placed % 2 == 0)
          BuildSign(root, corner, 0, "50", Color::White(), {0.75f, 0.05f, 0.05f, 1});
        else
          BuildSign(root, corner, 0, STREETS[(placed / 2) % 8], {0.1f, 0.3f, 0.6f, 1}, Color::White());
        ++placed;
      }

  // Parked cars along the kerbs of the z roads, nose along +Z.
  for (int k = 0; k < parkedCars; ++k) {
    // There is one more road line than there are blocks, hence the + 1.
    int line = static_cast<int>(Next() % static_cast<uint32_t>(blocksX + 1));
    int block = static_cast<int>(Next() % static_cast<uint32_t>(blocksZ));
    // Odd cars stand on the +X side with yaw 0, even ones on the -X side with yaw 180. A 9 m road
    // puts them 3.3 m from its centre line.
    float x = originX + line * pitch + (k % 2 ? 1 : -1) * (roadWidth * 0.5f - 1.2f);
    // Keeps car centres away from the crossings: with the default sizes they lie 10.5 to 49.5 m
    // past a crossing's centre, and the next crossing begins at 64.5 m.
    float z = originZ + block * pitch + roadWidth * 0.5f + 6 + Range(0, blockSize - roadWidth - 12);
    BuildCar(root, {x, 0, z}, k % 2 ? 0.0f : 180.0f, PAINTS[Next() % 7], static_cast<int>(Next() % 10));
  }
}

void TownBuilder::BuildRoads(GameObject* root, float originX, float originZ) {
  // The roads and crossings of every 2x2 blocks go into one mesh, their markings into another:
  // a few draws for the whole town, culled by the piece, and markings only where they can be
  // made out.
  float pitch = Pitch(), half = roadWidth * 0.5f;
  const float y = 0.05f;
  constexpr int CELL = 2;
  RoadStyle surface, markings;
  surface.width = markings.width = roadWidth;
  surface.asphalt = ASPHALT;
  // The two styles split one road between the meshes: this one has the surface without lines, the
  // other the lines without a surface.
  surface.centerLine = surface.edgeLines = false;
  markings.surface = false;
  Mesh plane = MeshFactory::Plane();
  std::map<std::pair<int, int>, std::pair<MeshPtr, MeshPtr>> cells;
  for (int i = 0; i <= blocksX; ++i)
    for (int j = 0; j <= blocksZ; ++j) {
      auto& [road, lines] = cells[{std::min(i, blocksX - 1) / CELL, std::min(j, blocksZ - 1) / CELL}];
      if (!road) {
        road = std::make_shared<Mesh>();
        road->name = "TownRoads";
        lines = std::make_shared<Mesh>();
        lines->name = "TownRoadMarkings";
        lines->detailSize = markings.markingWidth;
      }
      float x = originX + i * pitch, z = originZ + j * pitch;
      // The crossing is a plain square; the strips begin and end at its edges, so surfaces do not
      // overlap.
      road->Append(plane, glm::scale(glm::translate(Matrix4(1), {x, y, z}), {roadWidth, 1, roadWidth}),
                   PackColor(ASPHALT));
      // Named pointers, not the bindings themselves: clang 14 (the sanitize build) cannot capture
      // a structured binding.
      auto strip = [&, roadMesh = road, lineMesh = lines](Vector3 a, Vector3 b) {
        roadMesh->Append(MeshFactory::RoadStrip({a, b}, surface), Matrix4(1));
        lineMesh->Append(MeshFactory::RoadStrip({a, b}, markings), Matrix4(1));
      };
      // Each crossing lays only the strips towards +Z and +X, so every stretch is built once and
      // the last lines lay none outwards.
      if (j < blocksZ) strip({x, y, z + half}, {x, y, z + pitch - half});
      if (i < blocksX) strip({x + half, y, z}, {x + pitch - half, y, z});
    }
  for (auto& [cell, meshes] : cells)
    for (const MeshPtr& mesh : {meshes.first, meshes.second}) {
      // Bounds can only be right once all pieces have been appended.
      mesh->RecalculateBounds();
      GameObject* o = GameObject::Create(mesh->name == "TownRoads" ? "Roads" : "Markings", root->transform);
      o->AddComponent<MeshRenderer>()->SetMesh(mesh);
    }
}

void TownBuilder::BuildBlock(GameObject* root, Vector3 centre) {
  GameObject* block = GameObject::Create("Block", root->transform);
  block->transform->SetLocalPosition(centre);
  // The slab is 0.2 high and centred at 0.1, so its top is at 0.2, the height added to everything
  // standing on it.
  Solid(Part("Pavement", block, "Box", {0, 0.1f, 0}, {blockSize, 0.2f, blockSize}, PAVEMENT));
  float inner = blockSize * 0.5f;
  int n = std::max(buildingsPerSide, 0);
  for (int side = 0; side < 4; ++side) {
    // Side 0 faces -Z, then clockwise seen from above.
    float yaw = side * 90.0f * math::DEG2RAD;
    // After the negation below, side 0 has along = +X and out = -Z, side 1 has along = -Z and out
    // = -X. Positions on a side are then written once for all four.
    Vector3 along(std::cos(yaw), 0, -std::sin(yaw)), out(std::sin(yaw), 0, std::cos(yaw));
    out = -out;
    float usable = blockSize - 24.0f;  // corners stay free for the crossing side's houses
    for (int k = 0; k < n; ++k) {
      // Each house gets an equal slot and leaves 1 to 3 m of it free: a 60 m block with 4 houses
      // has 9 m slots and widths of 6 to 8 m.
      float w = usable / n - Range(1.0f, 3.0f);
      float d = Range(10.0f, 16.0f), h = Range(7.0f, 34.0f);
      float t = -usable * 0.5f + (k + 0.5f) * usable / n;
      // Taking off half the depth lines up the fronts 3 m inside the pavement edge, whatever the
      // depth.
      Vector3 p = along * t + out * (inner - 3.0f - d * 0.5f);
      // Houses are not rotated; on the odd sides, which run along Z, width and depth swap axes
      // instead.
      Vector3 size = side % 2 == 0 ? Vector3(w, h, d) : Vector3(d, h, w);
      auto* b = Part("House", block, "Building", p + Vector3(0, 0.2f + h * 0.5f, 0), size, WALLS[Next() % 8],
                     "windows");
      Solid(b);
      auto* r = b->GetComponent<MeshRenderer>();
      // One texture repeat per 4 m of width and 3.2 m of height, rounded so no window is cut: 7 m
      // by 20 m gives 2 by 6.
      r->textureScale = {std::max(1.0f, std::round(w / 4.0f)), std::max(1.0f, std::round(h / 3.2f))};
      ++buildings;
    }
    // Corner houses fill the four corners.
    {
      float h = Range(8.0f, 24.0f);
      // One corner per side, at its negative end; the four turns of along and out reach all four
      // corners.
      Vector3 p = along * (-inner + 9.0f) + out * (inner - 9.0f);
      auto* b = Part("House", block, "Building", p + Vector3(0, 0.2f + h * 0.5f, 0), {12, h, 12},
                     WALLS[Next() % 8], "windows");
      b->GetComponent<MeshRenderer>()->textureScale = {3, std::max(1.0f, std::round(h / 3.2f))};
      Solid(b);
      ++buildings;
    }
    for (int k = 0; k < treesPerSide; ++k) {
      float t = -inner + (k + 0.5f) * blockSize / treesPerSide;
      Vector3 p = along * t + out * (inner - 1.3f);
      float s = Range(0.8f, 1.3f), tint = Range(0.85f, 1.15f);
      Part("Tree", block, "Tree", p + Vector3(0, 0.2f, 0), {3.4f * s, 4.3f * s, 3.4f * s},
           {tint, tint * Range(0.9f, 1.1f), tint, 1});
    }
    for (int k = 0; k < lampsPerSide; ++k) {
      // The 0.75 offset keeps lamps off the tree positions by default: lamps at -7.5 and 22.5,
      // trees at -20, 0 and 20.
      float t = -inner + (k + 0.75f) * blockSize / std::max(lampsPerSide, 1);
      Vector3 p = along * t + out * (inner - 0.5f);
      GameObject* lamp = GameObject::Create("Lamp", block->transform);
      lamp->transform->SetLocalPosition(p + Vector3(0, 0.2f, 0));
      Part("Post", lamp, "Cylinder", {0, 2.5f, 0}, {0.12f, 5.0f, 0.12f}, {0.25f, 0.26f, 0.28f, 1});
      GameObject* bulb = GameObject::Create("Bulb", lamp->transform);
      bulb->transform->SetLocalPosition({0, 5.1f, 0});
      auto* sp = bulb->AddComponent<SpriteRenderer>();
      sp->color = {1.0f, 0.93f, 0.7f, 1};
      sp->size = Vector2(0.6f);
    }
  }
}

void TownBuilder::BuildSign(GameObject* root, Vector3 pos, float yaw, const std::string& text, Color plate,
                            Color ink) {
  GameObject* sign = GameObject::Create("Sign", root->transform);
  sign->transform->SetLocalPosition(pos + Vector3(0, 0.2f, 0));
  sign->transform->SetLocalEulerAngles({0, yaw, 0});
  Part("Post", sign, "Cylinder", {0, 1.2f, 0}, {0.08f, 2.4f, 0.08f}, {0.6f, 0.6f, 0.62f, 1});
  bool wide = text.size() > 3;
  Part("Plate", sign, "Box", {0, 2.5f, 0}, wide ? Vector3(1.6f, 0.4f, 0.05f) : Vector3(0.75f, 0.75f, 0.05f),
       plate);
  GameObject* label = GameObject::Create("Text", sign->transform);
  // The sign's front is its -Z side, towards drivers coming along +Z; the text sits just in
  // front of the plate.
  label->transform->SetLocalPosition({0, 2.5f, -0.03f});
  auto* t = label->AddComponent<TextMesh>();
  t->text = text;
  t->color = ink;
  t->characterSize = wide ? 0.2f : 0.38f;
}

void TownBuilder::BuildCar(GameObject* root, Vector3 pos, float yaw, Color paint, int body) {
  GameObject* car = nullptr;
  // An empty or unloadable template falls back to a car built from parts.
  GameObject* tmpl = carTemplate.empty() ? nullptr : Resources::Get().Load(carTemplate);
  if (tmpl) {
    car = Instantiate(tmpl, root->transform);
    car->transform->SetLocalPosition(pos);
  } else {
    car = GameObject::Create("Car", root->transform);
    car->transform->SetLocalPosition(pos);
    Part("Body", car, "CarBody" + std::to_string(body), Vector3(0), Vector3(1), paint);
    car->AddComponent<BlobShadow>();
  }
  car->name = "ParkedCar";
  Vector3 size = CarBodies::Size(body);
  Solid(car, size, {0, size.y * 0.5f, 0});
  car->transform->SetLocalEulerAngles({0, yaw, 0});
  // Gives a template car the chosen paint and body too, so its mesh matches the collider sized
  // from the same body number. A car built from parts already has these values.
  if (Transform* b = car->transform->Find("Body"))
    if (auto* r = b->gameObject->GetComponent<MeshRenderer>()) {
      r->color = paint;
      r->mesh = "CarBody" + std::to_string(body);
    }
  ++cars;
}

}  // namespace pv
