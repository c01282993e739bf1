// The instructor on its route: where the car is along the line and where things lie against it.
#include <algorithm>
#include <cmath>
#include <limits>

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
  const Stretch& stretch = StretchFrom(segment, progress + horizon);
  if (FarFrom(stretch, q, reach)) return best;
  for (size_t i = segment; i < stretch.end; ++i) {
    Vector2 a(w[i].x, w[i].z), b(w[i + 1].x, w[i + 1].z), p(q.x, q.z);
    if (Apart(a, b, p, nearest)) continue;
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

const Autopilot::Stretch& Autopilot::StretchFrom(size_t first, float limit) const {
  for (const Stretch& s : stretches)
    if (s.end > s.first && s.first == first && s.limit == limit) return s;
  Stretch& s = stretches[nextStretch];
  nextStretch = (nextStretch + 1) % stretches.size();
  const auto& w = route.waypoints;
  s.first = first;
  s.limit = limit;
  s.end = first;
  s.low = Vector2(std::numeric_limits<float>::max());
  s.high = Vector2(std::numeric_limits<float>::lowest());
  for (; s.end + 1 < w.size() && length[s.end] < limit; ++s.end) {
    for (const Vector3& p : {w[s.end], w[s.end + 1]}) {
      s.low = glm::min(s.low, Vector2(p.x, p.z));
      s.high = glm::max(s.high, Vector2(p.x, p.z));
    }
  }
  // An empty stretch is not kept: nothing matches it again.
  if (s.end == s.first) s.first = s.end + 1;
  return s;
}

namespace {
// Far more than the rounding of a distance between points a few kilometres out: a point that is
// further than a reach plus this off a box is measured at more than the reach.
constexpr float ROUNDING_MARGIN = 0.1f;

bool OutOfBox(const Vector2& low, const Vector2& high, const Vector2& p, float reach) {
  const float r = reach + ROUNDING_MARGIN;
  return p.x < low.x - r || p.x > high.x + r || p.y < low.y - r || p.y > high.y + r;
}
}  // namespace

bool Autopilot::FarFrom(const Stretch& s, const Vector3& q, float reach) {
  return s.end <= s.first || OutOfBox(s.low, s.high, Vector2(q.x, q.z), reach);
}

bool Autopilot::Apart(const Vector2& a, const Vector2& b, const Vector2& p, float reach) {
  return OutOfBox(glm::min(a, b), glm::max(a, b), p, reach);
}

bool Autopilot::InCrossing(float s) const {
  for (const CrossingState& st : states)
    if (std::abs(s - st.atNode) < CROSSING_HALF) return true;
  return false;
}

Autopilot::Stretch Autopilot::StretchBetween(float from, float to) const {
  // Route distances only grow, so the segments that end before `from` are a prefix: start after it.
  const auto& w = route.waypoints;
  const size_t first =
      w.size() < 2 ? w.size() : std::lower_bound(length.begin() + 1, length.end(), from) - length.begin() - 1;
  return StretchFrom(first, to);
}

Autopilot::Sighting Autopilot::SightBetween(const Vector3& q, const Stretch& stretch, float from, float to,
                                            float reach) const {
  Sighting best;
  float nearest = reach;
  if (FarFrom(stretch, q, reach)) return best;
  const auto& w = route.waypoints;
  for (size_t i = stretch.first; i < stretch.end; ++i) {
    Vector2 a(w[i].x, w[i].z), b(w[i + 1].x, w[i + 1].z), p(q.x, q.z);
    if (Apart(a, b, p, nearest)) continue;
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
