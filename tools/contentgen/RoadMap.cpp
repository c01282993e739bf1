/*
 * Turns the text of a map description into a RoadMap and supplies the geometry that the scene
 * builders measure with. ParseRoadMap applies the statements in the order they are written, and
 * AddRoad builds a road at once from the nodes and road width known by then, so road-width belongs
 * before the first road. Roads and node gates refer to each other by index, so neither list may be
 * reordered afterwards. In a Vec2, y holds the world's z.
 */
#include "RoadMap.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace contentgen {

namespace {

constexpr double DEG = 3.14159265358979323846 / 180.0;
// A road must leave a crossing within this angle of a gate's direction.
constexpr double GATE_TOLERANCE = 30.0;

Node::Control ParseControl(const Statement& s, const std::string& word) {
  if (word == "plain") return Node::Control::PLAIN;
  if (word == "signal") return Node::Control::SIGNAL;
  if (word == "stop") return Node::Control::STOP;
  s.Fail("a node is plain, signal or stop, not \"" + word + "\"");
}

Place ParsePlace(const Statement& s, size_t first) {
  Place p;
  p.name = s.Word(first, "a name");
  p.pos = {s.Number(first + 1, "x"), s.Number(first + 2, "z")};
  p.yaw = s.NumberOption("yaw", 0);
  p.line = s.line;
  return p;
}

// The gate of `node` whose direction lies nearest `towards`.
int NearestGate(const RoadMap& m, const Statement& s, int node, Vec2 towards) {
  Vec2 d = towards - m.nodes[node].pos;
  // Normalising a zero vector would divide by zero, so a target on the node itself is refused
  // first.
  if (glm::length(d) < 1e-6) s.Fail("a road bend lies on node " + m.nodes[node].name);
  d = glm::normalize(d);
  int best = 0;
  double bestDot = -2;
  for (int g = 0; g < 4; ++g) {
    double dot = glm::dot(d, m.GateDirection(node, g));
    if (dot > bestDot) bestDot = dot, best = g;
  }
  // Gates are 90 degrees apart, so the nearest is at most 45 degrees off. A road 20 degrees off
  // has a dot product of about 0.94 and passes the limit of cos 30, about 0.87; one midway between
  // two gates reaches only 0.71 and fails.
  if (bestDot < std::cos(GATE_TOLERANCE * DEG))
    s.Fail("the road leaves " + m.nodes[node].name +
           " between two gates; turn the node (yaw=) or add a bend");
  return best;
}

void AddRoad(RoadMap& m, const Statement& s) {
  s.OnlyOptions({"limit", "via", "zebra"});
  Road r;
  r.line = s.line;
  const std::string& from = s.Word(1, "the node it starts at");
  const std::string& to = s.Word(2, "the node it ends at");
  r.a = m.FindNode(from);
  r.b = m.FindNode(to);
  if (r.a < 0) s.Fail("no node named " + from);
  if (r.b < 0) s.Fail("no node named " + to);
  if (r.a == r.b) s.Fail("a road joins two different nodes");
  if (m.RoadBetween(r.a, r.b) >= 0) s.Fail("a road already joins " + from + " and " + to);
  r.limit = s.IntegerOption("limit", 50);
  if (r.limit < 10 || r.limit > 250) s.Fail("limit must lie between 10 and 250 km/h");
  r.zebra = s.IntegerOption("zebra", 0) != 0;
  if (s.Has("via")) {
    std::string list = s.options.at("via");
    size_t start = 0;
    // Each turn takes one x,z pair: "1,2;3,4" gives 1,2 with end = 3, then 3,4 up to the end of
    // the text. The <= lets a trailing ';' yield an empty pair, which has no comma and fails
    // instead of being ignored.
    while (start <= list.size()) {
      size_t end = list.find(';', start);
      std::string pair = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
      size_t comma = pair.find(',');
      if (comma == std::string::npos) s.Fail("via takes x,z points separated by ';'");
      r.via.push_back(
          {ParseNumber(s, pair.substr(0, comma), "via x"), ParseNumber(s, pair.substr(comma + 1), "via z")});
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  // Each end aims at its nearest bend, or at the other node when there are none, since that is
  // where the road first heads.
  Vec2 firstTowards = r.via.empty() ? m.nodes[r.b].pos : r.via.front();
  Vec2 lastTowards = r.via.empty() ? m.nodes[r.a].pos : r.via.back();
  r.gateA = NearestGate(m, s, r.a, firstTowards);
  r.gateB = NearestGate(m, s, r.b, lastTowards);
  // The index the road will get when it is pushed at the end; the gates store it now, so nothing
  // may be added to roads in between.
  int index = static_cast<int>(m.roads.size());
  for (auto [node, gate] : {std::pair{r.a, r.gateA}, std::pair{r.b, r.gateB}}) {
    int used = m.nodes[node].road[gate];
    if (used >= 0)
      s.Fail("the road leaves " + m.nodes[node].name + " through gate " + std::to_string(gate) +
             ", which the road of line " + std::to_string(m.roads[used].line) + " already uses");
    m.nodes[node].road[gate] = index;
  }
  // The road leaves each crossing straight along its gate, then bends through its via points.
  const double h = m.HalfCrossing();
  Vec2 pa = m.GatePoint(r.a, r.gateA), pb = m.GatePoint(r.b, r.gateB);
  Vec2 da = m.GateDirection(r.a, r.gateA), db = m.GateDirection(r.b, r.gateB);
  // With a 9 m wide road h is 4.5: the curve starts 4.5 m from the node's centre and its second
  // control point lies 9 m out, so it leaves along the gate.
  std::vector<Vec2> controls{pa, pa + da * h};
  controls.insert(controls.end(), r.via.begin(), r.via.end());
  controls.push_back(pb + db * h);
  controls.push_back(pb);
  r.centre = SampleCurve(controls, 2.0);
  r.length = PolylineLength(r.centre);
  // The two leads take h each, so 4h leaves about as much again between them: 18 m in all for a 9
  // m wide road.
  if (r.length < 4 * h) s.Fail("the road from " + from + " to " + to + " is too short between its crossings");
  m.roads.push_back(std::move(r));
}

}  // namespace

int Node::Degree() const {
  return static_cast<int>(std::count_if(road.begin(), road.end(), [](int r) { return r >= 0; }));
}

int RoadMap::FindNode(const std::string& n) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == n) return static_cast<int>(i);
  return -1;
}

int RoadMap::RoadBetween(int a, int b) const {
  for (size_t i = 0; i < roads.size(); ++i)
    if ((roads[i].a == a && roads[i].b == b) || (roads[i].a == b && roads[i].b == a))
      return static_cast<int>(i);
  return -1;
}

Vec2 RoadMap::GateDirection(int node, int gate) const {
  // CrossingObject and SignalObject repeat this table, so a change of gate order has to be made
  // there too. At a yaw of 90 degrees gate 2, (0, 1), turns into (1, 0), which is +X.
  static const Vec2 LOCAL[4] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
  double y = nodes[node].yaw * DEG;
  Vec2 l = LOCAL[gate];
  return {l.x * std::cos(y) + l.y * std::sin(y), -l.x * std::sin(y) + l.y * std::cos(y)};
}

Vec2 RoadMap::GatePoint(int node, int gate) const {
  return nodes[node].pos + GateDirection(node, gate) * HalfCrossing();
}

RoadMap ParseRoadMap(const std::string& text, const std::string& file) {
  RoadMap m;
  m.file = file;
  for (const Statement& s : ParseStatements(text, file)) {
    const std::string& k = s.words.front();
    if (k == "map") {
      m.name = s.Word(1, "the map scene's name");
    } else if (k == "style") {
      m.style = s.Word(1, "town, country, highway or suburb");
      if (m.style != "town" && m.style != "country" && m.style != "highway" && m.style != "suburb")
        s.Fail("style is town, country, highway or suburb, not \"" + m.style + "\"");
    } else if (k == "prefix") {
      m.prefix = s.Word(1, "the lesson prefix, or - for none");
      if (m.prefix == "-") m.prefix.clear();
    } else if (k == "lessons") {
      m.lessons = s.Integer(1, "the number of lessons");
      if (m.lessons < 1 || m.lessons > 99) s.Fail("a map has 1 to 99 lessons");
    } else if (k == "seed") {
      m.seed = static_cast<unsigned>(s.Integer(1, "the scenery seed"));
    } else if (k == "road-width") {
      m.roadWidth = s.Number(1, "the road width in metres");
      if (m.roadWidth < 5 || m.roadWidth > 30) s.Fail("a road is 5 to 30 m wide");
    } else if (k == "parked") {
      m.parkedCars = s.Integer(1, "the number of parked cars");
    } else if (k == "node") {
      s.OnlyOptions({"yaw"});
      Node n;
      n.name = s.Word(1, "a name");
      if (m.FindNode(n.name) >= 0) s.Fail("a node named " + n.name + " already exists");
      if (!m.roads.empty()) s.Fail("nodes come before the roads");
      n.pos = {s.Number(2, "x"), s.Number(3, "z")};
      n.control = s.words.size() > 4 ? ParseControl(s, s.words[4]) : Node::Control::PLAIN;
      n.yaw = s.NumberOption("yaw", 0);
      n.line = s.line;
      m.nodes.push_back(n);
    } else if (k == "road") {
      AddRoad(m, s);
    } else if (k == "station") {
      m.stations.push_back(ParsePlace(s, 1));
    } else if (k == "coin") {
      m.coins.push_back(ParsePlace(s, 1));
    } else if (k == "poi") {
      m.pois.push_back(ParsePlace(s, 1));
    } else if (k == "village") {
      m.villages.push_back(ParsePlace(s, 1));
    } else if (k == "ramp") {
      // A ramp is placed by its distance along the loop.
      Place p;
      p.name = s.Word(1, "a name");
      // pos.x carries the distance and pos.y stays 0, so a ramp's pos is not a world position like
      // that of the other places.
      p.pos = {s.Number(2, "the distance along the loop"), 0};
      p.line = s.line;
      m.ramps.push_back(p);
    } else if (k == "loop") {
      s.OnlyOptions({"straight", "radius", "lanes", "limit"});
      m.loop.straight = s.NumberOption("straight", 1200);
      m.loop.radius = s.NumberOption("radius", 250);
      m.loop.lanes = s.IntegerOption("lanes", 3);
      m.loop.limit = s.IntegerOption("limit", 100);
      if (m.loop.straight < 100 || m.loop.radius < 50)
        s.Fail("the loop needs straights of 100 m and bends of 50 m");
    } else {
      s.Fail("unknown statement \"" + k + "\"");
    }
  }
  auto where = [&](const std::string& what) { return DescriptionError(file + ":1: " + what); };
  if (m.name.empty()) throw where("the description names no map (map NAME)");
  if (m.style.empty()) throw where("the description gives no style");
  if (m.lessons == 0) throw where("the description gives no lesson count");
  // straight stays 0 until a loop statement is accepted, and that needs at least 100, so 0 means
  // there was none.
  if (m.style == "highway" && m.loop.straight == 0) throw where("a highway map needs its loop");
  if (m.coins.size() != 5 && !m.coins.empty()) throw where("a map hides exactly five coins");
  return m;
}

double YawOf(Vec2 d) {
  return std::atan2(d.x, d.y) / DEG;
}

Vec2 RightOf(Vec2 d) {
  return {d.y, -d.x};
}

// Needs at least two controls and a positive step, as the mirrored ends use c[1] and c[n - 2].
std::vector<Vec2> SampleCurve(const std::vector<Vec2>& c, double step) {
  // Centripetal Catmull-Rom through every control point: it neither overshoots nor loops where a
  // short straight lead meets a long stretch. The ends are extended by mirroring.
  std::vector<Vec2> out{c.front()};
  auto control = [&](long i) {
    long n = static_cast<long>(c.size());
    if (i < 0) return 2.0 * c[0] - c[1];
    if (i >= n) return 2.0 * c[n - 1] - c[n - 2];
    return c[i];
  };
  // Centripetal knots are spaced by the square root of the distance, 16 m giving 4; the floor
  // keeps them apart when two controls coincide, since lerp divides by their difference.
  auto knot = [](Vec2 a, Vec2 b) { return std::max(std::sqrt(glm::length(b - a)), 1e-6); };
  auto lerp = [](Vec2 a, Vec2 b, double ta, double tb, double t) {
    return (a * (tb - t) + b * (t - ta)) / (tb - ta);
  };
  for (size_t i = 0; i + 1 < c.size(); ++i) {
    long k = static_cast<long>(i);
    Vec2 p0 = control(k - 1), p1 = control(k), p2 = control(k + 1), p3 = control(k + 2);
    double t0 = 0, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
    // A 9 m chord at step 2 gives n = 5. Starting j at 1 leaves out p1, which the previous span,
    // or the initial c.front(), has already added.
    int n = std::max(1, static_cast<int>(std::ceil(glm::length(p2 - p1) / step)));
    for (int j = 1; j <= n; ++j) {
      double t = t1 + (t2 - t1) * j / n;
      Vec2 a1 = lerp(p0, p1, t0, t1, t), a2 = lerp(p1, p2, t1, t2, t), a3 = lerp(p2, p3, t2, t3, t);
      Vec2 b1 = lerp(a1, a2, t0, t2, t), b2 = lerp(a2, a3, t1, t3, t);
      out.push_back(lerp(b1, b2, t1, t2, t));
    }
  }
  return out;
}

double PolylineLength(const std::vector<Vec2>& p) {
  double len = 0;
  for (size_t i = 1; i < p.size(); ++i) len += glm::length(p[i] - p[i - 1]);
  return len;
}

// s is used up segment by segment: on points 2 m apart, s = 3 passes the first segment with 1 left
// and lands halfway along the second.
void PointAt(const std::vector<Vec2>& p, double s, Vec2& point, Vec2& tangent) {
  for (size_t i = 1; i < p.size(); ++i) {
    double seg = glm::length(p[i] - p[i - 1]);
    if (seg <= 0) continue;
    if (s <= seg || i + 1 == p.size()) {
      double t = std::clamp(s / seg, 0.0, 1.0);
      point = p[i - 1] + (p[i] - p[i - 1]) * t;
      tangent = (p[i] - p[i - 1]) / seg;
      return;
    }
    s -= seg;
  }
  // A line with no segment of any length has no direction, so the first point and +Z serve; the
  // list must not be empty.
  point = p.front();
  tangent = {0, 1};
}

}  // namespace contentgen
