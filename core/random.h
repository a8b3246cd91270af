#pragma once

#include <cstdint>

namespace vorq {

// The program's one random generator: PCG32 (O'Neill's permuted congruential generator,
// XSH RR output), which gives the same sequence on every compiler and platform. Values are
// single-precision in [0, 1), built from the top 24 bits of each output.
class Random {
 public:
  Random() { Reset(); }
  // Back to the fixed state every program starts from.
  void Reset() { Seed(0); }
  // One seed, one sequence.
  void Seed(int32_t seed);
  // Seeds from the clock; does nothing once the seed is fixed.
  void SeedFromClock();
  // Seeds with a fixed seed and stops the clock: every later seeding from the clock leaves
  // the sequence as it runs, so one seed repeats a whole run of the program (its title, the
  // maps the wizard makes, every game played), click for click.
  void FixSeed(int32_t seed);
  // Next value in [0, 1).
  float Next();
  // The raw 32-bit output, for tools that want more bits.
  uint32_t NextBits();
  // The whole position in the sequence, for a replay that must draw exactly what a game
  // drew; SetState puts the generator back there (a fixed seed stays fixed).
  uint64_t State() const { return m_state; }
  void SetState(uint64_t state) { m_state = state; }

 private:
  uint64_t m_state = 0;
  bool m_fixed = false;
};

}  // namespace vorq
