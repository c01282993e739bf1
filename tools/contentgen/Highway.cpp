/*
 * Builds the highway's scene and the objects of one lesson on it. Places along the road come from
 * LoopPointAt, which turns a distance along the median into a point and a heading; callers then
 * shift sideways with RightOf, by a positive offset for the player's carriageway and a negative
 * one for the oncoming side. AddHighwayLesson lays the start, checkpoints, finish and reference
 * path, then passes its waypoint count to AddHighwayTraffic so that the lanes match that path.
 * Controllers refer to other objects by name, so the strings here have to agree with the objects'
 * names.
 */
#include "Highway.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "MapScene.h"
#include "Palette.h"
#include "Random.h"
#include "RoadNetwork.h"
#include "Scenery.h"

namespace contentgen {

namespace {

constexpr double PI = 3.14159265358979323846;
// Metres between the inner edges of the two carriageways. CarriagewayOffset takes half of it, so a
// change here also moves the lanes, ramps, signs and lesson objects.
constexpr double MEDIAN = 3.0;
constexpr double CHUNK = 200.0;  // metres of road per drawn piece

// Samples the loop with both ends included, in equal steps no longer than `step`: 200 m at step 4
// gives 50 steps and 51 points. Neighbouring pieces share their end point, so they join without a
// gap, and a piece that ends at the loop's full length lands on the start because LoopPointAt
// wraps.
std::vector<Vec2> LoopStretch(const Loop& loop, double from, double to, double offset, double step) {
  std::vector<Vec2> pts;
  // At least one step, so that the division by n below also holds for a stretch of no length.
  int n = std::max(1, static_cast<int>(std::ceil((to - from) / step)));
  for (int i = 0; i <= n; ++i) {
    Vec2 p, h;
    LoopPointAt(loop, from + (to - from) * i / n, p, h);
    pts.push_back(p + RightOf(h) * offset);
  }
  return pts;
}

Json Points(const std::vector<Vec2>& pts, double y) {
  Json a = Json::array();
  for (Vec2 p : pts) a.push_back(Vec(p.x, y, p.y));
  return a;
}

Obj Marker(const std::string& name, const std::string& type, Vec2 p, double yaw, double width, double depth) {
  Obj o(name);
  o.At(p, VOLUME_Y).Yaw(yaw).Trigger(width, 3, depth);
  o.Comp({{"type", "HighwayGameMarker"}, {"markerType", type}});  // GAME_START, GAME_OVER or WRONG_DIRECTION
  return o;
}

// The highway flow and its traffic for one lesson: three lanes of the player's carriageway with
// the reference path's waypoint count at the same places (lane 0 the right one), a pool of the
// lesson's traffic cars parked far off the loop, and the controller object that drives them.
void AddHighwayTraffic(const RoadMap& m, const Lesson& lesson, int n, SceneFile& scene) {
  const Loop& l = m.loop;
  const double len = LoopLength(l), off = CarriagewayOffset(l);
  Obj lanes("HighwayLanes");
  Json lanePaths = Json::array();
  for (int lane = 0; lane < 3; ++lane) {
    Obj path("Lane" + std::to_string(lane));
    path.Comp({{"type", "PathController"}, {"id", 200 + lane}});
    for (int i = 0; i < n; ++i) {
      Vec2 p, h;
      LoopPointAt(l, len * i / n, p, h);
      // With three lanes `off` is 7.125, so lanes 0, 1 and 2 run 10.875, 7.125 and 3.375 m from
      // the median's centre.
      path.Child(Obj("WP" + std::to_string(i)).At(p + RightOf(h) * (off + (1 - lane) * LANE_WIDTH), 0.05));
    }
    lanes.Child(path);
    lanePaths.push_back("HighwayLanes/Lane" + std::to_string(lane));
  }
  scene.Add(lanes);
  static const char* const CARS[] = {"Traffic/sedan", "Traffic/hatchback", "Traffic/van", "Traffic/bus"};
  // The seed mixes in the lesson's line, so lessons of one map differ in paint, and moving a
  // lesson within its file can repaint its cars.
  Random rnd(static_cast<uint32_t>(m.seed * 31 + lesson.line));
  Obj pool("HighwayTraffic");
  const double parkX = -l.radius - 500;
  for (int i = 0; i < lesson.traffic; ++i) {
    Obj car("Car" + std::to_string(i));
    // Every seventh car is a bus (i = 6, 13), the others follow i % 3: sedan, hatchback, van. The
    // row runs away from the loop: with radius 300 car 0 stands at x = -800 and car 2 at x = -816.
    car.Template(CARS[i % 7 == 6 ? 3 : i % 3]).Pos(parkX - 8.0 * i, 0, 0);  // side by side, sensors clear
    car.Comp(
        {{"type", "PathFollower"}, {"path", "HighwayLanes/Lane0"}, {"speed", 21.875}, {"rotationSpeed", 4}});
    car.Comp({{"type", "HighwayTrafficVehicleInfo"}});
    car.Comp({{"type", "TrafficPaint"},
              {"color", Rgb(rnd.Range(0.1, 0.9), rnd.Range(0.1, 0.9), rnd.Range(0.1, 0.9))}});
    pool.Child(car);
  }
  scene.Add(pool);
  // HighwayPath and WrongDirectionBlock are not made here: AddHighwayLesson adds them before it
  // calls this function. Rename them in both places.
  scene.Add(Obj("HighwayFlow")
                .Comp({{"type", "HighwayGameController"},
                       {"path", "HighwayPath"},
                       {"wrongDirectionBlock", "WrongDirectionBlock"}})
                .Comp({{"type", "HighwayTrafficController"},
                       {"vehiclesHolder", "HighwayTraffic"},
                       {"paths", lanePaths},
                       {"seed", m.seed * 100 + lesson.line}}));
}

}  // namespace

// Two straights and two half circles: straight 1000 and radius 200 give 2000 + 1256.6 = 3256.6 m.
// ParseLessons works out the same formula for its limits, so the two must change together.
double LoopLength(const Loop& l) {
  return 2 * l.straight + 2 * PI * l.radius;
}

double CarriagewayOffset(const Loop& l) {
  return MEDIAN * 0.5 + l.lanes * LANE_WIDTH * 0.5;
}

// Walks the four sections in driving order and takes each one's length off s until the rest falls
// inside a section. With straight 1000 and radius 200, s = 1100 leaves 100 m of the north bend, an
// angle of 0.5 rad. The heading has length 1 on all four, so callers can scale RightOf(h) in
// metres.
void LoopPointAt(const Loop& l, double s, Vec2& p, Vec2& h) {
  double len = LoopLength(l);
  s = std::fmod(s, len);
  // fmod keeps the sign of s. The block 80 m behind a lesson that starts at 0 asks for -80 and
  // gets len - 80.
  if (s < 0) s += len;
  double half = l.straight * 0.5, arc = PI * l.radius;
  if (s < l.straight) {  // east straight, heading +Z
    p = {l.radius, -half + s};
    h = {0, 1};
    return;
  }
  s -= l.straight;
  if (s < arc) {  // north bend, turning left
    double a = s / l.radius;
    p = {l.radius * std::cos(a), half + l.radius * std::sin(a)};
    h = {-std::sin(a), std::cos(a)};
    return;
  }
  s -= arc;
  if (s < l.straight) {  // west straight, heading -Z
    p = {-l.radius, half - s};
    h = {0, -1};
    return;
  }
  s -= l.straight;
  // The south bend, from the end of the west straight back to the start at (radius, -half).
  double a = s / l.radius;
  p = {-l.radius * std::cos(a), -half - l.radius * std::sin(a)};
  h = {std::sin(a), -std::cos(a)};
}

SceneFile BuildHighwayScene(const RoadMap& m) {
  SceneFile scene;
  scene.comment = "The highway map: a three-lane loop with exit ramps, generated from its description.";
  const Loop& l = m.loop;
  AddEnvironment(m, scene, {-l.radius - 100, -l.straight * 0.5 - l.radius - 100},
                 {l.radius + 100, l.straight * 0.5 + l.radius + 100});
  const double len = LoopLength(l), off = CarriagewayOffset(l), width = l.lanes * LANE_WIDTH;
  Obj road("Highway");
  int piece = 0;
  for (double s = 0; s < len; s += CHUNK, ++piece) {
    // The last piece is cut at the loop's end and may be shorter than CHUNK.
    double e = std::min(s + CHUNK, len);
    for (int side = -1; side <= 1; side += 2) {
      Obj cw(std::string(side > 0 ? "Carriageway" : "Oncoming") + std::to_string(piece));
      cw.Comp({{"type", "RoadRenderer"},
               {"points", Points(LoopStretch(l, s, e, side * off, 4), ROAD_Y)},
               {"width", Round(width)},
               {"centerLine", false},
               {"edgeLines", true},
               {"lanes", l.lanes},
               {"surface", palette::Asphalt()}});
      road.Child(cw);
    }
    Obj median("Median" + std::to_string(piece));
    median.Comp({{"type", "RoadRenderer"},
                 {"points", Points(LoopStretch(l, s, e, 0, 4), ROAD_Y)},
                 {"width", MEDIAN},
                 {"centerLine", false},
                 {"edgeLines", false},
                 {"surface", Rgb(0.5, 0.5, 0.48)}});
    road.Child(median);
  }
  // The barrier in the median, one rail a 20 m step.
  Obj barrier("MedianBarrier");
  for (double s = 0; s < len; s += 20) {
    Vec2 a, ha, b, hb;
    LoopPointAt(l, s, a, ha);
    // The last rail can reach past the loop's end; the distance wraps, so it overlaps the first
    // rail instead of leaving a gap.
    LoopPointAt(l, s + 20, b, hb);
    Vec2 c = (a + b) * 0.5;
    Obj rail("Rail" + std::to_string(static_cast<int>(s)));
    // Each rail is a straight chord between its two points, centred on their midpoint. The extra 5
    // cm of length lets neighbours overlap slightly in the bends.
    rail.At(c, 0.45)
        .Yaw(YawOf(b - a))
        .Scale(0.3, 0.8, glm::length(b - a) + 0.05)
        .Mesh("Box", Rgb(0.75, 0.75, 0.73));
    rail.Tag("obstacle").Solid(1, 1, 1);
    barrier.Child(rail);
  }
  scene.Add(road);
  scene.Add(barrier);
  // Exit ramps off the right edge; driving into one leaves the route.
  Obj ramps("Ramps");
  for (const Place& r : m.ramps) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= 20; ++i) {
      double t = i / 20.0;
      Vec2 p, h;
      // A ramp's pos.x is its distance along the loop, not a map coordinate. The centre line
      // starts 2 m outside the carriageway's edge and swings out with the square of t, so it
      // leaves gently and ends 42 m out after 160 m.
      LoopPointAt(l, r.pos.x + 160 * t, p, h);
      pts.push_back(p + RightOf(h) * (off + width * 0.5 + 2.0 + 40 * t * t));
    }
    Obj ramp("Ramp_" + r.name);
    // Laid 1 cm lower than the road: the ramp is 5 m wide and starts with its centre 2 m off the
    // edge, so half a metre of it lies under the carriageway.
    ramp.Comp({{"type", "RoadRenderer"},
               {"points", Points(pts, ROAD_Y - 0.01)},
               {"width", 5.0},
               {"centerLine", false},
               {"edgeLines", true},
               {"surface", palette::Asphalt()}});
    // Point 14 is t = 0.7, which is 112 m on and 21.6 m beyond the edge, so a car that merely
    // strays over the edge line does not reach the marker. The points on either side give the
    // direction there.
    Vec2 end = pts[14], dir = glm::normalize(pts[15] - pts[13]);
    ramp.Child(Marker("Marker_GAME_OVER", "GAME_OVER", end, YawOf(dir), 7, 2));
    ramp.Child(Sign("ExitSign", pts[2] + RightOf(dir) * 4.0, YawOf(dir), "EXIT", Rgb(0.1, 0.35, 0.7),
                    palette::White()));
    ramps.Child(ramp);
  }
  scene.Add(ramps);
  // Trees and fields on both sides, clear of the road.
  Random rnd(m.seed);
  Obj trees("Trees");
  int count = 0;
  // Spacing, side, distance and size come from one generator, so one more draw in this loop
  // changes the trees after it.
  for (double s = 0; s < len; s += rnd.Range(18, 40)) {
    Vec2 p, h;
    LoopPointAt(l, s, p, h);
    double side = rnd.Below(2) ? 1.0 : -1.0;
    trees.Child(TreeAt("Tree_" + std::to_string(count++),
                       p + RightOf(h) * side * (off + width * 0.5 + rnd.Range(12, 40)), rnd.Range(1.0, 1.7),
                       rnd.Range(0.8, 1.1)));
  }
  scene.Add(trees);
  Obj signs("Signs");
  for (double s = 100; s < len; s += 800) {
    Vec2 p, h;
    LoopPointAt(l, s, p, h);
    signs.Child(Sign("LimitSign_" + std::to_string(static_cast<int>(s)),
                     p + RightOf(h) * (off + width * 0.5 + 1.5), YawOf(h), std::to_string(l.limit),
                     palette::White(), palette::Black()));
  }
  scene.Add(signs);
  return scene;
}

void AddHighwayLesson(const RoadMap& m, const Lesson& lesson, SceneFile& scene, Json& route) {
  const Loop& l = m.loop;
  const double off = CarriagewayOffset(l), width = l.lanes * LANE_WIDTH;
  // Gives the middle of the player's carriageway at distance s. It overwrites the shared p and h,
  // so objects for one place must be added before the next call.
  auto at = [&](double s, Vec2& p, Vec2& h) {
    LoopPointAt(l, s, p, h);
    p += RightOf(h) * off;
  };
  Vec2 p, h;
  at(lesson.from, p, h);
  scene.Add(Obj("Start").At(p, 0.05).Yaw(YawOf(h)));
  scene.Add(Obj("StartLimit")
                .At(p, VOLUME_Y)
                .Yaw(YawOf(h))
                .Trigger(width, 3, 6)
                .Comp({{"type", "SpeedLimit"}, {"speedLimit", l.limit}}));
  at(lesson.from + 15, p, h);
  scene.Add(Marker("Marker_GAME_START", "GAME_START", p, YawOf(h), width, 2));
  Obj checkpoints("Checkpoints");
  for (int i = 0; i < lesson.checkpoints; ++i) {
    // Spaces the checkpoints evenly and keeps them off both ends: from 0 to 900 with two
    // checkpoints puts them at 300 and 600.
    double s = lesson.from + (lesson.to - lesson.from) * (i + 1) / (lesson.checkpoints + 1);
    at(s, p, h);
    Obj cp("Checkpoint" + std::to_string(i));
    cp.At(p, VOLUME_Y).Yaw(YawOf(h)).Trigger(width, 3, 2);
    cp.Comp({{"type", "GameModeFilter"}, {"destroyModes", 4}});  // not in free ride
    cp.Comp({{"type", "HighwayCheckpoint"}});
    // An arch over the carriageway shows where it stands.
    for (int side = -1; side <= 1; side += 2)
      cp.Child(Part(side < 0 ? "PostL" : "PostR", "Box", Rgb(0.95, 0.6, 0.05), side * (width * 0.5 + 0.6),
                    2.5 - VOLUME_Y, 0, 0.3, 5, 0.3));
    // Child positions are relative to the checkpoint, which is raised to VOLUME_Y, so that height
    // is taken off again here and for the posts.
    cp.Child(Part("Beam", "Box", Rgb(0.95, 0.6, 0.05), 0, 5.0 - VOLUME_Y, 0, width + 1.5, 0.4, 0.3));
    checkpoints.Child(cp);
  }
  scene.Add(checkpoints);
  // Behind the player, moved along by the highway flow.
  at(lesson.from - 80, p, h);
  scene.Add(Marker("WrongDirectionBlock", "WRONG_DIRECTION", p, YawOf(h), width, 4));
  at(lesson.to, p, h);
  scene.Add(
      Obj("Finish").At(p, VOLUME_Y).Yaw(YawOf(h)).Trigger(width, 3, 14).Comp({{"type", "LevelFinish"}}));
  scene.Add(Obj("FinishGantry")
                .At(p)
                .Yaw(YawOf(h))
                .Child(Part("Beam", "Box", Rgb(0.1, 0.6, 0.2), 0, 5.2, 0, width + 1.5, 0.5, 0.4))
                .Child(Part("PostL", "Box", Rgb(0.1, 0.6, 0.2), -(width * 0.5 + 0.6), 2.6, 0, 0.3, 5.2, 0.3))
                .Child(Part("PostR", "Box", Rgb(0.1, 0.6, 0.2), width * 0.5 + 0.6, 2.6, 0, 0.3, 5.2, 0.3)));
  // The reference path of the highway flow: the middle of the player's carriageway, all the way round.
  Obj path("HighwayPath");
  path.Comp({{"type", "PathController"}, {"id", 100}});
  const double len = LoopLength(l);
  // Rounded down, so the spacing is 20 m or slightly more: a 3250 m loop gets 162 waypoints 20.06
  // m apart. The last one stops a step short of the first, so closing the loop repeats no point.
  int n = static_cast<int>(len / 20);
  for (int i = 0; i < n; ++i) {
    at(len * i / n, p, h);
    path.Child(Obj("WP" + std::to_string(i)).At(p, 0.05));
  }
  scene.Add(path);
  AddHighwayTraffic(m, lesson, n, scene);
  Json wps = Json::array();
  // The 0.01 keeps the point at lesson.to despite rounding. If the length is no multiple of 10,
  // the last waypoint falls short of the finish: a stretch from 0 to 905 ends at 900.
  for (double s = lesson.from; s <= lesson.to + 0.01; s += 10) {
    at(s, p, h);
    wps.push_back(Vec(p.x, 0.05, p.y));
  }
  route["waypoints"] = wps;
  route["crossings"] = Json::array();
}

}  // namespace contentgen
