// The plans of a game between two persons: the host's start message, and both sides' map,
// seed and kinds from it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "net/net_map.h"
#include "net/net_plan.h"
#include "support/test_support.h"

namespace vorq::net {
namespace {

TEST(NetPlan, BothSidesPlayTheSameMapAndSeedEachAsAPerson) {
  testing::TempFolder dir;
  const auto hostMap = dir.Path() / "host" / "Kasen.tvm";
  const auto guestMap = dir.Path() / "guest" / "Kasen.tvm";
  std::filesystem::create_directories(hostMap.parent_path());
  std::filesystem::create_directories(guestMap.parent_path());
  std::ofstream(hostMap, std::ios::binary) << "river\r\n";
  std::filesystem::copy_file(hostMap, guestMap);

  for (const int hostSide : {kBlue, kRed}) {
    const StartInfo start = HostStart(hostMap, hostSide, -77);
    // What travels reads back the same.
    ASSERT_EQ(ReadStart(StartPayload(start)), start);
    EXPECT_EQ(start.MapName, "Kasen.tvm");
    EXPECT_EQ(start.MapSum, MapFileSum(hostMap));
    const NetPlan host = HostPlan(start, hostMap);
    std::string error;
    const auto guest = GuestPlan(start, {guestMap.parent_path()}, error);
    ASSERT_TRUE(guest) << error;
    EXPECT_EQ(guest->MapFile, guestMap);
    EXPECT_EQ(host.Seed, -77);
    EXPECT_EQ(guest->Seed, -77);
    EXPECT_EQ(host.MySide, hostSide);
    EXPECT_EQ(guest->MySide, 1 - hostSide);
    EXPECT_EQ(host.Kinds[static_cast<size_t>(hostSide)], Person);
    EXPECT_EQ(host.Kinds[static_cast<size_t>(1 - hostSide)], kPeerKind);
    EXPECT_EQ(guest->Kinds[static_cast<size_t>(hostSide)], kPeerKind);
    EXPECT_EQ(guest->Kinds[static_cast<size_t>(1 - hostSide)], Person);
  }
}

TEST(NetPlan, TheGuestRefusesAMissingMapOrAComputersGame) {
  testing::TempFolder dir;
  const auto hostMap = dir.Path() / "Kasen.tvm";
  std::ofstream(hostMap, std::ios::binary) << "river\r\n";
  const auto empty = dir.Path() / "empty";
  std::filesystem::create_directories(empty);
  std::string error;
  EXPECT_FALSE(GuestPlan(HostStart(hostMap, kBlue, 1), {empty}, error));
  EXPECT_NE(error.find("Kasen.tvm"), std::string::npos);

  StartInfo computers = HostStart(hostMap, kBlue, 1);
  computers.Kinds = {Dravel, Person};
  error.clear();
  EXPECT_FALSE(GuestPlan(computers, {dir.Path()}, error));
  EXPECT_NE(error.find("人間同士"), std::string::npos);
}

}  // namespace
}  // namespace vorq::net
