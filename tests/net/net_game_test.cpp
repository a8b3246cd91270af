// Whole games of computer players through the network on this machine: each preset map
// plays the very game a local arena game of the same kinds and seed plays, and a guest that
// is killed in the middle comes back with the same code and finishes the same game.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/program_folder.h"
#include "net_programs.h"
#include "support/test_support.h"

namespace vorq::net::testing {
namespace {

constexpr const char* kCode = "HJKMNPQR23";

std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Game {
  std::string Map;
  std::string Blue;
  std::string Red;
  std::string Seed;
};

// Host BLUE, guest RED; the lines of both and of the same game played locally.
void ExpectSameAsLocal(const Game& g, const std::vector<std::string>& guestExtra = {}) {
  const std::vector<std::string> common = {"--map",       g.Map, "--seed", g.Seed,
                                           "--max-turns", "6",   "--json"};
  Program host(With({"--serve", "0", "--code", kCode, "--blue", g.Blue}, common));
  const int port = host.Port();
  ASSERT_GT(port, 0) << host.Err();
  Program guest(With({"--connect", "127.0.0.1:" + std::to_string(port), "--code", kCode, "--red",
                      g.Red, "--map", g.Map, "--json"},
                     guestExtra));
  EXPECT_EQ(guest.Wait(), 0) << guest.Err();
  EXPECT_EQ(host.Wait(), 0) << host.Err();
  const std::string local =
      RunLocal(With({"--blue", g.Blue, "--red", g.Red, "--hash", "--quiet"}, common));
  ASSERT_NE(local.find("\"hash\""), std::string::npos);
  const std::string firstLine = WithoutTimes(local.substr(0, local.find('\n') + 1));
  EXPECT_EQ(WithoutTimes(host.Out()), firstLine) << g.Map;
  EXPECT_EQ(WithoutTimes(guest.Out()), firstLine) << g.Map;
}

std::string Preset(const char* file) {
  return (ProgramFolder() / "data" / file).string();
}

TEST(NetGame, EveryPresetMapPlaysTheSameGameAsLocally) {
  const std::vector<Game> games = {
      {Preset("Hantou.tvm"), "miskel", "dravel", "3"},
      {Preset("Daiheigen.tvm"), "dravel", "computer", "4"},
      {Preset("Futago.tvm"), "computer", "miskel", "5"},
      {Preset("Kasen.tvm"), "dravel", "dravel", "6"},
      {Preset("Mori.tvm"), "miskel", "miskel", "7"},
      {Preset("Sangaku.tvm"), "computer", "dravel", "8"},
  };
  for (const Game& g : games) ExpectSameAsLocal(g);
}

TEST(NetGame, AGuestKilledInTheMiddleComesBackAndFinishesTheSameGame) {
  const std::string map = Preset("Hantou.tvm");
  const std::vector<std::string> common = {"--map",       map, "--seed", "9",
                                           "--max-turns", "8", "--json"};
  vorq::testing::TempFolder records;
  Program host(With(
      {"--serve", "0", "--code", kCode, "--blue", "miskel", "--record", records.Path().string()},
      common));
  const int port = host.Port();
  ASSERT_GT(port, 0) << host.Err();
  const std::string address = "127.0.0.1:" + std::to_string(port);
  {
    Program doomed({"--connect", address, "--code", kCode, "--red", "dravel", "--map", map,
                    "--die-at-turn", "4"});
    doomed.Wait();
    ASSERT_TRUE(doomed.Killed()) << doomed.Err();
    EXPECT_EQ(doomed.Out(), "");
  }
  Program back({"--connect", address, "--code", kCode, "--red", "dravel", "--map", map, "--json"});
  EXPECT_EQ(back.Wait(), 0) << back.Err();
  EXPECT_EQ(host.Wait(), 0) << host.Err();
  EXPECT_NE(host.Err().find("the link dropped"), std::string::npos) << host.Err();
  const std::string local =
      RunLocal(With({"--blue", "miskel", "--red", "dravel", "--hash", "--quiet"}, common));
  const std::string firstLine = WithoutTimes(local.substr(0, local.find('\n') + 1));
  EXPECT_EQ(WithoutTimes(host.Out()), firstLine);
  EXPECT_EQ(WithoutTimes(back.Out()), firstLine);
  // The host's replay of the game, the guest's absence and all, plays again as it went.
  const auto replay = records.Path() / "net-blue-seed-9.vrp";
  ASSERT_TRUE(std::filesystem::exists(replay));
  Program verify({"--verify-replay", replay.string()});
  EXPECT_EQ(verify.Wait(), 0) << verify.Out();
}

// The checked build (address sanitizer) runs every computation several times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// 作戦参謀 given many simulations thinks well over the ten seconds of silence after which a
// link counts as dropped, between the turn's start and its first action. The link is served
// while it thinks: neither side sees the link drop, and the game is the local one.
TEST(NetGame, AComputerThinkingLongerThanTheSilenceKeepsTheLink) {
  if (kSanitized) {
    GTEST_SKIP() << "under the sanitizers 作戦参謀 thinks many times slower than the test's time "
                    "allows; the plain build runs it";
  }
  const std::string map = Preset("Hantou.tvm");
  const std::vector<std::string> common = {"--map", map,       "--seed", "7",     "--max-turns",
                                           "1",     "--think", "80000",  "--json"};
  Program host(With({"--serve", "0", "--code", kCode, "--blue", "planner"}, common));
  const int port = host.Port();
  ASSERT_GT(port, 0) << host.Err();
  Program guest(
      With({"--connect", "127.0.0.1:" + std::to_string(port), "--code", kCode, "--red", "computer"},
           common));
  EXPECT_EQ(guest.Wait(), 0) << guest.Err();
  EXPECT_EQ(host.Wait(), 0) << host.Err();
  EXPECT_EQ(host.Err().find("the link dropped"), std::string::npos) << host.Err();
  EXPECT_EQ(guest.Err().find("the link dropped"), std::string::npos) << guest.Err();
  const std::string local =
      RunLocal(With({"--blue", "planner", "--red", "computer", "--hash", "--quiet"}, common));
  const std::string firstLine = WithoutTimes(local.substr(0, local.find('\n') + 1));
  EXPECT_EQ(WithoutTimes(host.Out()), firstLine);
  EXPECT_EQ(WithoutTimes(guest.Out()), firstLine);
}

TEST(NetGame, TheCommandLineRefusesWhatANetworkGameCannotBe) {
  const std::vector<std::vector<std::string>> bad = {
      {"--serve", "0", "--blue", "miskel", "--red", "dravel"},
      {"--serve", "0"},
      {"--connect", "127.0.0.1:1", "--red", "dravel"},
      {"--connect", "127.0.0.1", "--code", kCode, "--red", "dravel"},
      {"--serve", "0", "--code", "SHORT", "--blue", "miskel"},
      {"--serve", "0", "--code", "ABCDEFGH10", "--blue", "miskel"},
      {"--serve", "0", "--blue", "miskel", "--games", "2"},
      {"--serve", "0", "--blue", "miskel", "--connect", "127.0.0.1:5"},
  };
  for (const auto& args : bad) {
    Program p(args);
    EXPECT_EQ(p.Wait(), 2) << args[0] << " " << args[1] << " " << args.size();
  }
}

}  // namespace
}  // namespace vorq::net::testing
