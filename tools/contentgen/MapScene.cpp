/*
 * Assembles a map's base scene and holds geometry helpers for waypoint paths and parallel lines.
 * BuildMapScene passes highway maps on to BuildHighwayScene; for the others it measures the nodes'
 * bounds, lays the environment around them, then adds roads, scenery and traffic.
 */
#include "MapScene.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "Highway.h"
#include "Palette.h"
#include "RoadNetwork.h"
#include "Scenery.h"
#include "Traffic.h"

namespace contentgen {

// Waypoints are children of the path, so they are stored relative to `at`. `corner` may be shorter
// than `points`; waypoints past its end count as plain.
Obj WaypointPath(const std::string& name, int id, Vec2 at, const std::vector<Vec2>& points,
                 const std::vector<bool>& corner) {
  Obj path(name);
  path.At(at).Comp({{"type", "PathController"}, {"id", id}});
  for (size_t i = 0; i < points.size(); ++i) {
    Obj wp("WP" + std::to_string(i));
    wp.Pos(points[i].x - at.x, 0.05, points[i].y - at.y);
    if (i < corner.size() && corner[i])
      wp.Comp({{"type", "WaypointInfo"}, {"rightTurn", true}, {"speed", 0.6}});
    path.Child(wp);
  }
  return path;
}

// Shifts each point sideways, to the right for a positive offset, and keeps the number of points.
// The direction comes from the two neighbours, or from the single one at an end. The line needs
// two points or more and no point whose neighbours coincide, as a zero vector cannot be
// normalised.
std::vector<Vec2> Offset(const std::vector<Vec2>& line, double offset) {
  std::vector<Vec2> out;
  for (size_t i = 0; i < line.size(); ++i) {
    Vec2 t = line[std::min(i + 1, line.size() - 1)] - line[i == 0 ? 0 : i - 1];
    out.push_back(line[i] + RightOf(glm::normalize(t)) * offset);
  }
  return out;
}

void AddEnvironment(const RoadMap& m, SceneFile& scene, Vec2 lo, Vec2 hi) {
  bool country = m.style == "country" || m.style == "highway";
  scene.Add(Obj("Render Settings")
                .Comp({{"type", "RenderSettings"},
                       {"fog", true},
                       {"fogColor", Rgb(0.74, 0.82, 0.9)},
                       {"fogStart", 250.0},
                       {"fogEnd", 900.0}}));
  scene.Add(Obj("Sun")
                .Rot(50, -35, 0)
                .Comp({{"type", "Light"}, {"color", Rgb(1, 0.96, 0.88)}, {"intensity", 0.85}}));
  // Adds 600 m of ground on each side of the bounds.
  Vec2 c = (lo + hi) * 0.5, size = hi - lo + Vec2(1200);
  // The ground in 100 m tiles: fog is worked out at the corners, so one huge plane would fog all over.
  Obj ground("Ground");
  ground.Layer("Ground");
  const double TILE = 100;
  // Rounded up, so the tiles cover the whole size, and centred on c: 1600 m gives 16 tiles with
  // centres from -750 to +750.
  int nx = static_cast<int>(std::ceil(size.x / TILE)), nz = static_cast<int>(std::ceil(size.y / TILE));
  for (int i = 0; i < nx; ++i)
    for (int k = 0; k < nz; ++k)
      ground.Child(Part("Tile" + std::to_string(i) + "_" + std::to_string(k), "Plane",
                        country ? Rgb(0.4, 0.56, 0.27) : palette::Grass(), c.x + (i - (nx - 1) * 0.5) * TILE,
                        0, c.y + (k - (nz - 1) * 0.5) * TILE, TILE, 1, TILE));
  ground.Comp({{"type", "GroundCollider"}});
  scene.Add(ground);
}

SceneFile BuildMapScene(const RoadMap& m) {
  SceneFile scene;
  if (m.style == "highway") return BuildHighwayScene(m);
  scene.comment = "The " + m.name + " map (" + m.style + "), generated from its description.";
  // Inverted bounds, so that the first node replaces both.
  Vec2 lo{1e9}, hi{-1e9};
  for (const Node& n : m.nodes) lo = glm::min(lo, n.pos), hi = glm::max(hi, n.pos);
  AddEnvironment(m, scene, lo, hi);
  AddRoadNetwork(m, scene);
  AddScenery(m, scene);
  AddTraffic(m, scene);
  return scene;
}

}  // namespace contentgen
