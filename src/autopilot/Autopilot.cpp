#include "autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "autopilot/TrafficForecast.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/vehicle/KVR_CarController.h"
#include "player/Player.h"
#include "rules/BlinkerController.h"
#include "rules/SpeedLimitDetect.h"
#include "traffic/PathController.h"
#include "traffic/PathFollower.h"
#include "traffic/PedestrianController.h"
#include "traffic/RadarBody.h"
#include "traffic/RadarFront.h"
#include "traffic/SemaphoreController.h"
#include "traffic/TrafficVehicleController.h"

namespace pv {

namespace {

constexpr float STEERING_STEPS = 256;     // steering values per unit
constexpr float PEDAL_STEPS = 32;         // pedal values per unit
constexpr float FULL_BRAKE_DECEL = 7.0f;  // m/s2 a full brake gives, roughly
constexpr float START_ACCEL = 1.5f;       // m/s2 the car gathers speed with from a standstill, at least
// Beyond both half widths: how far off our line a point of a car's length is in our way, and
// how far a car waiting for us must keep to be passed.
constexpr float CAR_REACH = 0.8f;
constexpr float CAR_CLEARS = 1.5f;
constexpr float CAR_GAP = 9.0f;        // m from our centre to a car's centre we keep
constexpr float WALKER_REACH = 2.6f;   // m off the line a walker is in the way
constexpr float SENSOR_MARGIN = 0.3f;  // m around a car's front sensor taken as inside it
// Giving way at crossings: the stretch of our line that counts as the crossing, how far ahead we
// look and how far round it, the cars' forecast, and the time gap kept to them.
constexpr float CROSSING_HALF = 6.5f;       // m either side of the crossing's middle along our line
constexpr float GIVE_WAY_LOOK = 30.0f;      // m before the crossing the check begins
constexpr float GIVE_WAY_SETBACK = 0.5f;    // m our nose stays short of the crossing when we wait
constexpr float GIVE_WAY_MARGIN = 0.6f;     // m between their body and ours that still counts
constexpr float GIVE_WAY_GAP = 1.5f;        // s kept between them and us at the same place
constexpr float FORECAST_RADIUS = 60.0f;    // m round the crossing whose traffic is looked at
constexpr float FORECAST_HORIZON = 10.0f;   // s ahead the cars are followed at most
constexpr float FORECAST_STEP = 0.25f;      // s between forecast poses
constexpr float MIN_FORECAST_SPEED = 4.0f;  // m/s a standing car that may start is taken to go at
// Backing away from a car that waits for us across our way.
constexpr float BACK_OFF_AFTER = 1.5f;     // s standing first
constexpr float BACK_OFF_AHEAD = 15.0f;    // m of our way it must stand across
constexpr float BACK_OFF_MAX = 8.0f;       // m we back up at most
constexpr float BACK_ROOM = 0.5f;          // m kept behind us
constexpr float BACK_KMH = 4.0f;           // backing speed
constexpr float BODY_MARGIN = 0.8f;        // m around a car's body its turn may sweep beyond its forecast
constexpr float BACK_OFF_FORECAST = 3.0f;  // s of its way its sensor and body must then keep clear of us
constexpr float SWEEP_HORIZON = 8.0f;      // s of a car's way looked at for where its sensor sweeps
constexpr float SWEEP_STEP = 0.25f;        // s between those poses
constexpr float DRIVE_AGAIN_BRAKE = 0.5f;  // s of the drive-again second spent braking first
// Zebras: half their width along our line, the room kept between a walker and our car's side, and
// the time kept between it and us.
constexpr float ZEBRA_HALF = 2.0f;
constexpr float WALKER_CLEARANCE = 2.0f;
constexpr float ZEBRA_GAP = 1.5f;
constexpr float LET_GO_WAIT = 5.0f;      // s we then stand at most while it drives on
constexpr float LET_GO_DISTANCE = 5.0f;  // m it has driven on when we go again
constexpr float CROSSING_GAP = 6.0f;     // m we stay short of where something will cross our way
constexpr float WALKER_GAP = 7.0f;       // m from our centre to a walker we keep
constexpr float LATERAL_ACCEL = 2.0f;    // m/s2 allowed in a bend
constexpr float FINISH_SETBACK = 1.0f;   // m short of the route's end the car stands
constexpr float STOP_OFFSET = 2.6f;      // m from a stop line back to where the car's centre stands

float Flat(const Vector3& a, const Vector3& b) {
  return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

Vector3 GatePosition(const std::string& node, int gate) {
  GameObject* g = GameObject::Find("Crossings/Crossing_" + node + "/Gate" + std::to_string(gate));
  return g ? g->transform->Position() : Vector3(0);
}

bool GateOpen(const std::string& node, int gate) {
  GameObject* g = GameObject::Find("Crossings/Crossing_" + node + "/Gate" + std::to_string(gate));
  return g && !g->transform->Find("Kerb");
}

}  // namespace

bool Autopilot::ParseCareless(const std::string& name, Careless& out) {
  static const std::pair<const char*, Careless> NAMES[] = {
      {"none", Careless::NONE},      {"belt", Careless::NO_BELT}, {"blinker", Careless::NO_BLINKER},
      {"stop", Careless::ROLL_STOP}, {"red", Careless::RUN_RED},  {"speed", Careless::SPEED},
      {"exit", Careless::WRONG_EXIT}};
  for (const auto& [n, c] : NAMES)
    if (name == n) return out = c, true;
  return false;
}

Autopilot::Autopilot(LessonRoute r, Careless c) : route(std::move(r)), careless(c) {}

void Autopilot::Prepare() {
  prepared = true;
  car = Player::Instance ? Player::Instance->carController.Get() : nullptr;
  seek.car = car;
  seek.stopAtTarget = false;
  if (careless == Careless::WRONG_EXIT) TakeWrongExit();

  const auto& w = route.waypoints;
  length.assign(w.size(), 0);
  for (size_t i = 1; i < w.size(); ++i) length[i] = length[i - 1] + Flat(w[i], w[i - 1]);
  // A bend's radius from the heading change over the two segments around a waypoint.
  curveKmh.assign(w.size(), 1000);
  for (size_t i = 1; i + 1 < w.size(); ++i) {
    Vector3 a = w[i] - w[i - 1], b = w[i + 1] - w[i];
    float la = Flat(w[i], w[i - 1]), lb = Flat(w[i + 1], w[i]);
    if (la < 0.01f || lb < 0.01f) continue;
    float turn = std::acos(std::clamp((a.x * b.x + a.z * b.z) / (la * lb), -1.0f, 1.0f));
    if (turn < 0.01f) continue;
    float radius = 0.5f * (la + lb) / turn;
    curveKmh[i] = std::sqrt(LATERAL_ACCEL * radius) * 3.6f;
  }

  // Each crossing's middle is the first waypoint nearest its node after the last one.
  size_t from = 0;
  for (const LessonRoute::Crossing& c : route.crossings) {
    CrossingState st;
    size_t best = from;
    for (size_t i = from; i < w.size(); ++i)
      if (Flat(w[i], c.position) < Flat(w[best], c.position)) best = i;
    from = best;
    st.atNode = length[best];
    if (c.control != "plain") {
      GameObject* stopVolume = GameObject::Find("Stops/Stop_" + c.node + "_" + std::to_string(c.enter));
      GameObject* line =
          GameObject::Find("Crossings/Marks_" + c.node + "/StopLine" + std::to_string(c.enter));
      float back = Flat(GatePosition(c.node, c.enter), c.position);
      if (stopVolume)
        back = Flat(stopVolume->transform->Position(), c.position);
      else if (line)
        back = Flat(line->transform->Position(), c.position) + STOP_OFFSET;
      st.atStop = st.atNode - back;
      st.hasStop = stopVolume || line;
      // On a bending road the straight distance misleads: the stop volume's own place on the line.
      if (stopVolume) {
        const Vector3 p = stopVolume->transform->Position();
        float nearest = 1e9f;
        for (size_t i = 0; i + 1 < w.size(); ++i) {
          if (length[i + 1] < st.atNode - 60 || length[i] > st.atNode) continue;
          Vector2 a(w[i].x, w[i].z), b(w[i + 1].x, w[i + 1].z), q(p.x, p.z), ab = b - a;
          const float len2 = glm::dot(ab, ab);
          if (len2 < 1e-6f) continue;
          const float t = std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f);
          const float d = glm::length(a + ab * t - q);
          if (d < nearest) nearest = d, st.atStop = length[i] + t * std::sqrt(len2);
        }
      }
    }
    if (c.control == "signal")
      if (GameObject* s = GameObject::Find("Signals/Signal_" + c.node)) {
        st.signal = s->GetComponent<SemaphoreController>();
        if (auto* box = s->GetComponent<BoxCollider>()) st.signalHalf = box->size * 0.5f;
      }
    states.push_back(st);
  }

  if (car)
    if (auto* box = car->GetComponent<BoxCollider>()) ownHalf = box->size * 0.5f;
  for (TrafficVehicleController* t : GameObject::FindObjectsOfType<TrafficVehicleController>(true)) {
    Obstacle o;
    o.object = t->gameObject;
    o.controller = t;
    o.follower = t->GetComponent<PathFollower>();
    if (auto* box = t->GetComponent<BoxCollider>()) o.half = box->size * 0.5f;
    if (RadarFront* radar = t->gameObject->GetComponentInChildren<RadarFront>(true))
      if (auto* box = radar->GetComponent<BoxCollider>()) {
        o.radar = radar->gameObject;
        o.radarHalf = box->size * 0.5f;
      }
    obstacles.push_back(o);
  }
  // Walkers may be hidden by the traffic manager now, so they are looked for among the inactive too.
  for (PathFollower* p : GameObject::FindObjectsOfType<PathFollower>(true))
    if (p->gameObject->CompareTag(PedestrianController::TAG)) {
      Obstacle o;
      o.object = p->gameObject;
      o.walker = true;
      if (p->path && p->path->nodeCount >= 2) {
        o.zebraA = p->path->GetNodePos(0);
        o.zebraB = p->path->GetNodePos(p->path->nodeCount - 1);
        // Where our line crosses its walk.
        const Vector2 a(o.zebraA.x, o.zebraA.z), ab = Vector2(o.zebraB.x, o.zebraB.z) - a;
        for (size_t i = 0; i + 1 < w.size() && o.zebraAt < 0; ++i) {
          const Vector2 c(w[i].x, w[i].z), cd = Vector2(w[i + 1].x, w[i + 1].z) - c;
          const float den = ab.x * cd.y - ab.y * cd.x;
          if (std::abs(den) < 1e-6f) continue;
          const Vector2 ac = c - a;
          const float t = (ac.x * cd.y - ac.y * cd.x) / den, u = (ac.x * ab.y - ac.y * ab.x) / den;
          if (t >= 0 && t <= 1 && u >= 0 && u <= 1) o.zebraAt = length[i] + u * glm::length(cd);
        }
      }
      obstacles.push_back(o);
    }
}

// Leaves the first judged crossing by an open gate the lesson did not ask for, and drives on a
// little past it; nothing after that counts.
void Autopilot::TakeWrongExit() {
  for (size_t k = 0; k < route.crossings.size(); ++k) {
    const LessonRoute::Crossing& c = route.crossings[k];
    if (!c.instruction) continue;
    int wrong = -1;
    for (int g : {(c.enter + 2) % 4, (c.enter + 1) % 4, (c.enter + 3) % 4})
      if (g != c.exit && GateOpen(c.node, g)) {
        wrong = g;
        break;
      }
    if (wrong < 0) continue;
    auto& w = route.waypoints;
    size_t mid = 0;
    for (size_t i = 0; i < w.size(); ++i)
      if (Flat(w[i], c.position) < Flat(w[mid], c.position)) mid = i;
    Vector3 gate = GatePosition(c.node, wrong), out = gate - c.position;
    out.y = 0;
    out = glm::normalize(out);
    Vector3 right(-out.z, 0, out.x);  // the lane on the right of a car leaving along `out`
    w.resize(mid);
    Vector3 lane = right * 2.0f;
    w.push_back(c.position + lane * 0.5f);
    for (float d = 0; d <= 40; d += 5) w.push_back(gate + out * d + lane);
    route.crossings.resize(k + 1);
    route.crossings[k].exit = wrong;
    route.crossings[k].direction = "FORWARD";
    return;
  }
}

void Autopilot::Locate(const Vector3& p) {
  const auto& w = route.waypoints;
  float best = 1e9f;
  size_t from = segment > 2 ? segment - 2 : 0, to = std::min(w.size() - 1, segment + 12);
  for (size_t i = from; i < to; ++i) {
    Vector2 a(w[i].x, w[i].z), b(w[i + 1].x, w[i + 1].z), q(p.x, p.z);
    Vector2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 1e-6f ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    float d = glm::length(a + ab * t - q);
    if (d < best) best = d, segment = i, progress = length[i] + t * std::sqrt(len2);
  }
}

Vector3 Autopilot::PointAt(float s) const {
  const auto& w = route.waypoints;
  if (s >= length.back()) {
    Vector3 dir = w.back() - w[w.size() - 2];
    return w.back() + dir * ((s - length.back()) / std::max(glm::length(dir), 0.01f));
  }
  size_t i = std::upper_bound(length.begin(), length.end(), s) - length.begin();
  i = std::clamp<size_t>(i, 1, w.size() - 1);
  float span = length[i] - length[i - 1];
  float t = span > 1e-4f ? (s - length[i - 1]) / span : 0;
  return w[i - 1] + (w[i] - w[i - 1]) * t;
}

// Where `q` lies against the driving line ahead: the route distance to it and how far right of
// the line, when it is within `reach` of the line in the next `horizon` metres.
Autopilot::Sighting Autopilot::Sight(const Vector3& q, float horizon, float reach) const {
  Sighting best;
  float nearest = reach;
  const auto& w = route.waypoints;
  for (size_t i = segment; i + 1 < w.size() && length[i] < progress + horizon; ++i) {
    Vector2 a(w[i].x, w[i].z), b(w[i + 1].x, w[i + 1].z), p(q.x, q.z);
    Vector2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    if (len2 < 1e-6f) continue;
    float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    Vector2 off = p - (a + ab * t);
    float d = glm::length(off);
    float s = length[i] + t * std::sqrt(len2) - progress;
    if (d >= nearest || s <= 0) continue;
    nearest = d;
    best.ahead = s;
    // Right of the heading (x, z) is (-z, x).
    best.lateral = glm::dot(off, Vector2(-ab.y, ab.x)) / std::sqrt(len2);
  }
  return best;
}

// The route distance ahead at which the car must stand still for this obstacle, or -1: where it is
// on our lane now, or where it will be in the next seconds if it holds its course (a car turning in,
// a walker stepping on the zebra).
float Autopilot::ObstacleStop(Obstacle& o, float v, float dt) const {
  if (!o.object || !o.object->ActiveInHierarchy()) return o.seen = false, -1;
  const Vector3 q = o.object->transform->Position();
  const Vector3 moved = o.seen && dt > 0 ? (q - o.last) / dt : Vector3(0);
  o.velocity = moved;
  o.last = q;
  o.seen = true;
  if (Flat(q, car->transform->Position()) > 70) return -1;
  const float reach = o.walker ? WALKER_REACH : ownHalf.x + o.half.x + CAR_REACH;
  Sighting now = Sight(q, 60, reach);
  float nearestSide = now.ahead >= 0 ? std::abs(now.lateral) : reach;
  if (!o.walker) {
    // A car is long: its nose or its tail may be in our way when its middle is not.
    const Vector3 forward = o.object->transform->Forward();
    for (float a : {-1.0f, -0.5f, 0.5f, 1.0f}) {
      const Sighting e = Sight(q + forward * (a * o.half.z), 60, reach);
      if (e.ahead < 0) continue;
      nearestSide = std::min(nearestSide, std::abs(e.lateral));
      if (now.ahead < 0 || e.ahead < now.ahead) now = e;
    }
  }
  // A car standing because our car is in its front sensor waits for us: it will not move first.
  // It holds us only when its body is on our way (then we back away from it).
  if (now.ahead >= 0 && !o.walker && Flat(moved, Vector3(0)) < 0.3f && InItsSensor(o) &&
      nearestSide > ownHalf.x + o.half.x + CAR_CLEARS)
    return -1;
  if (now.ahead >= 0) return now.ahead - (o.walker ? WALKER_GAP : CAR_GAP);
  const float speed = Flat(moved, Vector3(0));
  if (speed < 0.2f) return -1;
  const float ms = std::max(v / 3.6f, 1.0f);
  for (float t : {0.5f, 1.0f, 1.5f, 2.0f, 3.0f}) {
    Sighting then = Sight(q + moved * t, 40, reach);
    // In our way by then, unless we are well past that place first. Crossings have their own
    // check before we drive in, and once in we drive on through.
    if (then.ahead >= 0 && !o.walker && InCrossing(progress + then.ahead)) continue;
    if (then.ahead >= 0 && then.ahead + 6 > ms * t) return then.ahead - CROSSING_GAP;
  }
  return -1;
}

bool Autopilot::InCrossing(float s) const {
  for (const CrossingState& st : states)
    if (std::abs(s - st.atNode) < CROSSING_HALF) return true;
  return false;
}

Autopilot::Sighting Autopilot::SightBetween(const Vector3& q, float from, float to, float reach) const {
  Sighting best;
  float nearest = reach;
  const auto& w = route.waypoints;
  for (size_t i = 0; i + 1 < w.size() && length[i] < to; ++i) {
    if (length[i + 1] < from) continue;
    Vector2 a(w[i].x, w[i].z), b(w[i + 1].x, w[i + 1].z), p(q.x, q.z);
    Vector2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 < 1e-6f) continue;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    const float d = glm::length(p - (a + ab * t));
    const float s = length[i] + t * std::sqrt(len2);
    if (d >= nearest || s < from || s > to) continue;
    nearest = d;
    best.ahead = s - progress;
  }
  return best;
}

bool Autopilot::InItsSensor(const Obstacle& o) const {
  const TrafficVehicleController* t = o.controller.Get();
  return t && t->radarFront && t->radarFront->HoldsPlayer();
}

bool Autopilot::InSensorAt(const Obstacle& o, const Vector3& position, const Vector3& forward) const {
  return InSensorAt(o, position, forward, car->transform->Position(), car->transform->Forward());
}

bool Autopilot::InSensorAt(const Obstacle& o, const Vector3& position, const Vector3& forward,
                           const Vector3& me, const Vector3& heading) const {
  if (!o.radar) return false;
  const Vector3 centre = position + forward * o.radar->transform->LocalPosition().z;
  return Overlaps(centre, forward, o.radarHalf, SENSOR_MARGIN, me, heading);
}

bool Autopilot::InBodyAt(const Obstacle& o, const Vector3& position, const Vector3& forward) const {
  return Overlaps(position, forward, o.half, BODY_MARGIN, car->transform->Position(),
                  car->transform->Forward());
}

bool Autopilot::Overlaps(const Vector3& centre, const Vector3& forward, const Vector3& half, float margin,
                         const Vector3& me, const Vector3& heading) const {
  const Vector3 right(forward.z, 0, -forward.x);
  const Vector3 c = me, f = heading * ownHalf.z, r = Vector3(heading.z, 0, -heading.x) * ownHalf.x;
  for (const Vector3& p : {c, c + f + r, c + f - r, c - f + r, c - f - r, c + f, c - f}) {
    const Vector3 d = p - centre;
    if (std::abs(d.x * right.x + d.z * right.z) <= half.x + margin &&
        std::abs(d.x * forward.x + d.z * forward.z) <= half.z + margin)
      return true;
  }
  return false;
}

bool Autopilot::HeldThere(const Obstacle& o) const {
  const TrafficVehicleController* t = o.controller.Get();
  if (!t) return true;
  if (t->radarBody && t->radarBody->semaphoreRed) return true;
  return t->radarFront && t->radarFront->frontVehicleSpeed == 0 && !InItsSensor(o);
}

bool Autopilot::Behind(const Obstacle& o) const {
  const Transform& me = *car->transform;
  const Vector3 local = me.InverseTransformPoint(o.object->transform->Position());
  const Vector3 f = o.object->transform->Forward(), mine = me.Forward();
  return local.z < -ownHalf.z && std::abs(local.x) < 2.5f && f.x * mine.x + f.z * mine.z > 0.7f;
}

float Autopilot::TimeTo(float ahead, float v, float top) {
  if (ahead <= 0) return 0;
  v = std::max(v, 0.0f);
  if (v >= top) return ahead / v;
  const float gather = (top * top - v * v) / (2 * START_ACCEL);
  if (ahead <= gather) return (std::sqrt(v * v + 2 * START_ACCEL * ahead) - v) / START_ACCEL;
  return (top - v) / START_ACCEL + (ahead - gather) / top;
}

bool Autopilot::CrossingClear(size_t k, float v, float top) const {
  const CrossingState& st = states[k];
  const float from = st.atNode - CROSSING_HALF, to = st.atNode + CROSSING_HALF;
  const float front = progress + ownHalf.z;
  const float horizon = std::min(TimeTo(to + 2 * ownHalf.z - front, v, top) + GIVE_WAY_GAP, FORECAST_HORIZON);
  const Vector3 node = route.crossings[k].position;
  for (const Obstacle& o : obstacles) {
    if (o.walker || !o.object || !o.object->ActiveInHierarchy() || !o.follower) continue;
    if (Flat(o.object->transform->Position(), node) > FORECAST_RADIUS || Behind(o)) continue;
    const bool stays = Flat(o.velocity, Vector3(0)) < 0.3f && HeldThere(o);
    // A standing car that may start (at a stop line, or waiting for us) is taken to start now.
    const float pace = stays ? 0 : std::max(o.follower->speed, MIN_FORECAST_SPEED);
    const float reach = ownHalf.x + o.half.x + GIVE_WAY_MARGIN;
    for (const TrafficForecast::Pose& pose :
         TrafficForecast::Along(*o.follower, pace, horizon, FORECAST_STEP)) {
      for (float a : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
        const Sighting s = SightBetween(pose.position + pose.forward * (a * o.half.z), from, to, reach);
        if (s.ahead < 0) continue;
        if (stays) return false;  // standing on our way through
        // We hold that place from our nose reaching it until our tail leaves it.
        const float arrive = TimeTo(s.ahead - ownHalf.z, v, top);
        const float leave = TimeTo(s.ahead + ownHalf.z, v, top);
        if (pose.time > arrive - GIVE_WAY_GAP && pose.time < leave + GIVE_WAY_GAP) return false;
      }
    }
  }
  return true;
}

bool Autopilot::ZebraBusy(const Obstacle& o, float v) const {
  const Vector3 along3 = o.zebraB - o.zebraA;
  const float span = Flat(o.zebraB, o.zebraA);
  if (span < 0.1f) return false;
  const Vector2 dir = Vector2(along3.x, along3.z) / span;
  auto coordinate = [&](const Vector3& p) {
    return glm::dot(Vector2(p.x - o.zebraA.x, p.z - o.zebraA.z), dir);
  };
  const float cross = coordinate(PointAt(o.zebraAt));
  const float at = coordinate(o.object->transform->Position());
  const float pace = glm::dot(Vector2(o.velocity.x, o.velocity.z), dir);
  const float guard = ownHalf.x + WALKER_CLEARANCE;
  if (std::abs(at - cross) < guard) return true;
  const float speed = std::max(std::abs(pace), 0.5f);
  // Seconds until it comes within `guard` of our line and until it is past again; a walker going
  // away turns at the end of its walk and comes back.
  float distance;
  if ((cross - at) * pace > 0)
    distance = std::abs(cross - at) - guard;
  else
    distance = (pace > 0 ? span - at : at) + (pace > 0 ? span - cross : cross) - guard;
  const float in = distance / speed, out = in + 2 * guard / speed;
  const float top = std::max(v, TURN_KMH / 3.6f);
  const float toZebra = o.zebraAt - progress;
  const float arrive = TimeTo(toZebra - ZEBRA_HALF - ownHalf.z, v, top);
  const float leave = TimeTo(toZebra + ZEBRA_HALF + ownHalf.z, v, top);
  return in < leave + ZEBRA_GAP && out > arrive - ZEBRA_GAP;
}

float Autopilot::ClearOfSweeps(size_t k, float ahead) const {
  const Vector3 node = route.crossings[k].position;
  std::vector<std::pair<const Obstacle*, std::vector<TrafficForecast::Pose>>> sweeps;
  for (const Obstacle& o : obstacles) {
    if (o.walker || !o.object || !o.object->ActiveInHierarchy() || !o.follower || !o.radar) continue;
    if (Flat(o.object->transform->Position(), node) > FORECAST_RADIUS || Behind(o)) continue;
    sweeps.emplace_back(&o,
                        TrafficForecast::Along(*o.follower, std::max(o.follower->speed, MIN_FORECAST_SPEED),
                                               SWEEP_HORIZON, SWEEP_STEP));
  }
  for (float at = ahead; at > 0; at -= 1.0f) {
    const Vector3 c = PointAt(progress + at);
    Vector3 f = PointAt(progress + at + 1) - PointAt(progress + at - 1);
    f.y = 0;
    if (math::SqrMagnitude(f) < 1e-6f) return ahead;
    f = math::Normalized(f);
    bool swept = false;
    for (const auto& [o, poses] : sweeps)
      for (const TrafficForecast::Pose& pose : poses)
        swept = swept || InSensorAt(*o, pose.position, pose.forward, c, f);
    if (!swept) return at;
  }
  return ahead;  // nowhere clear: we back away if it comes to that
}

bool Autopilot::BackOff() {
  Obstacle* blocker = nullptr;
  for (Obstacle& o : obstacles) {
    if (o.walker || !o.object || !o.object->ActiveInHierarchy()) continue;
    if (backingFrom) {
      if (o.object.Get() == backingFrom.Get()) blocker = &o;
      continue;
    }
    // Only a car that stands across the next metres of our way, waiting for us, is backed away from.
    if (standing < BACK_OFF_AFTER || Flat(o.velocity, Vector3(0)) > 0.3f || !InItsSensor(o)) continue;
    const Vector3 q = o.object->transform->Position(), f = o.object->transform->Forward();
    bool across = false;
    for (float a : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
      const Sighting s = Sight(q + f * (a * o.half.z), BACK_OFF_AHEAD, ownHalf.x + o.half.x + CAR_CLEARS);
      across = across || (s.ahead >= 0 && s.ahead < BACK_OFF_AHEAD);
    }
    if (across) blocker = &o;
  }
  if (!blocker) {
    if (backingFrom) backingFrom = nullptr, driveAgain = 1.0f;
    return false;
  }
  if (!backingFrom) {
    backingFrom = blocker->object;
    backStart = progress;
  }
  // Far enough, out of its sensor by a margin, or something close behind us: stand again.
  const Transform& me = *car->transform;
  bool roomBehind = true;
  for (const Obstacle& o : obstacles) {
    if (!o.object || !o.object->ActiveInHierarchy()) continue;
    const Vector3 local = me.InverseTransformPoint(o.object->transform->Position());
    if (local.z < 0 && local.z > -(ownHalf.z + o.half.z + BACK_ROOM) &&
        std::abs(local.x) < ownHalf.x + o.half.x + 0.5f)
      roomBehind = false;
  }
  // Out of the way of its sensor for the next metres of its path, so it does not stop for us again.
  bool clear = backStart - progress > 0.5f;
  if (clear && blocker->follower)
    for (const TrafficForecast::Pose& pose :
         TrafficForecast::Along(*blocker->follower, std::max(blocker->follower->speed, MIN_FORECAST_SPEED),
                                BACK_OFF_FORECAST, FORECAST_STEP))
      clear = clear && !InSensorAt(*blocker, pose.position, pose.forward) &&
              !InBodyAt(*blocker, pose.position, pose.forward);
  if (!roomBehind || backStart - progress > BACK_OFF_MAX || clear) {
    // Then it goes first: we wait where we are until it has driven on (its sensor pauses a second
    // before it looks again).
    backingFrom = nullptr;
    driveAgain = 1.0f;
    waitFor = blocker->object;
    waitFrom = blocker->object->transform->Position();
    waitLeft = LET_GO_WAIT;
    return false;
  }
  return true;
}

float Autopilot::WantedSpeed(float v, float dt) {
  const float limit = Player::Instance && Player::Instance->speedLimitDetect
                          ? Player::Instance->speedLimitDetect->speedLimit
                          : 30.0f;
  float cruise = careless == Careless::SPEED ? limit + 25 : limit - std::max(3.0f, limit * 0.1f);
  float wanted = cruise;
  stopDecel = 0;
  // The speed from which a calm slow-down meets `kmh` in `ahead` metres.
  auto meet = [&](float ahead, float kmh) {
    float ms = kmh / 3.6f;
    wanted = std::min(wanted, std::sqrt(ms * ms + 2 * COMFORT_DECEL * std::max(0.0f, ahead)) * 3.6f);
  };
  float plannedStop = 1e9f;  // route distance ahead of the nearest stop planned, m
  auto stopAt = [&](float ahead) {
    plannedStop = std::min(plannedStop, ahead);
    const float ms = v / 3.6f;
    stopDecel = std::max(stopDecel, ms * ms / (2 * std::max(ahead - 0.4f, 0.1f)));
    if (ahead < 0.4f)
      wanted = 0;
    else
      meet(ahead - 0.4f, 0);
  };

  for (size_t i = segment + 1; i < curveKmh.size() && length[i] < progress + 120; ++i)
    meet(length[i] - progress, curveKmh[i]);
  // Into a crossing only when nothing will be on our way through it meanwhile; once our nose is
  // in, we drive on through.
  size_t gate = states.size();
  bool gateClear = true;
  for (size_t k = 0; k < states.size(); ++k) {
    CrossingState& st = states[k];
    const float toZone = st.atNode - CROSSING_HALF - (progress + ownHalf.z);
    if (st.entered || toZone > GIVE_WAY_LOOK) continue;
    if (toZone < 0 && v > 1) {
      st.entered = true;
      continue;
    }
    const float top =
        route.crossings[k].direction == "FORWARD" ? std::max(cruise, TURN_KMH) / 3.6f : TURN_KMH / 3.6f;
    gate = k;
    gateClear = CrossingClear(k, v / 3.6f, top);
    if (!gateClear) stopAt(toZone + ownHalf.z - GIVE_WAY_SETBACK);
    break;
  }
  for (size_t k = 0; k < states.size(); ++k) {
    CrossingState& st = states[k];
    const LessonRoute::Crossing& c = route.crossings[k];
    const float toNode = st.atNode - progress;
    if (toNode < -10 || toNode > 150) continue;
    if (c.direction != "FORWARD") meet(toNode, TURN_KMH);
    if (careless != Careless::SPEED && k + 1 < route.roadLimits.size()) {
      float next = route.roadLimits[k + 1];
      meet(toNode, next - std::max(3.0f, next * 0.1f));
    }
    if (!st.hasStop || st.done) continue;
    const float toStop = st.atStop - progress;
    if (c.control == "stop") {
      if (careless == Careless::ROLL_STOP) {
        meet(toStop, 12);
        continue;
      }
      if (toStop < 1.5f && v < 0.5f) st.waited += dt;
      if (st.waited >= STOP_WAIT) {
        st.done = true;
        continue;
      }
      stopAt(toStop);
    } else if (c.control == "signal" && st.signal) {
      // Step() 6 and 7 are the open pair's last yellow seconds: stop for them when a stop is still
      // possible, as for red.
      const int step = st.signal->Step();
      // Seconds the gate surely stays open: the pairs swap when the step count comes round to 0.
      const float openFor =
          step == 0 ? 8.0f : static_cast<float>(SemaphoreController::STEPS_DURATION - 1 - step);
      const float msNow = v / 3.6f;
      const float reach = std::max(0.0f, toNode);
      const float needs = msNow > 4 ? reach / msNow : std::sqrt(2 * reach / START_ACCEL);
      bool go = st.signal->GATE[c.enter] && needs + 0.5f < openFor && (k != gate || gateClear);
      // Careless: wait at the line for the red, then go.
      if (careless == Careless::RUN_RED) go = !st.signal->GATE[c.enter] && toStop < 2;
      const float ms = v / 3.6f;
      const bool cannotStop = toStop < 0.5f || ms * ms / (2 * std::max(toStop, 0.1f)) > HARD_DECEL;
      const bool moving = ms > 2;
      // Committed once past the stop point moving on: the crossing's volume begins just after it.
      // Committed once our nose is in the crossing's volume: the light is judged as we enter it.
      const Vector3 nose = st.signal->transform->InverseTransformPoint(
          car->transform->Position() + car->transform->Forward() * (ownHalf.z + 0.3f));
      if (std::abs(nose.x) < st.signalHalf.x && std::abs(nose.z) < st.signalHalf.z) {
        st.done = st.entered = true;
        continue;
      }
      if (!go && !(cannotStop && moving)) stopAt(toStop);
    }
  }
  for (Obstacle& o : obstacles)
    if (float at = ObstacleStop(o, v, dt); at > -1e3f && at != -1) stopAt(at);
  // Onto a zebra only when no walker will be on our part of it meanwhile; never to stand on it.
  for (const Obstacle& o : obstacles) {
    if (!o.walker || o.zebraAt < 0 || !o.object || !o.object->ActiveInHierarchy()) continue;
    const float toZebra = o.zebraAt - progress;
    if (toZebra - ownHalf.z < ZEBRA_HALF || toZebra > GIVE_WAY_LOOK) continue;
    if (ZebraBusy(o, v / 3.6f)) stopAt(toZebra - ZEBRA_HALF - ownHalf.z - GIVE_WAY_SETBACK);
  }
  // Waiting before a crossing, we stand where no car turning through it will have us in its front
  // sensor: it would stop there for us, often across our own way.
  if (gate < states.size() && plannedStop > 0 && plannedStop < GIVE_WAY_LOOK) {
    const float zone = states[gate].atNode - CROSSING_HALF - ownHalf.z - progress;
    if (plannedStop <= zone + 0.5f) {
      const float at = ClearOfSweeps(gate, plannedStop);
      if (at < plannedStop) stopAt(at);
    }
  }
  stopAt(length.back() - FINISH_SETBACK - progress);
  return std::max(0.0f, wanted);
}

int Autopilot::WantedBlinker() const {
  for (size_t k = 0; k < states.size(); ++k) {
    const float toNode = states[k].atNode - progress;
    if (toNode < -6) continue;
    if (toNode > BLINKER_AHEAD) return 0;
    const std::string& d = route.crossings[k].direction;
    return d == "LEFT" ? -1 : d == "RIGHT" ? 1 : 0;
  }
  return 0;
}

std::vector<Autopilot::Press> Autopilot::Advance(double time, float dt) {
  std::vector<Press> presses;
  if (!prepared) Prepare();
  if (!car) return presses;
  if (!beltPressed) {
    beltPressed = true;
    if (careless != Careless::NO_BELT) presses.push_back(Press::SEATBELT);
  }
  Locate(car->transform->Position());
  const float v = car->GetSpeed();
  standing = v < 0.5f ? standing + dt : 0;
  const float wanted = WantedSpeed(v, dt);

  const float lookahead = std::clamp(v / 3.6f * 0.9f, 5.0f, 20.0f);
  seek.target = PointAt(progress + lookahead);
  seek.speedKmh = wanted;
  seek.Read(held, dt);
  if (wanted < 0.5f) held.throttle = 0, held.brake = 1;
  // A stop that needs more than a calm slow-down brakes in proportion at once.
  if (stopDecel > COMFORT_DECEL)
    held.throttle = 0, held.brake = std::max(held.brake, std::min(1.0f, stopDecel / FULL_BRAKE_DECEL));
  held.reverse = held.gearUp = false;
  const bool wasBacking = static_cast<bool>(backingFrom);
  if (BackOff()) {
    // Slowly, straight back.
    held.reverse = !wasBacking;
    held.steering = 0;
    held.throttle = v < BACK_KMH ? 0.25f : 0;
    held.brake = v > BACK_KMH + 2 ? 0.3f : 0;
  } else if (driveAgain > 0) {
    // Stand first, then ask for drive once.
    const bool braking = driveAgain > DRIVE_AGAIN_BRAKE;
    driveAgain -= dt;
    held.gearUp = braking && driveAgain <= DRIVE_AGAIN_BRAKE;
    if (braking) held.throttle = 0, held.brake = 1;
  }
  if (waitFor) {
    waitLeft -= dt;
    if (waitLeft <= 0 || !waitFor->ActiveInHierarchy() ||
        Flat(waitFor->transform->Position(), waitFrom) > LET_GO_DISTANCE)
      waitFor = nullptr;
    else if (!held.reverse)
      held.throttle = 0, held.brake = 1;
  }
  // Coarse steps keep a recorded drive short and exact in its file.
  auto step = [](float x, float n) { return std::round(x * n) / n; };
  held.steering = step(held.steering, STEERING_STEPS);
  held.throttle = step(held.throttle, PEDAL_STEPS);
  held.brake = step(held.brake, PEDAL_STEPS);

  if (careless != Careless::NO_BLINKER && Player::Instance && Player::Instance->blinkers &&
      time - lastBlinkerPress > 0.3) {
    using B = BlinkerController::Blinker;
    const B active = Player::Instance->blinkers->activeBlinker;
    const int want = WantedBlinker();
    const B wantB = want < 0 ? B::LEFT : want > 0 ? B::RIGHT : B::OFF;
    if (active != wantB) {
      B press = wantB == B::OFF ? active : wantB;
      presses.push_back(press == B::LEFT ? Press::LEFT_BLINKER : Press::RIGHT_BLINKER);
      lastBlinkerPress = time;
    }
  }
  return presses;
}

}  // namespace pv
