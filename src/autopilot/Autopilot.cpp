/*
 * Drives the player's car along a lesson's waypoints and returns the presses for belt and
 * blinkers, leaving out or changing what the chosen careless habit asks. The first Advance runs
 * Prepare, which measures the line, limits the speed in bends, places the stops on it and collects
 * cars and walkers as obstacles. Each step then picks a speed, steers for a point ahead and lets
 * stopping, backing off and waiting override the pedals in that order. The crossing states match
 * route.crossings by index, so the two must stay the same length and order.
 */
#include "autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "autopilot/AutopilotTuning.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/vehicle/KVR_CarController.h"
#include "player/Player.h"
#include "rules/BlinkerController.h"
#include "traffic/PathController.h"
#include "traffic/PathFollower.h"
#include "traffic/PedestrianController.h"
#include "traffic/RadarFront.h"
#include "traffic/SemaphoreController.h"
#include "traffic/TrafficVehicleController.h"

namespace pv {

using namespace autopilot;

namespace {

// A gate that is not in the scene gives the world origin.
Vector3 GatePosition(const std::string& node, int gate) {
  GameObject* g = GameObject::Find("Crossings/Crossing_" + node + "/Gate" + std::to_string(gate));
  return g ? g->transform->Position() : Vector3(0);
}

// A gate is open when its object exists and has no "Kerb" child; a missing gate counts as closed.
bool GateOpen(const std::string& node, int gate) {
  GameObject* g = GameObject::Find("Crossings/Crossing_" + node + "/Gate" + std::to_string(gate));
  return g && !g->transform->Find("Kerb");
}

}  // namespace

// Names must match exactly. An unknown one returns false and leaves `out` as it was.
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

// Runs once: `prepared` is set even if there is no player car, and Advance then returns no
// presses.
void Autopilot::Prepare() {
  prepared = true;
  car = Player::Instance ? Player::Instance->carController.Get() : nullptr;
  seek.car = car;
  seek.stopAtTarget = false;
  // Must come before the measuring below, because it cuts and extends the waypoints and crossings
  // that the lengths and states are built from.
  if (careless == Careless::WRONG_EXIT) TakeWrongExit();

  const auto& w = route.waypoints;
  stretches = {};
  length.assign(w.size(), 0);
  for (size_t i = 1; i < w.size(); ++i) length[i] = length[i - 1] + Flat(w[i], w[i - 1]);
  // A bend's radius from the heading change over the two segments around a waypoint.
  curveKmh.assign(w.size(), 1000);
  // The end points, repeated waypoints and straight stretches keep the 1000 km/h set above, which
  // is in effect no limit.
  for (size_t i = 1; i + 1 < w.size(); ++i) {
    Vector3 a = w[i] - w[i - 1], b = w[i + 1] - w[i];
    float la = Flat(w[i], w[i - 1]), lb = Flat(w[i + 1], w[i]);
    if (la < 0.01f || lb < 0.01f) continue;
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp.
    float turn = std::acos(std::clamp((a.x * b.x + a.z * b.z) / (la * lb), -1.0f, 1.0f));
    if (turn < 0.01f) continue;
    // Arc length over angle: two 10 m segments with a turn of 0.5 rad give 0.5 * 20 / 0.5 = 20 m.
    // The speed then follows from v * v = a * r, with 3.6 turning m/s into km/h.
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
      // The gate's distance is only the fallback: a stop volume replaces it, or failing that a
      // painted line.
      float back = Flat(GatePosition(c.node, c.enter), c.position);
      if (stopVolume)
        back = Flat(stopVolume->transform->Position(), c.position);
      else if (line)
        back = Flat(line->transform->Position(), c.position) + STOP_OFFSET;
      // With the node at 120 m along the line and the stop 15 m before it, this gives 105 m.
      st.atStop = st.atNode - back;
      st.hasStop = stopVolume || line;
      // On a bending road the straight distance misleads: the stop volume's own place on the line.
      if (stopVolume) {
        const Vector3 p = stopVolume->transform->Position();
        float nearest = 1e9f;
        for (size_t i = 0; i + 1 < w.size(); ++i) {
          // Only segments touching the last 60 m before the node are tried, so another part of the
          // route that passes near the volume cannot win.
          if (length[i + 1] < st.atNode - 60 || length[i] > st.atNode) continue;
          Vector2 a(w[i].x, w[i].z), b(w[i + 1].x, w[i + 1].z), q(p.x, p.z), ab = b - a;
          const float len2 = glm::dot(ab, ab);
          if (len2 < 1e-6f) continue;
          const float t = std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f);
          const float d = glm::length(a + ab * t - q);
          // A segment that starts at 80 m and is 10 m long, with the nearest point at t = 0.4,
          // puts the stop at 84 m.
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
      // The walk is taken as a straight line from its first node to its last, so it needs two of
      // them.
      if (p->path && p->path->nodeCount >= 2) {
        o.zebraA = p->path->GetNodePos(0);
        o.zebraB = p->path->GetNodePos(p->path->nodeCount - 1);
        // Where our line crosses its walk.
        const Vector2 a(o.zebraA.x, o.zebraA.z), ab = Vector2(o.zebraB.x, o.zebraB.z) - a;
        for (size_t i = 0; i + 1 < w.size() && o.zebraAt < 0; ++i) {
          const Vector2 c(w[i].x, w[i].z), cd = Vector2(w[i + 1].x, w[i + 1].z) - c;
          const float den = ab.x * cd.y - ab.y * cd.x;
          // The cross product is near zero for parallel or zero-length lines, which have no single
          // meeting point to divide for.
          if (std::abs(den) < 1e-6f) continue;
          const Vector2 ac = c - a;
          // t is the share along the walk and u along our segment. A walk from (0, 0) to (10, 0)
          // and a segment from (4, -5) to (4, 5) give den = 100, t = 0.4 and u = 0.5, so they meet
          // halfway along the segment.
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
    // Entering by gate 1 when 3 is asked for, the candidates are 3, 2 and 0: 3 is refused as the
    // right exit, so 2 is tried first. If none is open, the next crossing is considered.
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
    // Drops the waypoint nearest the node and all after it; the new line starts beside the node
    // and runs to 40 m past the gate.
    w.resize(mid);
    Vector3 lane = right * 2.0f;
    w.push_back(c.position + lane * 0.5f);
    for (float d = 0; d <= 40; d += 5) w.push_back(gate + out * d + lane);
    route.crossings.resize(k + 1);
    // The crossing has to describe the new line too: "FORWARD" makes WantedBlinker return 0 here.
    route.crossings[k].exit = wrong;
    route.crossings[k].direction = "FORWARD";
    return;
  }
}

// Gives -1 for left, 1 for right and 0 for off.
int Autopilot::WantedBlinker() const {
  for (size_t k = 0; k < states.size(); ++k) {
    const float toNode = states[k].atNode - progress;
    // A crossing counts until 6 m past its node, so the blinker stays on through the turn: with
    // the node at 100 m it still holds at 105 m, and at 107 m the next crossing takes over.
    if (toNode < -6) continue;
    // The crossings lie in order along the line, so if this one is too far ahead the later ones
    // are as well.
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

  // The car aims at where it would be in 0.9 s: 12.5 m ahead at 50 km/h. The limits take over
  // below 20 km/h (5 m) and above 80 km/h (20 m).
  const float lookahead = std::clamp(v / 3.6f * 0.9f, 5.0f, 20.0f);
  seek.target = PointAt(progress + lookahead);
  seek.speedKmh = wanted;
  seek.Read(held, dt);
  if (wanted < 0.5f) held.throttle = 0, held.brake = 1;
  // A stop that needs more than a calm slow-down brakes in proportion at once.
  if (stopDecel > COMFORT_DECEL)
    held.throttle = 0, held.brake = std::max(held.brake, std::min(1.0f, stopDecel / FULL_BRAKE_DECEL));
  // Cleared at each step, so a gear request lasts for one step only.
  held.reverse = held.gearUp = false;
  // Read before BackOff is called, so that reverse is asked for only on the step where backing
  // begins.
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
    // True only on the step in which the countdown passes the threshold; after that `braking` is
    // false and the pedals are left as they were.
    held.gearUp = braking && driveAgain <= DRIVE_AGAIN_BRAKE;
    if (braking) held.throttle = 0, held.brake = 1;
  }
  if (waitFor) {
    waitLeft -= dt;
    // The wait ends when the time runs out, the object is hidden or it has moved far enough,
    // whichever comes first.
    if (waitLeft <= 0 || !waitFor->ActiveInHierarchy() ||
        Flat(waitFor->transform->Position(), waitFrom) > LET_GO_DISTANCE)
      waitFor = nullptr;
    else if (!held.reverse)
      held.throttle = 0, held.brake = 1;
  }
  // Coarse steps keep a recorded drive short and exact in its file.
  auto step = [](float x, float n) { return std::round(x * n) / n; };
  // Rounding comes after all the overrides, so their values are stepped as well. With 20 steps,
  // 0.333 would become round(6.66) / 20 = 0.35.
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
      // A blinker is switched off by pressing its own side again: active LEFT with OFF wanted
      // presses LEFT, while active LEFT with RIGHT wanted presses RIGHT.
      B press = wantB == B::OFF ? active : wantB;
      presses.push_back(press == B::LEFT ? Press::LEFT_BLINKER : Press::RIGHT_BLINKER);
      lastBlinkerPress = time;
    }
  }
  return presses;
}

}  // namespace pv
