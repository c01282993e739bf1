/*
 * Draws repeatable integers and floats from one 64-bit state that each Next advances; both Range
 * overloads draw through Next, so the order of calls decides the results.
 */
#include "platform/math/Random.h"

namespace pv {

void Random::Seed(uint64_t seed) {
  state = 0;
  Next();
  state += seed;
  Next();
}

uint32_t Random::Next() {
  const uint64_t old = state;
  state = old * 6364136223846793005ull + INCREMENT;
  const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
  return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

int Random::Range(int minInclusive, int maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxInclusive) - minInclusive) + 1;
  // Rejection keeps every value equally likely.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  // A span of 6 gives limit 4294967292, so the top four values are drawn again.
  uint64_t r;
  do r = Next();
  while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  const float unit = static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f);  // 0..1 inclusive
  return minInclusive + (maxInclusive - minInclusive) * unit;
}

}  // namespace pv
