/*
 * Steps a 64-bit state by a fixed multiply and add and permutes the old state into each 32-bit
 * output; Next scales the top 24 bits into [0, 1). After FixSeed, seeding from the clock is
 * skipped.
 */
#include "core/random.h"

#include <chrono>

namespace vorq {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

void Random::Seed(int32_t seed) {
  m_state = 0;
  NextBits();
  // The seed passes through uint32_t first, so a negative seed adds its 32-bit pattern without
  // sign extension.
  m_state += static_cast<uint64_t>(static_cast<uint32_t>(seed));
  NextBits();
}

void Random::SeedFromClock() {
  if (m_fixed) return;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto ticks = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
  Seed(static_cast<int32_t>(static_cast<uint32_t>(ticks ^ (ticks >> 32))));
}

void Random::FixSeed(int32_t seed) {
  Seed(seed);
  m_fixed = true;
}

uint32_t Random::NextBits() {
  const uint64_t old = m_state;
  m_state = old * kMultiplier + kIncrement;
  const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // Masking with 31 makes rot 0 a shift by 0, not an undefined shift by 32.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::Next() {
  return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace vorq
