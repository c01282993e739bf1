/*
 * Places what stands beside the roads, by map style: "town" and "suburb" maps go through
 * TownBlocks, "country" maps through Countryside, and any other style gets empty groups.
 * AddScenery seeds one Random from the map and passes it by reference, so an added, removed or
 * moved draw shifts what is placed after it. The placing functions fill group objects that
 * AddScenery owns. SceneFile::Add copies a group's JSON, so the groups are added after they have
 * been filled.
 */
#include "Scenery.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "Palette.h"
#include "Random.h"

namespace contentgen {

namespace {

bool Town(const RoadMap& m) {
  return m.style == "town" || m.style == "suburb";
}

// True when p lies within `clear` metres of any road centre line or crossing.
bool NearRoad(const RoadMap& m, Vec2 p, double clear) {
  // A node with roads is cleared by half a crossing more than the caller asks, since the crossing
  // is wider than a centre line. Nodes without roads are passed over.
  for (const Node& n : m.nodes)
    if (n.Degree() > 0 && glm::length(p - n.pos) < clear + m.HalfCrossing()) return true;
  for (const Road& r : m.roads)
    for (size_t i = 1; i < r.centre.size(); ++i) {
      Vec2 a = r.centre[i - 1], b = r.centre[i], ab = b - a;
      // Finds the nearest point of the segment by clamping the projection. With a = (0,0), b =
      // (10,0) and p = (13,4), 130/100 = 1.3 becomes 1, so the distance is 5 from b. The 1e-9
      // floor prevents a division by zero when two centre points coincide.
      double t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9), 0.0, 1.0);
      if (glm::length(p - (a + ab * t)) < clear) return true;
    }
  return false;
}

bool NearStation(const RoadMap& m, Vec2 p, double clear) {
  for (const Place& st : m.stations)
    if (glm::length(p - st.pos) < clear) return true;
  return false;
}

// The arm is 1.2 long and centred at x = 0.6, so it starts at the post and the bulb hangs just
// below its far end. The lamp reaches along its own +X, which `yaw` turns.
Obj StreetLamp(const std::string& name, Vec2 pos, double yaw) {
  Obj lamp(name);
  lamp.At(pos).Yaw(yaw);
  lamp.Child(Part("Post", "Cylinder", palette::DarkMetal(), 0, 3, 0, 0.14, 6, 0.14));
  lamp.Child(Part("Arm", "Box", palette::DarkMetal(), 0.6, 5.95, 0, 1.2, 0.1, 0.12));
  Obj bulb("Bulb");
  bulb.Pos(1.15, 5.8, 0)
      .Comp({{"type", "SpriteRenderer"}, {"color", Rgb(1, 0.93, 0.7)}, {"size", Json::array({0.6, 0.6})}});
  lamp.Child(bulb);
  return lamp;
}

// `body` becomes part of the mesh name, so a CarBody mesh must exist for every number a caller may
// pass. The collider's centre height of 0.7 is half of 1.4, which rests its underside on the car's
// origin.
Obj ParkedCar(const std::string& name, Vec2 pos, double yaw, int body, int paint) {
  Obj car(name);
  car.At(pos, 0.02).Yaw(yaw).Tag("obstacle");
  car.Solid(1.8, 1.4, 4.4, 0.7);
  car.Child(Obj("Body").Mesh("CarBody" + std::to_string(body), palette::CarPaint(paint)));
  car.Comp({{"type", "BlobShadow"}, {"size", Json::array({2.1, 4.6})}, {"opacity", 0.5}});
  return car;
}

void TownBlocks(const RoadMap& m, Random& rnd, Obj& houses, Obj& lamps, Obj& trees, Obj& cars) {
  bool suburb = m.style == "suburb";
  int houseCount = 0, carCount = 0;
  for (const Road& r : m.roads) {
    const std::string id = m.nodes[r.a].name + "_" + m.nodes[r.b].name;
    for (int side = -1; side <= 1; side += 2) {
      // Houses from 20 m after a crossing to 20 m before the next, so corners stay clear.
      double s = 20;
      while (s < r.length - 20) {
        double w = suburb ? rnd.Range(9, 14) : rnd.Range(10, 18);
        // The row ends at the first plot that does not fit, without trying a narrower one. On a
        // 100 m road the plots lie between 20 and 80, so at s = 70 a width of 12 stops the row.
        if (s + w > r.length - 20) break;
        Vec2 p, t;
        PointAt(r.centre, s + w * 0.5, p, t);
        Vec2 out = RightOf(t) * static_cast<double>(side);
        // About one suburban plot in three is a hall: deeper, with a fixed wall and no garden
        // tree. In towns the draw is skipped by the short circuit.
        bool hall = suburb && rnd.Below(3) == 0;
        double h = suburb ? (hall ? rnd.Range(7, 10) : rnd.Range(5, 8)) : rnd.Range(8, 30);
        double d = hall ? rnd.Range(18, 26) : rnd.Range(9, 14);
        // Distance from the centre line to the house front. A town road 8 m wide gives 4 + 3.5 +
        // 0.5 = 8, so a house 10 m deep is centred 13 m out.
        double back = m.roadWidth * 0.5 + 3.5 + (suburb ? 4.0 : 0.5);
        Vec2 c = p + out * (back + d * 0.5);
        if (NearStation(m, c, 30)) {  // the forecourt opens onto the road
          s += w + 2;
          continue;
        }
        houses.Child(House("House_" + id + "_" + std::to_string(houseCount++), c, YawOf(-out), w, h, d,
                           hall ? 3 : rnd.Below(10)));
        // The tree stands 2.2 m before the house front and off to one side of its middle.
        // houseCount has already moved on, so House_..._4 goes with Tree_5.
        if (suburb && !hall) {
          // A front garden with a hedge and a tree.
          trees.Child(TreeAt("Tree_" + std::to_string(houseCount), p + out * (back - 2.2) + t * (w * 0.3),
                             rnd.Range(0.8, 1.2), rnd.Range(0.85, 1.1)));
        }
        s += w + rnd.Range(1, 4);
      }
      // Lamps every 30 m on the pavement's edge, and parked cars in bays beside the kerb.
      for (double l = 15; l < r.length - 10; l += 30) {
        Vec2 p, t;
        PointAt(r.centre, l, p, t);
        Vec2 out = RightOf(t) * static_cast<double>(side);
        lamps.Child(StreetLamp(
            "Lamp_" + id + "_" + std::to_string(side > 0) + "_" + std::to_string(static_cast<int>(l)),
            p + out * (m.roadWidth * 0.5 + 0.7), YawOf(out) - 90));
        // Street trees are shifted 12 m along the road from their lamp, so trunk and post do not
        // share a spot. Suburbs have garden trees instead.
        if (!suburb)
          trees.Child(TreeAt(
              "StreetTree_" + id + "_" + std::to_string(side > 0) + "_" + std::to_string(static_cast<int>(l)),
              p + out * (m.roadWidth * 0.5 + 2.8) + t * 12.0, rnd.Range(0.8, 1.2), rnd.Range(0.85, 1.1)));
      }
    }
  }
  // Corner houses close the blocks at each crossing, between two roads that meet at right angles.
  for (size_t i = 0; i < m.nodes.size() && !suburb; ++i) {
    const Node& node = m.nodes[i];
    for (int g = 0; g < 4; ++g) {
      int next = (g + 1) % 4;
      // Neighbouring gates must both have a road, and gate 3 wraps round to 0. Four roads give
      // four corners, three give two, and a road running straight through gives none.
      if (node.road[g] < 0 || node.road[next] < 0) continue;
      Vec2 a = m.GateDirection(static_cast<int>(i), g), b = m.GateDirection(static_cast<int>(i), next);
      // The 7 is half the 14 m block and the 4 its gap to the road's edge. On an 8 m road `off` is
      // 15, so the walls run from 8 to 22 m from either centre line.
      double h = rnd.Range(10, 26), off = m.roadWidth * 0.5 + 4.0 + 7.0;
      houses.Child(House("Corner_" + node.name + "_" + std::to_string(g), node.pos + (a + b) * off, node.yaw,
                         14, h, 14, rnd.Below(10)));
    }
  }
  for (int k = 0; k < m.parkedCars && !m.roads.empty(); ++k) {
    const Road& r = m.roads[rnd.Below(static_cast<int>(m.roads.size()))];
    // The floor of 23 keeps the range from turning round on short roads: a 30 m road would
    // otherwise ask for 22 to 8.
    double s = rnd.Range(22, std::max(23.0, r.length - 22));
    Vec2 p, t;
    PointAt(r.centre, s, p, t);
    double side = (k % 2) ? 1.0 : -1.0;
    Vec2 out = RightOf(t) * side;
    // On the pavement side of the kerb, nose along the traffic of that side.
    cars.Child(ParkedCar("Parked_" + std::to_string(carCount++), p + out * (m.roadWidth * 0.5 + 1.3),
                         YawOf(side > 0 ? t : -t), rnd.Below(8), rnd.Below(8)));
  }
}

void Countryside(const RoadMap& m, Random& rnd, Obj& houses, Obj& trees, Obj& fields) {
  // Fields: a patchwork of crops away from the roads, fenced on one side.
  Vec2 lo{1e9}, hi{-1e9};
  // The bounds start inside out, so a map without nodes leaves lo above hi and the field loops
  // below never run.
  for (const Node& n : m.nodes) lo = glm::min(lo, n.pos), hi = glm::max(hi, n.pos);
  int fieldCount = 0;
  for (double x = lo.x - 150; x < hi.x + 150; x += 90)
    for (double z = lo.y - 150; z < hi.y + 150; z += 70) {
      Vec2 c{x + rnd.Range(-10, 10), z + rnd.Range(-10, 10)};
      // This tests the field's centre alone. A field of 80 x 60 m has corners 50 m out, so its
      // edge can still come near a road, and the fence gets a test of its own.
      if (NearRoad(m, c, 45)) continue;
      double w = rnd.Range(60, 80), d = rnd.Range(45, 60);
      Obj f("Field_" + std::to_string(fieldCount++));
      const double yaw = rnd.Range(-8, 8);
      f.At(c, 0.01).Yaw(yaw);
      f.Child(Part("Crop", "Plane", palette::Crop(rnd.Below(6)), 0, 0, 0, w, 1, d));
      // A solid fence along the field's near edge, left out where that edge would cross a road.
      const double a = yaw * M_PI / 180;
      // The field's own X and Z axes after its yaw, in map coordinates; at yaw 0 they are (1,0)
      // and (0,1). They must agree with the angle given to Yaw, or the test follows a different
      // line from the fence.
      const Vec2 along{std::cos(a), -std::sin(a)}, back{std::sin(a), std::cos(a)};
      bool clear = true;
      for (double x = -w * 0.5; x <= w * 0.5 && clear; x += 4)
        clear = !NearRoad(m, c + along * x - back * (d * 0.5), m.roadWidth * 0.5 + 2);
      if (clear) {
        Obj fence("Fence");
        fence.Pos(0, 0, -d * 0.5).Solid(w, 1.1, 0.12, 0.55);
        fence.Child(Part("Rail", "Box", palette::Wood(), 0, 0.9, 0, w, 0.08, 0.06));
        fence.Child(Part("Rail2", "Box", palette::Wood(), 0, 0.5, 0, w, 0.08, 0.06));
        // Posts stand every 8 m from the left end: a width of 70 gives nine, from -35 to 29.
        for (int p = 0; p <= static_cast<int>(w / 8); ++p)
          fence.Child(Part("Post" + std::to_string(p), "Box", palette::Wood(), -w * 0.5 + p * 8, 0.55, 0,
                           0.12, 1.1, 0.12));
        f.Child(fence);
      }
      fields.Child(f);
    }
  // Trees along the roads, in loose rows, off the verge.
  int treeCount = 0;
  for (const Road& r : m.roads)
    for (double s = 12; s < r.length - 12; s += rnd.Range(14, 30)) {
      Vec2 p, t;
      PointAt(r.centre, s, p, t);
      // A coin toss picks the side, so the two rows are uneven; the trunk stands 3.5 to 7 m beyond
      // the road's edge.
      double side = rnd.Below(2) ? 1.0 : -1.0;
      Vec2 q = p + RightOf(t) * side * (m.roadWidth * 0.5 + rnd.Range(3.5, 7));
      trees.Child(TreeAt("Tree_" + std::to_string(treeCount++), q, rnd.Range(0.9, 1.6), rnd.Range(0.8, 1.1)));
    }
  // Villages: houses with roofs around a place, clear of the roads.
  int houseCount = 0;
  // Fourteen tries per village: a spot too near a road is dropped and not drawn again, so a
  // village may end up with fewer houses.
  for (const Place& v : m.villages)
    for (int k = 0; k < 14; ++k) {
      double a = rnd.Range(0, 6.283), dist = rnd.Range(22, 70);
      Vec2 c = v.pos + Vec2(std::sin(a), std::cos(a)) * dist;
      // The largest house here, 12 x 10 m, reaches 7.8 m from its centre to a corner, so 10 m
      // keeps it off the road at any yaw.
      if (NearRoad(m, c, m.roadWidth * 0.5 + 10)) continue;
      double w = rnd.Range(8, 12), d = rnd.Range(7, 10), h = rnd.Range(4.5, 7);
      Obj house = House("House_" + v.name + "_" + std::to_string(houseCount++), c, rnd.Range(0, 360), w, h, d,
                        rnd.Below(10));
      // A pitched roof: a box turned 45 degrees about the house's long axis.
      double roof = d * 0.5 / std::sqrt(2.0) * 2.0;
      house.Child(Obj("Roof")
                      .Pos(0, h, 0)
                      .Rot(45, 0, 0)
                      .Scale(w + 0.4, roof * 0.72, roof * 0.72)
                      .Mesh("Box", Rgb(0.55, 0.2, 0.15)));
      houses.Child(house);
    }
}

}  // namespace

// The size goes on the Walls child and the root stays unscaled, so further children such as a roof
// can be placed in metres. With `solid` false the house keeps its "obstacle" tag but has no
// collider.
Obj House(const std::string& name, Vec2 pos, double yaw, double w, double h, double d, int wall, bool solid) {
  Obj o(name);
  o.At(pos).Yaw(yaw).Tag("obstacle");
  Obj body("Walls");
  body.Pos(0, h * 0.5, 0).Scale(w, h, d);
  // One texture repeat for about 4 m of width and 3.2 m of height, and at least one: a 14 x 10 m
  // front gets 4 x 3.
  body.Comp({{"type", "MeshRenderer"},
             {"mesh", "Building"},
             {"color", palette::Wall(wall)},
             {"texture", "windows"},
             {"textureScale",
              Json::array({std::max(1.0, std::round(w / 4.0)), std::max(1.0, std::round(h / 3.2))})}});
  o.Child(body);
  if (solid) o.Solid(w, h, d, h * 0.5);
  return o;
}

// The same `tint` in all three channels changes the brightness and leaves the hue alone.
Obj TreeAt(const std::string& name, Vec2 pos, double size, double tint) {
  Obj t(name);
  t.At(pos).Scale(3.4 * size, 4.6 * size, 3.4 * size).Mesh("Tree", Rgb(tint, tint, tint));
  return t;
}

void AddScenery(const RoadMap& m, SceneFile& scene) {
  Random rnd(m.seed);
  Obj houses("Houses"), lamps("StreetLamps"), trees("Trees"), cars("ParkedCars"), fields("Fields");
  if (Town(m)) TownBlocks(m, rnd, houses, lamps, trees, cars);
  if (m.style == "country") Countryside(m, rnd, houses, trees, fields);
  for (Obj* o : {&fields, &houses, &lamps, &trees, &cars}) scene.Add(*o);
}

}  // namespace contentgen
