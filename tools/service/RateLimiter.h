#pragma once
// Token buckets by key (an address, a player id): each key may make `perMinute` requests a minute,
// in bursts of up to that many. Zero turns the limit off. Thread-safe.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace pv::service {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  explicit RateLimiter(int perMinute) : perMinute(perMinute) {}

  // True when the key may make one more request now (and takes it).
  bool Allow(const std::string& key, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens;
    Clock::time_point last;
  };
  // Buckets that are full again hold nothing worth keeping; past this many keys they are dropped.
  static constexpr size_t PRUNE_AT = 100000;

  int perMinute;
  std::mutex mutex;
  std::unordered_map<std::string, Bucket> buckets;
};

}  // namespace pv::service
