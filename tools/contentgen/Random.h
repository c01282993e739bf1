#pragma once
// A small seeded generator whose sequence is the same on every machine and compiler (the standard
// distributions are not), for scenery placement.
#include <cstdint>

namespace contentgen {

class Random {
 public:
  explicit Random(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
  uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  double Range(double lo, double hi) { return lo + (hi - lo) * (Next() % 1000000u) / 1000000.0; }
  int Below(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<uint32_t>(n)) : 0; }

 private:
  uint32_t state;
};

}  // namespace contentgen
