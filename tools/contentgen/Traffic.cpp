/*
 * Builds the "Traffic" object: cars on closed loops of roads, walkers on zebra crossings and one
 * manager that lists their paths. AddTraffic tries a right-turning loop from every gate, drops
 * repeats, turns the rest into waypoints and puts followers on them. Followers and manager refer
 * to a path by its place in the object tree, such as "Traffic/Loop0/Path", so object names and
 * these strings must change together.
 */
#include "Traffic.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <set>

#include "MapScene.h"
#include "Palette.h"
#include "Random.h"

namespace contentgen {

namespace {

constexpr int LONGEST_LOOP = 8;  // crossings
// Cars are dealt from this table in turn across loops. The 5 in AddTraffic is its length and has
// to change with it.
const char* CARS[] = {"Traffic/sedan", "Traffic/hatchback", "Traffic/van", "Traffic/sedan", "Traffic/bus"};
constexpr double TRAFFIC_SPEED = 0.21875;  // traffic speed per km/h

struct Step {
  int node, gate;  // leave `node` through `gate`
  // Gives steps an order by node, then gate, which both the sorting of a loop and the set of seen
  // loops need.
  bool operator<(const Step& o) const { return node != o.node ? node < o.node : gate < o.gate; }
};

// The loop that starts by leaving `start` and turns right at every crossing, if it closes.
std::vector<Step> RightLoop(const RoadMap& m, Step start) {
  std::vector<Step> loop{start};
  Step at = start;
  for (int i = 0; i < LONGEST_LOOP; ++i) {
    const Road& r = m.roads[m.nodes[at.node].road[at.gate]];
    int next = r.Other(at.node);
    // Adding 3 modulo 4 steps one gate back without going negative: arriving by gate 1 leaves by
    // 0, arriving by 0 leaves by 3. A missing road there ends the search with an empty loop.
    int right = (r.GateAt(next) + 3) % 4;
    if (m.nodes[next].road[right] < 0) return {};
    at = {next, right};
    // Node and gate must both match, as a loop may pass its first crossing again by another gate.
    // A loop of eight steps closes on the last pass; longer ones are given up.
    if (at.node == start.node && at.gate == start.gate) return loop;
    loop.push_back(at);
  }
  return {};
}

// Waypoints of a loop on its right-hand lane, about 10 m apart, with a slower point at each corner.
void LoopWaypoints(const RoadMap& m, const std::vector<Step>& loop, std::vector<Vec2>& points,
                   std::vector<bool>& corner, int& slowest) {
  slowest = 250;
  for (size_t i = 0; i < loop.size(); ++i) {
    const Road& r = m.roads[m.nodes[loop[i].node].road[loop[i].gate]];
    slowest = std::min(slowest, r.limit);
    std::vector<Vec2> line =
        r.a == loop[i].node ? r.centre : std::vector<Vec2>(r.centre.rbegin(), r.centre.rend());
    // The shift comes after the line is put in driving order, since the right-hand side depends on
    // the direction. A quarter of the road's width is the middle of one of two lanes.
    line = Offset(line, m.roadWidth * 0.25);
    double len = PolylineLength(line);
    // A 95 m line is cut into 9 steps and so gets 10 points; the minimum of 2 gives short roads
    // three.
    int n = std::max(2, static_cast<int>(len / 10));
    for (int k = 0; k <= n; ++k) {
      Vec2 p, t;
      PointAt(line, len * k / n, p, t);
      points.push_back(p);
      corner.push_back(false);
    }
    // Round the corner: halfway between this road's end and the next road's start.
    const Step& next = loop[(i + 1) % loop.size()];
    const Road& nr = m.roads[m.nodes[next.node].road[next.gate]];
    std::vector<Vec2> nline =
        nr.a == next.node ? nr.centre : std::vector<Vec2>(nr.centre.rbegin(), nr.centre.rend());
    Vec2 nstart = Offset(nline, m.roadWidth * 0.25).front();
    // points.back() is still the end of this road here. Each point gets one entry in `corner`, so
    // the two vectors stay in step.
    points.push_back((points.back() + nstart) * 0.5);
    corner.push_back(true);
  }
}

}  // namespace

void AddTraffic(const RoadMap& m, SceneFile& scene) {
  Random rnd(m.seed * 7 + 3);
  Obj traffic("Traffic");
  Json managed = Json::array();
  std::set<std::vector<Step>> seen;
  // Loop paths are numbered from 1000 and walker paths from 2000, which keeps them apart for up to
  // 1000 loops.
  int id = 1000, group = 0, carIndex = 0;
  for (size_t n = 0; n < m.nodes.size(); ++n)
    for (int g = 0; g < 4; ++g) {
      if (m.nodes[n].road[g] < 0) continue;
      std::vector<Step> loop = RightLoop(m, {static_cast<int>(n), g});
      if (loop.empty()) continue;
      // A block is found once from each of its crossings, with the same steps in another order.
      // Sorting a copy makes those equal, while `loop` keeps the driving order.
      std::vector<Step> key = loop;
      std::sort(key.begin(), key.end());
      if (!seen.insert(key).second) continue;
      std::vector<Vec2> points;
      std::vector<bool> corner;
      int slowest = 50;
      LoopWaypoints(m, loop, points, corner, slowest);
      Vec2 centre{0};
      for (const Step& s : loop) centre += m.nodes[s.node].pos;
      centre /= static_cast<double>(loop.size());
      const std::string name = "Loop" + std::to_string(group++);
      Obj g2(name);
      g2.Child(WaypointPath("Path", id++, centre, points, corner));
      // One car for every 150 m of loop, at most three, spread round it.
      double length = PolylineLength(points);
      int cars = std::clamp(static_cast<int>(length / 150), 1, 3);
      for (int c = 0; c < cars; ++c) {
        Obj car("Car" + std::to_string(c));
        car.Template(CARS[carIndex++ % 5]);
        // Start points divide the waypoints evenly: 60 points and 3 cars give 0, 20 and 40. The
        // slowest limit on the loop sets the speed, so a limit of 50 gives 50 * 0.21875 * 0.85,
        // rounded to 9.297.
        car.Comp({{"type", "PathFollower"},
                  {"path", "Traffic/" + name + "/Path"},
                  {"startPoint", static_cast<int>(points.size() * c / cars)},
                  {"autoStart", true},
                  {"speed", Round(slowest * TRAFFIC_SPEED * 0.85)},
                  {"rotationSpeed", 4}});
        car.Comp({{"type", "TrafficPaint"}, {"color", palette::CarPaint(rnd.Below(8))}});
        g2.Child(car);
      }
      traffic.Child(g2);
      managed.push_back("Traffic/" + name + "/Path");
    }
  // Walkers cross at every zebra, to and fro.
  int walker = 0;
  for (size_t n = 0; n < m.nodes.size(); ++n)
    for (int g = 0; g < 4; ++g) {
      int r = m.nodes[n].road[g];
      if (r < 0 || !m.roads[r].zebra) continue;
      Vec2 out = m.GateDirection(static_cast<int>(n), g), across = RightOf(out);
      // The path ends 2 m beyond the road's edge on both sides: on an 8 m road it runs from -6 to
      // 6.
      Vec2 mid = m.GatePoint(static_cast<int>(n), g) + out * 2.3, side = across * (m.roadWidth * 0.5 + 2.0);
      const std::string name = "Walkers" + std::to_string(walker);
      Obj wg(name);
      wg.Child(WaypointPath("Path", 2000 + walker, mid, {mid - side, mid + side}, {false, false}));
      Obj w("Walker");
      // Odd and even walkers differ in model and in the end they start from; speeds cycle from 1.0
      // to 1.3.
      w.Template(walker % 2 ? "Pedestrians/walker_b" : "Pedestrians/walker_a");
      w.Comp({{"type", "PathFollower"},
              {"path", "Traffic/" + name + "/Path"},
              {"mode", "LINEAR"},
              {"startPoint", walker % 2},
              {"autoStart", true},
              {"speed", Round(1.0 + 0.1 * (walker % 4))},
              {"rotationSpeed", 6}});
      wg.Child(w);
      traffic.Child(wg);
      managed.push_back("Traffic/" + name + "/Path");
      ++walker;
    }
  // Added last because `managed` must hold every path by then.
  traffic.Comp({{"type", "TrafficManager"}, {"activeRadius", 160}, {"paths", managed}});
  scene.Add(traffic);
}

}  // namespace contentgen
