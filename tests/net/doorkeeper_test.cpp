// The host's door: the wait after used-up tries grows, stops growing, and holds up nobody
// else.

#include <gtest/gtest.h>

#include "net/doorkeeper.h"

namespace vorq::net {
namespace {

TEST(NetDoorkeeper, TheWaitDoublesUpToFiveMinutesForThatAddressAlone) {
  Doorkeeper door;
  EXPECT_EQ(door.WaitLeft("10.0.0.1", 0), 0u);
  const uint32_t expected[] = {1000,  2000,   4000,   8000,   16000, 32000,
                               64000, 128000, 256000, 300000, 300000};
  int64_t now = 0;
  for (const uint32_t pause : expected) {
    EXPECT_EQ(door.TriesUsedUp("10.0.0.1", now), pause);
    EXPECT_EQ(door.WaitLeft("10.0.0.1", now), pause);
    EXPECT_EQ(door.WaitLeft("10.0.0.1", now + pause - 1), 1u);
    EXPECT_EQ(door.WaitLeft("10.0.0.1", now + pause), 0u);
    EXPECT_EQ(door.WaitLeft("10.0.0.2", now), 0u);
    now += pause;
  }
}

TEST(NetDoorkeeper, ManyAddressesDoNotGrowTheDoorWithoutEnd) {
  Doorkeeper door;
  for (int i = 0; i < 3000; ++i) door.TriesUsedUp("a" + std::to_string(i), i);
  // The newest are still remembered; the oldest were forgotten to make room.
  EXPECT_GT(door.WaitLeft("a2999", 3000), 0u);
  EXPECT_EQ(door.WaitLeft("a0", 10), 0u);
}

}  // namespace
}  // namespace vorq::net
