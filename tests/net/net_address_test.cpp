// Ports, addresses and player names as a person types them.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "net/net_address.h"
#include "net/wire.h"

namespace vorq::net {
namespace {

// Zero is an accepted listen port, but signs, letters, spaces and leading zeros are refused even
// when the value, as with 000007000, would be in range.
TEST(NetAddress, ListenPortsAreDigitsUpTo65535) {
  const struct {
    std::string text;
    std::optional<uint16_t> port;
  } rows[] = {
      {"0", 0},
      {"7000", 7000},
      {"65535", 65535},
      {"65536", std::nullopt},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"70a", std::nullopt},
      {" 70", std::nullopt},
      {"000007000", std::nullopt},
  };
  for (const auto& r : rows) EXPECT_EQ(ReadListenPort(r.text), r.port) << r.text;
}

// Unlike a listen port, port 0 is refused once a host is named. An IPv6 address must be in
// brackets, so ::1:7000 is refused. A host with a space, a line break or an @ is rejected.
TEST(NetAddress, HostAndPortNeedBothAndBracketsForIpv6) {
  const struct {
    std::string text;
    std::optional<HostAndPort> read;
  } rows[] = {
      {"localhost:7000", HostAndPort{"localhost", 7000}},
      {"192.168.1.20:1", HostAndPort{"192.168.1.20", 1}},
      {"[::1]:65535", HostAndPort{"::1", 65535}},
      {"example.org:0", std::nullopt},
      {"example.org:65536", std::nullopt},
      {"example.org", std::nullopt},
      {":7000", std::nullopt},
      {"[]:7000", std::nullopt},
      {"::1:7000", std::nullopt},
      {"a b:7000", std::nullopt},
      {"host\n:7000", std::nullopt},
      {"user@host:7000", std::nullopt},
      {"host:70x", std::nullopt},
  };
  for (const auto& r : rows) EXPECT_EQ(ReadHostAndPort(r.text), r.read) << r.text;
}

TEST(NetAddress, TheHostShowsTheAddressesOthersCanReach) {
  using List = std::vector<std::string>;
  EXPECT_EQ(ShownAddresses({"127.0.0.1", "fe80::1%eth0", "2001:db8::5", "192.168.1.20", "::1",
                            "169.254.3.4", "10.0.0.7", "192.168.1.20"}),
            (List{"192.168.1.20", "10.0.0.7", "2001:db8::5"}));
  EXPECT_EQ(ShownAddresses({"127.0.0.1", "::1"}), List{"127.0.0.1"});
  EXPECT_EQ(ShownAddresses({}), List{"127.0.0.1"});
  EXPECT_EQ(ShownAddresses({"FE80::2", "2001:DB8::1"}), List{"2001:DB8::1"});
}

TEST(NetAddress, NamesAreCleanedTrimmedAndCut) {
  EXPECT_EQ(CleanPlayerName("  太郎\t "), "太郎");
  EXPECT_EQ(CleanPlayerName("\n \x1b"), "");
  std::string longName;
  // Each of the forty characters takes three bytes, so the size checks below catch a cut that
  // splits a character.
  for (int i = 0; i < 40; ++i) longName += "漢";  // 120 bytes
  const std::string cut = CleanPlayerName(longName);
  EXPECT_LE(cut.size(), kMaxNameBytes);
  EXPECT_EQ(cut.size() % 3, 0u);  // whole characters only
  EXPECT_TRUE(IsCleanText(cut));

  EXPECT_EQ(DefaultPlayerName("hanako"), "hanako");
  // A name that cleans down to nothing falls back to プレイヤー.
  EXPECT_EQ(DefaultPlayerName(" \r"), "プレイヤー");
}

}  // namespace
}  // namespace vorq::net
