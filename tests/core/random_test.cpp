#include <gtest/gtest.h>

#include "core/random.h"

namespace vorq {
namespace {

// The sequence is part of the game: the same seed must give the same map everywhere.
TEST(Random, FirstValuesArePinnedForTwoSeeds) {
  Random r;
  r.Seed(665);
  std::vector<uint32_t> a;
  for (int i = 0; i < 3; ++i) a.push_back(r.NextBits());
  r.Seed(-43849);
  std::vector<uint32_t> b;
  for (int i = 0; i < 3; ++i) b.push_back(r.NextBits());
  EXPECT_EQ(a, (std::vector<uint32_t>{0xc0cfdd82u, 0x768a90d2u, 0xa58235f0u}));
  EXPECT_EQ(b, (std::vector<uint32_t>{0x18ac4965u, 0x93d5d787u, 0xa144d5b7u}));
}

TEST(Random, ValuesLieInUnitIntervalAndResetRepeats) {
  Random r;
  r.Seed(7);
  std::vector<float> first;
  for (int i = 0; i < 1000; ++i) {
    const float v = r.Next();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    if (i < 5) first.push_back(v);
  }
  r.Seed(7);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(r.Next(), first[i]);
  Random a, b;
  a.Reset();
  b.Seed(1);
  b.Reset();
  EXPECT_EQ(a.NextBits(), b.NextBits());
}

// A fixed seed holds for the whole run: the seedings from the clock (the title, the wizard's
// maps) leave the sequence going, and plain seeding (a map's own seed) still works.
TEST(Random, AFixedSeedStopsTheClock) {
  Random fixed, plain;
  fixed.FixSeed(42);
  plain.Seed(42);
  for (int i = 0; i < 3; ++i) {
    fixed.SeedFromClock();
    EXPECT_EQ(fixed.NextBits(), plain.NextBits());
  }
  fixed.Seed(665);
  EXPECT_EQ(fixed.NextBits(), 0xc0cfdd82u);
  fixed.SeedFromClock();
  EXPECT_EQ(fixed.NextBits(), 0x768a90d2u);
}

}  // namespace
}  // namespace vorq
