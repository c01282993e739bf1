// The instructor on its route: where the car is along the line and where things lie against it.
#include <algorithm>
#include <cmath>

#include "autopilot/Autopilot.h"
#include "autopilot/AutopilotTuning.h"
#include "platform/scene/Transform.h"
#include "platform/vehicle/KVR_CarController.h"

namespace pv {

using namespace autopilot;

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

}  // namespace pv
