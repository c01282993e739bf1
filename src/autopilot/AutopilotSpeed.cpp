// The speed the instructor wants now: limits, bends, stop signs, lights, traffic and the finish.
#include <algorithm>
#include <cmath>

#include "autopilot/Autopilot.h"
#include "autopilot/AutopilotTuning.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/vehicle/KVR_CarController.h"
#include "player/Player.h"
#include "rules/SpeedLimitDetect.h"
#include "traffic/SemaphoreController.h"

namespace pv {

using namespace autopilot;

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
    if (!gateClear) {
      // Our nose stays short of the crossing; a zebra just before it is not a place to wait on.
      float at = toZone - GIVE_WAY_SETBACK;
      for (const Obstacle& o : obstacles) {
        if (!o.walker || o.zebraAt < 0) continue;
        const float toZebra = o.zebraAt - progress, reach = ZEBRA_HALF + ownHalf.z;
        if (std::abs(at - toZebra) < reach && toZebra - reach - GIVE_WAY_SETBACK > 0)
          at = toZebra - reach - GIVE_WAY_SETBACK;
      }
      stopAt(at);
    }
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
  // A stop for a car that flickers as its forecast comes and goes must not let us creep onto a
  // zebra between two frames: while such a stop keeps us short of a zebra just ahead, we hold
  // before the zebra a moment after it. Walkers near a zebra have the zebra's own check below.
  zebraHoldFor -= dt;
  for (Obstacle& o : obstacles)
    if (float at = ObstacleStop(o, v, dt); at > -1e3f && at != -1) {
      const float hold = o.walker ? -1 : ZebraHold(at, v);
      // The nearest hold stands; a farther one only follows once it has run out.
      if (hold >= 0 && at <= hold && (zebraHoldFor <= 0 || progress + hold <= zebraHoldAt + 0.1f))
        zebraHoldAt = progress + hold, zebraHoldFor = ZEBRA_HOLD;
      stopAt(at);
    }
  // Held while our nose is still short of the zebra.
  if (zebraHoldFor > 0 && zebraHoldAt - progress > -GIVE_WAY_SETBACK) stopAt(zebraHoldAt - progress);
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

// Where we would hold before a zebra just ahead for a stop short of its far side, while a firm
// stop there is still possible, or -1 when no zebra is in question.
float Autopilot::ZebraHold(float at, float v) const {
  const float ms = v / 3.6f, brake = ms * ms / (2 * HARD_DECEL);
  float hold = -1;
  for (const Obstacle& o : obstacles) {
    if (!o.walker || o.zebraAt < 0) continue;
    const float toZebra = o.zebraAt - progress, reach = ZEBRA_HALF + ownHalf.z;
    const float before = toZebra - reach - GIVE_WAY_SETBACK;
    if (at < toZebra + reach && before >= brake && before < ZEBRA_HOLD_REACH && (hold < 0 || before < hold))
      hold = before;
  }
  return hold;
}

}  // namespace pv
