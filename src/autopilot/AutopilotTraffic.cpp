// The instructor and the traffic: where it stands for cars and walkers, when a crossing or a
// zebra is clear, and which car waits for it.
#include <algorithm>
#include <cmath>

#include "autopilot/Autopilot.h"
#include "autopilot/AutopilotTuning.h"
#include "autopilot/TrafficForecast.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/vehicle/KVR_CarController.h"
#include "traffic/PathController.h"
#include "traffic/PathFollower.h"
#include "traffic/RadarBody.h"
#include "traffic/RadarFront.h"
#include "traffic/TrafficVehicleController.h"

namespace pv {

using namespace autopilot;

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
  const Stretch stretch = StretchBetween(from, to);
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
        const Sighting s =
            SightBetween(pose.position + pose.forward * (a * o.half.z), stretch, from, to, reach);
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

}  // namespace pv
