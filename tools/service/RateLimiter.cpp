/*
 * Holds one token bucket per key behind a mutex and refills it only when its key asks again; an
 * allowed request takes one token, a refused one takes none.
 */
#include "RateLimiter.h"

#include <algorithm>

namespace pv::service {

bool RateLimiter::Allow(const std::string& key, Clock::time_point now) {
  if (perMinute <= 0) return true;
  const double capacity = perMinute;
  const double perSecond = perMinute / 60.0;
  std::lock_guard lock(mutex);
  if (buckets.size() >= PRUNE_AT) {
    std::erase_if(buckets, [&](const auto& entry) {
      const double seconds = std::chrono::duration<double>(now - entry.second.last).count();
      return entry.second.tokens + seconds * perSecond >= capacity;
    });
  }
  auto [it, fresh] = buckets.try_emplace(key, Bucket{capacity, now});
  Bucket& b = it->second;
  const double seconds = std::chrono::duration<double>(now - b.last).count();
  // At 30 a minute, 4 seconds add 2 tokens, and the total stops at 30.
  b.tokens = std::min(capacity, b.tokens + std::max(0.0, seconds) * perSecond);
  b.last = now;
  if (b.tokens < 1) return false;
  b.tokens -= 1;
  return true;
}

}  // namespace pv::service
