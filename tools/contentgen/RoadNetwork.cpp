#include "RoadNetwork.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "Palette.h"

namespace contentgen {

namespace {

constexpr double STOP_CENTRE_GAP = 0.6;  // m between a stop volume and the centre line
constexpr double UNDER_OVERLAP = 0.1;    // metres

bool Town(const RoadMap& m) {
  return m.style == "town" || m.style == "suburb";
}

Json PointsJson(const std::vector<Vec2>& pts, double y) {
  Json a = Json::array();
  for (Vec2 p : pts) a.push_back(Vec(p.x, y, p.y));
  return a;
}

// The points a strip is drawn through: a straight road by its two ends alone. The strip is cut at
// every point, and a strip of one-metre slivers costs a software rasteriser many times what one
// long quad does, most of all near the horizon, where each sliver spans the picture.
std::vector<Vec2> DrawnLine(const std::vector<Vec2>& pts) {
  if (pts.size() <= 2) return pts;
  Vec2 a = pts.front(), along = pts.back() - a;
  double length = glm::length(along);
  if (length <= 0) return pts;
  along /= length;
  for (Vec2 p : pts) {
    Vec2 d = p - a;
    if (std::abs(d.x * along.y - d.y * along.x) > 0.01) return pts;
  }
  return {pts.front(), pts.back()};
}

Json Strip(const std::vector<Vec2>& pts, double y, double width, Json surface, bool centre, bool dashed,
           bool edges, int lanes = 0) {
  Json c{{"type", "RoadRenderer"},       {"points", PointsJson(DrawnLine(pts), y)},
         {"width", Round(width)},        {"centerLine", centre},
         {"centerDashed", dashed},       {"edgeLines", edges},
         {"surface", std::move(surface)}};
  if (lanes > 2) c["lanes"] = lanes;
  return c;
}

// A strip beside and under a strip `covered` metres wide that lies on top of it: only its bands
// either side are built (with a hand's breadth under the upper one, so no crack shows).
Json UnderStrip(const std::vector<Vec2>& pts, double y, double width, Json surface, double covered) {
  Json c = Strip(pts, y, width, std::move(surface), false, false, false);
  c["openWidth"] = Round(covered - UNDER_OVERLAP * 2);
  return c;
}

Obj RoadObject(const RoadMap& m, const Road& r) {
  const std::string name = "Road_" + m.nodes[r.a].name + "_" + m.nodes[r.b].name;
  Obj o(name);
  // Fast country roads get a solid centre line, town streets a dashed one.
  bool dashed = r.limit <= 70;
  o.Comp(Strip(r.centre, ROAD_Y, m.roadWidth, palette::Asphalt(), true, dashed, !Town(m)));
  if (Town(m)) {
    o.Child(Obj("Kerb").Comp(UnderStrip(r.centre, 0.035, m.roadWidth + 0.5, palette::Kerb(), m.roadWidth)));
    o.Child(Obj("Pavement")
                .Comp(UnderStrip(r.centre, 0.02, m.roadWidth + 7, palette::Paving(), m.roadWidth + 0.5)));
  } else {
    o.Child(
        Obj("Verge").Comp(UnderStrip(r.centre, 0.02, m.roadWidth + 2.5, Rgb(0.45, 0.42, 0.34), m.roadWidth)));
  }
  return o;
}

// A node's four gates in gate order, with a barrier across each closed one.
Obj CrossingObject(const RoadMap& m, int n) {
  const Node& node = m.nodes[n];
  const double h = m.HalfCrossing(), w = m.roadWidth;
  Obj o("Crossing_" + node.name);
  o.At(node.pos).Yaw(node.yaw);
  o.Child(Part("Surface", "Plane", palette::Asphalt(), 0, ROAD_Y, 0, w, 1, w));
  if (Town(m)) o.Child(Part("Paving", "Plane", palette::Paving(), 0, 0.02, 0, w + 7, 1, w + 7));
  static const Vec2 LOCAL[4] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
  for (int g = 0; g < 4; ++g) {
    Obj gate("Gate" + std::to_string(g));
    gate.Pos(LOCAL[g].x * h, 0, LOCAL[g].y * h).Yaw(YawOf(LOCAL[g]));
    if (node.road[g] < 0) {
      // Closed: a kerb and a rail across the mouth, in the gate's own axes (x across).
      gate.Child(Part("Kerb", "Box", palette::Kerb(), 0, 0.1, 0.3, w, 0.2, 0.6));
      Obj rail("Barrier");
      rail.Pos(0, 0.55, 1.2).Scale(w, 0.35, 0.15).Mesh("Box", Rgb(0.85, 0.85, 0.85)).Tag("obstacle");
      rail.Solid(1, 1, 1);
      gate.Child(rail);
      for (int s = -1; s <= 1; s += 2)
        gate.Child(Part(s < 0 ? "PostL" : "PostR", "Box", palette::Signal(), s * (h - 0.3), 0.45, 1.2, 0.2,
                        0.9, 0.2));
    }
    o.Child(gate);
  }
  return o;
}

Obj Lamp(int k, Vec2 local, double yaw) {
  Obj lamp("Lamp" + std::to_string(k));
  lamp.Pos(local.x, 2.2, local.y).Yaw(yaw);
  lamp.Comp({{"type", "Semaphore"},
             {"yellow", Rgb(1, 0.72, 0)},
             {"red", Rgb(0.95, 0.05, 0.05)},
             {"black", Rgb(0.08, 0.08, 0.08)}});
  lamp.Child(Part("Housing", "Box", palette::DarkMetal(), 0, 0, 0, 0.36, 1.1, 0.3));
  const char* bulbs[3] = {"red", "yellow", "green"};
  for (int b = 0; b < 3; ++b) {
    Obj bulb(bulbs[b]);
    bulb.Pos(0, 0.34 - 0.34 * b, -0.17);
    bulb.Comp({{"type", "SpriteRenderer"},
               {"color", Rgb(0.08, 0.08, 0.08)},
               {"texture", "circle"},
               {"size", Json::array({0.26, 0.26})},
               {"billboard", false}});
    lamp.Child(bulb);
  }
  return lamp;
}

// The signalled crossing's volume with its four lamps, lamp k standing at gate k on the right of the
// traffic that enters there.
Obj SignalObject(const RoadMap& m, int n) {
  const Node& node = m.nodes[n];
  const double h = m.HalfCrossing(), w = m.roadWidth;
  const std::string name = "Signal_" + node.name;
  Obj o(name);
  o.At(node.pos, VOLUME_Y).Yaw(node.yaw).Trigger(w, 3, w);
  Json lamps = Json::array();
  static const Vec2 LOCAL[4] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
  for (int k = 0; k < 4; ++k) {
    Vec2 heading = -LOCAL[k];
    Vec2 corner = LOCAL[k] * (h + 1.0) + RightOf(heading) * (h + 1.0);
    // The head hangs over the lane on an arm from the corner post.
    Vec2 head = LOCAL[k] * (h + 1.0) + RightOf(heading) * (h * 0.5);
    o.Child(Lamp(k, head, YawOf(heading)));
    Obj pole("Pole" + std::to_string(k));
    pole.Pos(corner.x, 0, corner.y).Yaw(YawOf(heading));
    pole.Child(Part("Post", "Cylinder", palette::DarkMetal(), 0, 1.2 - VOLUME_Y + 1.5, 0, 0.16, 5.4, 0.16));
    pole.Child(Part("Arm", "Box", palette::DarkMetal(), -(h * 0.5 + 0.5) * 0.5, 4.75 - VOLUME_Y, 0,
                    h * 0.5 + 0.5, 0.1, 0.1));
    pole.Child(Part("Low", "Box", palette::DarkMetal(), 0, 1.3 - VOLUME_Y, 0, 0.3, 0.8, 0.25));
    o.Child(pole);
    lamps.push_back("Signals/" + name + "/Lamp" + std::to_string(k));
  }
  o.Comp({{"type", "SemaphoreController"}, {"semaphores", lamps}});
  return o;
}

Obj StopLine(const RoadMap& m, int n, int gate, double setback) {
  Vec2 out = m.GateDirection(n, gate), heading = -out;
  Vec2 p = m.GatePoint(n, gate) + out * setback + RightOf(heading) * (m.roadWidth * 0.25);
  Obj line("StopLine" + std::to_string(gate));
  line.At(p, ROAD_Y + 0.012).Yaw(YawOf(heading)).Scale(m.roadWidth * 0.5 - 0.2, 0.02, 0.45);
  line.Mesh("Box", palette::Marking());
  return line;
}

Obj Zebra(const RoadMap& m, int n, int gate) {
  Vec2 out = m.GateDirection(n, gate);
  Obj z("Zebra" + std::to_string(gate));
  z.At(m.GatePoint(n, gate) + out * 2.3, ROAD_Y + 0.012).Yaw(YawOf(out));
  int stripes = static_cast<int>(m.roadWidth / 1.0);
  for (int i = 0; i < stripes; ++i) {
    double x = -m.roadWidth * 0.5 + 0.5 + i * (m.roadWidth - 1.0) / std::max(stripes - 1, 1);
    z.Child(Part("Stripe" + std::to_string(i), "Box", palette::Marking(), x, 0, 0, 0.5, 0.02, 3.0));
  }
  return z;
}

}  // namespace

double StopLineSetback(const Road& road) {
  return road.zebra ? 4.4 : 0.6;
}

Obj Sign(const std::string& name, Vec2 pos, double yaw, const std::string& text, Json plate, Json ink) {
  Obj s(name);
  s.At(pos).Yaw(yaw);
  s.Child(Part("Post", "Cylinder", palette::Metal(), 0, 1.2, 0, 0.08, 2.4, 0.08));
  bool wide = text.size() > 3;
  s.Child(Part("Back", "Box", std::move(plate), 0, 2.55, 0, wide ? 1.0 : 0.8, wide ? 0.5 : 0.8, 0.05));
  Obj label("Text");
  label.Pos(0, 2.55, -0.035);
  label.Comp({{"type", "TextMesh"},
              {"text", text},
              {"color", std::move(ink)},
              {"characterSize", wide ? 0.2 : 0.34}});
  s.Child(label);
  return s;
}

void AddRoadNetwork(const RoadMap& m, SceneFile& scene) {
  Obj roads("Roads"), crossings("Crossings"), signals("Signals"), stops("Stops"), limits("Limits"),
      signs("Signs");
  for (const Road& r : m.roads) roads.Child(RoadObject(m, r));
  for (size_t i = 0; i < m.nodes.size(); ++i) {
    int n = static_cast<int>(i);
    const Node& node = m.nodes[n];
    if (node.Degree() <= 1) {
      // A dead end: the road stops at a kerb.
      continue;
    }
    Obj crossing = CrossingObject(m, n);
    Obj marks("Marks_" + node.name);
    for (int g = 0; g < 4; ++g) {
      if (node.road[g] < 0) continue;
      const Road& r = m.roads[node.road[g]];
      if (r.zebra) marks.Child(Zebra(m, n, g));
      if (node.control != Node::Control::PLAIN) marks.Child(StopLine(m, n, g, StopLineSetback(r)));
      Vec2 out = m.GateDirection(n, g), heading = -out;
      Vec2 side = RightOf(heading);
      double setback = StopLineSetback(r);
      if (node.control == Node::Control::STOP) {
        Obj stop("Stop_" + node.name + "_" + std::to_string(g));
        // +Z of the volume points at the traffic that owes the stop. It covers the approach lane
        // from the kerb but keeps clear of the centre line, so that a car leaving the crossing by
        // the other lane (a turn swung a little wide) does not clip it from the side.
        const double width = m.roadWidth * 0.5 - STOP_CENTRE_GAP;
        stop.At(m.GatePoint(n, g) + out * (setback + 2.6) + side * (m.roadWidth * 0.5 - width * 0.5),
                VOLUME_Y)
            .Yaw(YawOf(out));
        stop.Trigger(width, 3, 5).Comp({{"type", "StopController"}});
        stops.Child(stop);
        signs.Child(Sign(
            "StopSign_" + node.name + "_" + std::to_string(g),
            m.GatePoint(n, g) + out * (setback + 0.8) + side * (m.roadWidth * 0.5 + (Town(m) ? 1.4 : 1.0)),
            YawOf(heading), "STOP", palette::Signal(), palette::White()));
      }
    }
    crossings.Child(crossing);
    crossings.Child(marks);
    if (node.control == Node::Control::SIGNAL) signals.Child(SignalObject(m, n));
  }
  // Each road sets its limit just past both of its ends, for traffic in either direction.
  for (const Road& r : m.roads) {
    for (int end = 0; end < 2; ++end) {
      double s = end == 0 ? 4.0 : r.length - 4.0;
      Vec2 p, t;
      PointAt(r.centre, s, p, t);
      Vec2 heading = end == 0 ? t : -t;
      const std::string id = m.nodes[r.a].name + "_" + m.nodes[r.b].name + "_" + std::to_string(end);
      Obj lim("Limit_" + id);
      lim.At(p, VOLUME_Y).Yaw(YawOf(heading)).Trigger(m.roadWidth, 3, 2);
      lim.Comp({{"type", "SpeedLimit"}, {"speedLimit", r.limit}});
      limits.Child(lim);
      signs.Child(Sign("LimitSign_" + id, p + RightOf(heading) * (m.roadWidth * 0.5 + (Town(m) ? 1.4 : 1.0)),
                       YawOf(heading), std::to_string(r.limit), palette::White(), palette::Black()));
    }
  }
  for (Obj* o : {&roads, &crossings, &signals, &stops, &limits, &signs}) scene.Add(*o);
}

}  // namespace contentgen
