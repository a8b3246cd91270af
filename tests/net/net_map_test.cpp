// The guest finds the host's map among its own by the sum of the file's bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "net/net_map.h"
#include "support/test_support.h"

namespace vorq::net {
namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

TEST(NetMap, TheGuestPlaysOnlyAFileWithTheHostsBytes) {
  testing::TempFolder dir;
  const auto data = dir.Path() / "data";
  const auto mine = dir.Path() / "mine";
  std::filesystem::create_directories(data);
  std::filesystem::create_directories(mine);
  Write(data / "Kasen.tvm", "river\r\n1\r\n");
  Write(mine / "Kasen.tvm", "river, edited\r\n1\r\n");
  Write(mine / "Copy.tvm", "river\r\n1\r\n");
  Write(mine / "Other.tvm", "other\r\n");
  const uint64_t river = MapFileSum(data / "Kasen.tvm");
  EXPECT_NE(river, MapFileSum(mine / "Kasen.tvm"));
  EXPECT_NE(river, MapFileSum(mine / "Other.tvm"));

  // By name first, in folder order, but only with the same bytes.
  EXPECT_EQ(FindMapBySum({mine, data}, "Kasen.tvm", river), data / "Kasen.tvm");
  EXPECT_EQ(FindMapBySum({mine, data}, "Kasen.tvm", MapFileSum(mine / "Kasen.tvm")),
            mine / "Kasen.tvm");
  // Renamed on this machine: found by its bytes.
  std::filesystem::remove(data / "Kasen.tvm");
  EXPECT_EQ(FindMapBySum({data, mine}, "Kasen.tvm", river), mine / "Copy.tvm");
  // A name that leads out of the folders is not followed.
  EXPECT_EQ(FindMapBySum({data}, "../mine/Copy.tvm", river), std::nullopt);
  EXPECT_EQ(FindMapBySum({data, mine}, "Kasen.tvm", river ^ 1), std::nullopt);
  EXPECT_EQ(FindMapBySum({dir.Path() / "none"}, "Kasen.tvm", river), std::nullopt);
}

}  // namespace
}  // namespace vorq::net
