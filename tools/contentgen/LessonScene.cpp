/*
 * Builds a lesson's scene together with its route data. BuildLesson hands highway lessons to
 * AddHighwayLesson; for other maps it follows the route road by road, samples the right-hand lane
 * into waypoints and remembers the start and finish poses on the way. Those poses then place the
 * start, speed limit, finish and finish mark, and the turns worked out by ParseLessons become
 * crossing records and instruction volumes. Start and finish can be placed only after the road
 * loop has run.
 */
#include "LessonScene.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "Highway.h"
#include "MapScene.h"
#include "Palette.h"
#include "RoadNetwork.h"

namespace contentgen {

namespace {

constexpr double START_DISTANCE = 12.0;  // metres after the first crossing
constexpr double FINISH_AT = 0.6;        // share of the last road

// The road's centre line in the direction from node `from`.
std::vector<Vec2> Directed(const Road& r, int from) {
  if (r.a == from) return r.centre;
  return {r.centre.rbegin(), r.centre.rend()};
}

// An arrow of boxes pointing up (+Y), to be turned for left and right.
Obj Arrow(const std::string& name, double roll, bool active) {
  Obj a(name);
  a.Rot(0, 0, roll).Active(active);
  a.Child(Part("Shaft", "Box", palette::White(), 0, -0.08, -0.04, 0.1, 0.42, 0.02));
  a.Child(Obj("HeadL")
              .Pos(-0.09, 0.12, -0.04)
              .Rot(0, 0, -45)
              .Scale(0.1, 0.3, 0.02)
              .Mesh("Box", palette::White()));
  a.Child(
      Obj("HeadR").Pos(0.09, 0.12, -0.04).Rot(0, 0, 45).Scale(0.1, 0.3, 0.02).Mesh("Box", palette::White()));
  return a;
}

}  // namespace

// Builds the trigger over a crossing, an anchor for each of the four gates and one sign at the
// entry gate. Positions are in the node's own frame, and the node's yaw on the parent turns them
// all together.
Obj InstructionVolume(const RoadMap& m, const RouteTurn& t) {
  const Node& node = m.nodes[t.node];
  const double h = m.HalfCrossing(), w = m.roadWidth;
  const std::string name = "Instruction_" + node.name;
  Obj o(name);
  o.At(node.pos, VOLUME_Y).Yaw(node.yaw).Trigger(w, 3, w);
  // The arrow paths repeat the names of this object, Sprite and the arrows below, so a renamed
  // child must be renamed here too.
  o.Comp({{"type", "Instruction"},
          {"blinkersOnly", t.blinkersOnly},
          {"gate", "GATE" + std::to_string(t.enter)},
          {"direction", DirectionName(t.direction)},
          {"forward", name + "/Sprite/Forward"},
          {"left", name + "/Sprite/Left"},
          {"right", name + "/Sprite/Right"}});
  // Direction from the centre to gates 0 to 3: -Z, -X, +Z, +X. The order has to match the gate
  // numbers behind RouteTurn, where one step up from the entry gate means left.
  static const Vec2 LOCAL[4] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
  Vec2 signPos[4];
  for (int g = 0; g < 4; ++g) {
    // Each anchor stands before its gate, on the right of the traffic entering there.
    Vec2 heading = -LOCAL[g];
    // Gate 0 with h = 4 is entered heading +Z, so its anchor lies at (5.4, -11): 7 m before the
    // crossing's edge and 1.4 m to the right of it.
    signPos[g] = LOCAL[g] * (h + 7.0) + RightOf(heading) * (h + 1.4);
    o.Child(Obj("G" + std::to_string(g)).Pos(signPos[g].x, 0, signPos[g].y).Yaw(YawOf(heading)));
  }
  // The sign stands at the entry gate's anchor (where the authoring step would move it).
  Obj sprite("Sprite");
  Vec2 p = signPos[t.enter];
  sprite.Pos(p.x, 0, p.y).Yaw(YawOf(-LOCAL[t.enter]));
  sprite.Child(Part("Post", "Cylinder", palette::Metal(), 0, 1.1 - VOLUME_Y, 0, 0.08, 2.2, 0.08));
  sprite.Child(Obj("Plate")
                   .Pos(0, 2.45 - VOLUME_Y, 0)
                   .Rot(90, 0, 0)
                   .Scale(0.8, 0.05, 0.8)
                   .Mesh("Cylinder", Rgb(0.1, 0.35, 0.75)));
  // All three arrows are built, as the Instruction component names all three, but only the one for
  // this turn starts active.
  sprite.Child(Arrow("Forward", 0, t.direction == 2).Pos(0, 2.45 - VOLUME_Y, 0));
  sprite.Child(Arrow("Left", 90, t.direction == 1).Pos(0, 2.45 - VOLUME_Y, 0));
  sprite.Child(Arrow("Right", -90, t.direction == 3).Pos(0, 2.45 - VOLUME_Y, 0));
  o.Child(sprite);
  return o;
}

LessonOutput BuildLesson(const RoadMap& m, const Lesson& l) {
  LessonOutput out;
  out.scene.comment = "Lesson " + l.name + " on the " + m.name + " map, generated from its description.";
  out.route = Json::object();
  out.route["lesson"] = l.name;
  out.route["map"] = m.name;
  // The highway has no node route, so this branch must return before the code below reads l.route.
  if (m.style == "highway") {
    AddHighwayLesson(m, l, out.scene, out.route);
    out.route["exam"] = l.exam;
    out.scene.Add(Obj("Level").Comp({{"type", "LevelController"}}));
    return out;
  }
  // A quarter of the width is the middle of the right half: 2 m from the centre line on an 8 m
  // road.
  const double lane = m.roadWidth * 0.25;
  // The route's driving line: the right lane of every road, in order.
  Json wps = Json::array(), crossings = Json::array(), roads = Json::array();
  // `last` lives outside the loop because the next road needs the previous road's end point to
  // bridge the crossing.
  Vec2 startP, startT, finishP, finishT, last;
  for (size_t i = 0; i + 1 < l.route.size(); ++i) {
    const Road& r = m.roads[m.RoadBetween(l.route[i], l.route[i + 1])];
    std::vector<Vec2> line = Offset(Directed(r, l.route[i]), lane);
    double len = PolylineLength(line);
    // Only the first road starts late and only the last one ends early. A route of two nodes has
    // both on one road: with a 100 m lane it runs from 12 to 60 m.
    double from = i == 0 ? START_DISTANCE : 0, to = i + 2 == l.route.size() ? len * FINISH_AT : len;
    Vec2 first, t;
    PointAt(line, from, first, t);
    if (i > 0) {
      // Through the crossing: halfway between leaving the last road and joining this one.
      Vec2 mid = (last + first) * 0.5;
      wps.push_back(Vec(mid.x, 0.05, mid.y));
    }
    // Every 5 m, and the road's last point (or the finish) itself.
    for (double s = from;; s += 5) {
      PointAt(line, std::min(s, to), last, t);
      wps.push_back(Vec(last.x, 0.05, last.y));
      // The min above clamps the final step: 23 m gives 0, 5, 10, 15, 20 and 23. Stopping within 1
      // m of the end avoids two waypoints almost on top of each other, so 20.5 m ends at 20.
      if (s >= to - 1.0) break;
    }
    if (i == 0) PointAt(line, from, startP, startT);
    if (i + 2 == l.route.size()) PointAt(line, to, finishP, finishT);
    roads.push_back(
        {{"from", m.nodes[l.route[i]].name}, {"to", m.nodes[l.route[i + 1]].name}, {"limit", r.limit}});
  }
  // Bends without a side road are listed too, with `instruction` false; they get no volume in the
  // scene below.
  for (const RouteTurn& t : l.turns) {
    const Node& n = m.nodes[t.node];
    const char* control = n.control == Node::Control::SIGNAL ? "signal"
                          : n.control == Node::Control::STOP ? "stop"
                                                             : "plain";
    crossings.push_back({{"node", n.name},
                         {"position", Vec(n.pos.x, 0, n.pos.y)},
                         {"enter", t.enter},
                         {"exit", t.exit},
                         {"direction", DirectionName(t.direction)},
                         {"instruction", t.judged},
                         {"blinkersOnly", t.blinkersOnly},
                         {"control", control}});
  }
  out.route["exam"] = l.exam;
  out.route["traffic"] = l.traffic;
  out.route["roads"] = roads;
  out.route["crossings"] = crossings;
  out.route["waypoints"] = wps;

  const Road& first = m.roads[m.RoadBetween(l.route[0], l.route[1])];
  out.scene.Add(Obj("Start").At(startP, 0.05).Yaw(YawOf(startT)));
  out.scene.Add(Obj("StartLimit")
                    .At(startP, VOLUME_Y)
                    .Yaw(YawOf(startT))
                    .Trigger(m.roadWidth, 3, 6)
                    .Comp({{"type", "SpeedLimit"}, {"speedLimit", first.limit}}));
  for (const RouteTurn& t : l.turns)
    if (t.judged) out.scene.Add(InstructionVolume(m, t));
  Obj finish("Finish");
  // finishP is the middle of the lane, so this width covers the lane and half a metre on each
  // side. The 12 m depth matches the painted mark below.
  finish.At(finishP, VOLUME_Y)
      .Yaw(YawOf(finishT))
      .Trigger(m.roadWidth * 0.5 + 1.0, 3, 12)
      .Comp({{"type", "LevelFinish"}});
  out.scene.Add(finish);
  Obj mark("FinishMark");
  // Raised 1.5 cm so that the mark shows above the road surface.
  mark.At(finishP, ROAD_Y + 0.015).Yaw(YawOf(finishT));
  mark.Child(Obj("Box")
                 .Scale(m.roadWidth * 0.5 - 0.4, 1, 12)
                 .Comp({{"type", "MeshRenderer"},
                        {"mesh", "Plane"},
                        {"color", Rgb(0.3, 0.85, 0.35)},
                        {"texture", "checker"},
                        {"textureScale", Json::array({2, 6})}}));
  // The road's edge is a quarter of its width from the lane's middle, so the flag stands 0.8 m
  // outside it.
  mark.Child(Part("Flag", "Box", Rgb(0.2, 0.8, 0.3), m.roadWidth * 0.25 + 0.8, 1.5, 0, 0.12, 3, 0.12));
  out.scene.Add(mark);
  out.scene.Add(Obj("Level").Comp({{"type", "LevelController"}}));
  return out;
}

}  // namespace contentgen
