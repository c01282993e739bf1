#pragma once
// A small seeded generator (PCG32) with its own uniform draws, so that one seed gives the same
// sequence on every machine and standard library (std distributions are not portable).
#include <cstdint>

namespace pv {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t Next();
  // Uniform integer in [minInclusive, maxInclusive]; minInclusive when the range is empty.
  int Range(int minInclusive, int maxInclusive);
  // Uniform float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);

 private:
  uint64_t state = 0;
  static constexpr uint64_t INCREMENT = 1442695040888963407ull;
};

}  // namespace pv
