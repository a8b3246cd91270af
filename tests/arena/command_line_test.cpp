#include "arena/command_line.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "players/planner/planner_player.h"

namespace vorq::arena {
namespace {

// Passes "/program" as the program folder, so the default map path checked below is resolved under
// it.
std::string Parse(const std::vector<std::string>& args, Options& o) {
  return ParseArguments(args, "/program", o);
}

// Each case only checks that the error mentions the given text, not its exact wording. Seed
// 2147483647 with two games is refused because the second game would need seed 2147483648. Seed
// 2147483641 with two games, swap and rotate gives 2 × 4 = 8 games with seeds
// 2147483641..2147483648, so the last one overflows and the error names the 8 games. A generated
// range of 0..1000000 is refused because one round per map would make 1000001 games, one more than
// --games accepts.
TEST(ParseArguments, RefusesBadValuesAndOverflowingSeedsWithAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{"--games"}, "--games"},
      {{"--games", "0"}, "--games"},
      {{"--games", "1000001"}, "--games"},
      {{"--games", "99999999999999999999"}, "--games"},
      {{"--games", "12x"}, "--games"},
      {{"--seed", "2147483648"}, "--seed"},
      {{"--seed", "-2147483649"}, "--seed"},
      {{"--seed", "2147483647", "--games", "2"}, "2147483647"},
      {{"--seed", "2147483641", "--games", "2", "--swap", "--rotate"}, "8 games"},
      {{"--max-turns", "0"}, "--max-turns"},
      {{"--stall-turns", "-1"}, "--stall-turns"},
      {{"--jobs", "0"}, "--jobs"},
      {{"--jobs", ""}, "--jobs"},
      {{"--blue", "human"}, "computer players only"},
      {{"--red", "nobody"}, "nobody"},
      {{"--blue"}, "--blue"},
      {{"--map"}, "--map"},
      {{"--fast"}, "--fast"},
      {{"--generate", "1001:5"}, "--generate"},
      {{"--generate", "500"}, "--generate"},
      {{"--generate", "500:"}, "--generate"},
      {{"--generate", "500:9..3"}, "--generate"},
      {{"--generate", "500:0..1000000"}, "--generate"},
      {{"--generate", "500:2147483648"}, "--generate"},
      {{"--generate", "500:1..x"}, "--generate"},
      {{"--map", "x.tvm", "--generate", "500:1"}, "exclude"},
      {{"--think", "fast"}, "--think"},
      {{"--think", "0"}, "--think"},
      {{"--think"}, "--think"},
      {{"--planner-threads", "0"}, "--planner-threads"},
  };
  for (const auto& c : cases) {
    // A fresh Options for every case, so no case leans on values left over from an earlier one.
    Options o;
    const std::string error = Parse(c.args, o);
    EXPECT_NE(error.find(c.mentions), std::string::npos)
        << ::testing::PrintToString(c.args) << " gave '" << error << "'";
  }
}

TEST(ParseArguments, ReadsEveryOption) {
  Options o;
  // "computer" selects BaseComputer. Stall turns of 0 is accepted here, while -1 is refused above.
  ASSERT_EQ(Parse({"--red", "computer", "--map", "x.tvm", "--games", "7", "--seed", "-5",
                   "--max-turns", "1", "--stall-turns", "0", "--jobs", "3", "--json", "--swap",
                   "--rotate", "--check", "--quiet"},
                  o),
            "");
  EXPECT_EQ(o.Red, BaseComputer);
  EXPECT_EQ(o.Map, "x.tvm");
  EXPECT_EQ(o.Games, 7);
  EXPECT_EQ(o.Seed, -5);
  EXPECT_EQ(o.Limits.MaxTurns, 1);
  EXPECT_EQ(o.Limits.StallTurns, 0);
  EXPECT_EQ(o.Jobs, 3);
  EXPECT_TRUE(o.Json && o.Swap && o.Rotate && o.Limits.Check && o.Quiet);
  // Seven games, each played in four variants (swapped kinds times rotated map), gives 7 × 4 = 28.
  EXPECT_EQ(GamesInRun(o), 28);

  // The defaults with no arguments: the map is data/Hantou.tvm beside the program and Jobs is at
  // least one. Planner budget 0 and one planner thread are the values left when --think and
  // --planner-threads are not given.
  Options d;
  ASSERT_EQ(Parse({}, d), "");
  EXPECT_EQ(d.Map, std::filesystem::path("/program/data/Hantou.tvm"));
  EXPECT_GE(d.Jobs, 1);
  EXPECT_EQ(d.Limits.MaxTurns, 300);
  EXPECT_EQ(d.Limits.StallTurns, 200);
  EXPECT_EQ(d.Limits.PlannerBudget, 0);
  EXPECT_EQ(d.Limits.PlannerThreads, 1);
}

// --think takes one of the three named settings, mapped through PlannerBudget, or a plain positive
// count used as the budget itself.
TEST(ParseArguments, ThinkTakesTheThreeSettingsOrACount) {
  const struct {
    std::vector<std::string> args;
    int budget;
  } cases[] = {
      {{"--blue", "planner", "--think", "short"}, PlannerBudget(PlannerThinking::Short)},
      {{"--think", "normal"}, PlannerBudget(PlannerThinking::Normal)},
      {{"--think", "long"}, PlannerBudget(PlannerThinking::Long)},
      {{"--think", "37", "--planner-threads", "2"}, 37},
  };
  for (const auto& c : cases) {
    Options o;
    ASSERT_EQ(Parse(c.args, o), "") << ::testing::PrintToString(c.args);
    EXPECT_EQ(o.Limits.PlannerBudget, c.budget) << ::testing::PrintToString(c.args);
  }
  Options o;
  // The player's Japanese name is accepted as well as its ASCII one and selects Planner.
  ASSERT_EQ(Parse({"--red", "作戦参謀", "--planner-threads", "2"}, o), "");
  EXPECT_EQ(o.Red, Planner);
  EXPECT_EQ(o.Limits.PlannerThreads, 2);
  EXPECT_LT(PlannerBudget(PlannerThinking::Short), PlannerBudget(PlannerThinking::Normal));
  EXPECT_LT(PlannerBudget(PlannerThinking::Normal), PlannerBudget(PlannerThinking::Long));
}

TEST(ParseArguments, AGeneratedRangeGivesOneRoundPerMapUnlessTheGamesAreGiven) {
  Options o;
  ASSERT_EQ(Parse({"--generate", "850:-3..4"}, o), "");
  ASSERT_TRUE(o.Generate);
  EXPECT_EQ(o.Generate->Difficulty, 850);
  EXPECT_EQ(o.Generate->First, -3);
  EXPECT_EQ(o.Generate->Last, 4);
  // The range -3..4 holds eight map seeds, so without --games the run plays eight games, one round
  // per map.
  EXPECT_EQ(o.Games, 8);
  Options given;
  // Given --games wins over the range size. A single seed sets First and Last to the same value,
  // here the largest int32.
  ASSERT_EQ(Parse({"--games", "3", "--generate", "0:2147483647"}, given), "");
  EXPECT_EQ(given.Games, 3);
  EXPECT_EQ(given.Generate->First, 2147483647);
  EXPECT_EQ(given.Generate->Last, 2147483647);
}

TEST(ParseArguments, ARegionIsItsGeneratedMap) {
  Options o;
  ASSERT_EQ(Parse({"--region", "4", "--games", "100"}, o), "");
  ASSERT_TRUE(o.Generate);
  // Region 4 becomes a generated map of difficulty 181 + 35 × 4 = 321 with the fixed seed -43853.
  // The --games value stays as given.
  EXPECT_EQ(o.Generate->Difficulty, 181 + 35 * 4);
  EXPECT_EQ(o.Generate->First, -43853);
  EXPECT_EQ(o.Generate->Last, -43853);
  EXPECT_EQ(o.Games, 100);
  // Regions outside 0..10 and non-numbers are refused, and so is a region combined with --map.
  for (const char* bad : {"11", "-1", "x"}) {
    Options refused;
    EXPECT_NE(Parse({"--region", bad}, refused).find("--region"), std::string::npos) << bad;
  }
  Options both;
  EXPECT_NE(Parse({"--map", "a.tvm", "--region", "2"}, both), "");
}

// With rotate, each round is two games, as drawn then turned. The map seed advances once per
// round: 10, 11, 12, then it wraps back to 10, which gives 4 rounds × 2 = 8 games. Generated games
// carry a recipe and no map pointer.
TEST(ScheduleGames, GeneratedMapsTakeTheNextSeedEachRoundAndStartAgain) {
  Options o;
  o.Generate = GenerateRange{350, 10, 12};
  o.Games = 4;
  o.Rotate = true;
  const auto games = ScheduleGames(o, nullptr);
  ASSERT_EQ(games.size(), 8u);
  const int32_t mapSeeds[] = {10, 10, 11, 11, 12, 12, 10, 10};
  for (size_t i = 0; i < games.size(); ++i) {
    ASSERT_TRUE(games[i].Recipe);
    EXPECT_EQ(games[i].Recipe->Difficulty, 350);
    EXPECT_EQ(games[i].Recipe->Seed, mapSeeds[i]) << i;
    EXPECT_EQ(games[i].Turned, i % 2 == 1);
    EXPECT_EQ(games[i].Map, nullptr);
  }
}

// Three games with swap and rotate give 12 games. Their seeds run from 2147483636 up by one each,
// so game 12 takes 2147483647 without overflowing.
TEST(ScheduleGames, EveryGameHasItsOwnSeedAndEachRoundPlaysEveryVariant) {
  ArenaMap map;
  Options o;
  o.Games = 3;
  o.Seed = 2147483636;  // the last game takes the largest seed
  o.Swap = true;
  o.Rotate = true;
  const auto games = ScheduleGames(o, &map);
  ASSERT_EQ(games.size(), 12u);
  std::set<std::pair<bool, bool>> variants;  // (turned, kinds exchanged) in a round
  for (size_t i = 0; i < games.size(); ++i) {
    EXPECT_EQ(games[i].Number, static_cast<int>(i) + 1);
    EXPECT_EQ(games[i].Seed, o.Seed + static_cast<int32_t>(i));
    EXPECT_EQ(games[i].Map, &map);
    // Within the first round, odd indices have their kinds exchanged and indices 2 and 3 are
    // turned, so the four games cover all four (turned, exchanged) pairs.
    if (i < 4) variants.insert({games[i].Turned, i % 2 == 1});
  }
  EXPECT_EQ(games.back().Seed, 2147483647);
  EXPECT_EQ(variants.size(), 4u);
  EXPECT_FALSE(games[0].Turned);
  EXPECT_TRUE(games[2].Turned);

  o.Blue = BaseComputer;
  o.Red = Dravel;  // the schedule does not care whether the player exists yet
  const auto mixed = ScheduleGames(o, &map);
  // Kinds exchanged on odd games: game 1 keeps BLUE BaseComputer, and game 2 puts Dravel on BLUE
  // and BaseComputer on RED.
  EXPECT_EQ(mixed[0].Blue, BaseComputer);
  EXPECT_EQ(mixed[1].Blue, Dravel);
  EXPECT_EQ(mixed[1].Red, BaseComputer);
}

}  // namespace
}  // namespace vorq::arena
