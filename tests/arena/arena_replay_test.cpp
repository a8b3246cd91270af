// Every pairing of the computer players on every preset map, a generated map and a campaign
// region, recorded by the arena and played again from the record alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "arena/arena.h"
#include "arena/report.h"
#include "core/program_folder.h"
#include "replay/replay_format.h"
#include "replay/replay_run.h"
#include "setup/campaign.h"

namespace vorq::arena {
namespace {

// The four computer kinds paired below. The first test takes every unordered pair, a kind against
// itself included, so 4 + 3 + 2 + 1 = 10 games per map.
const PlayerKind kKinds[] = {BaseComputer, Miskel, Dravel, Planner};

// Plays the game, reads its replay back and verifies it; returns what failed, if anything.
std::string RecordAndVerify(Shared& shared, const GamePlan& plan, int maxTurns) {
  Limits limits;
  // Each game runs with the caller's turn cap and a planner budget of 4.
  limits.MaxTurns = maxTurns;
  limits.PlannerBudget = 4;
  std::string text;
  // PlayGame fills text with the replay record; its result supplies the turns, ending and winner
  // the record is checked against.
  const GameResult result = PlayGame(shared, limits, plan, nullptr, &text);
  std::string error;
  const auto replay = replay::ReadReplay(text, error);
  if (!replay) return "unreadable: " + error;
  // The record must end at the same turn the played game ended on.
  if (!replay->End || replay->End->Turn != result.Turns) return "no ending or another turn";
  // Only a won game has a winner; every other ending is compared as -1.
  const int winner = result.End == Ending::Won ? result.Winner : -1;
  if (replay->End->Winner != winner) return "another winner in the record";
  const replay::Verdict v = replay::Verify(*replay, shared.Dirs());
  // A refusal is reported before a mismatch, since a refused replay has no difference to show.
  if (!v.Refusal.empty()) return "refused: " + v.Refusal;
  if (!v.Ok) return "differs: " + v.FirstDifference.value_or("");
  if (v.Turns != result.Turns || v.Winner != winner) return "another result when replayed";
  // An empty string means the game passed, which is why callers compare against "".
  return "";
}

TEST(ArenaReplay, EveryPairingOnEveryPresetMapReplaysTheSame) {
  Shared shared(FoldersBesideProgram(ProgramFolder()));
  std::vector<ArenaMap> maps;
  for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder() / "data")) {
    if (entry.path().extension() != ".tvm") continue;
    std::string error;
    auto map = ReadArenaMap(entry.path(), error);
    ASSERT_TRUE(map) << error;
    maps.push_back(*map);
  }
  ASSERT_GE(maps.size(), 6u);
  int number = 0;
  for (const ArenaMap& map : maps) {
    for (size_t b = 0; b < std::size(kKinds); ++b) {
      for (size_t r = b; r < std::size(kKinds); ++r) {
        GamePlan plan;
        // Numbers run on across all maps, so every game gets its own seed (101, 102, ...).
        // Even-numbered games play the map turned.
        plan.Number = ++number;
        plan.Seed = 100 + number;
        plan.Blue = kKinds[b];
        plan.Red = kKinds[r];
        plan.Turned = number % 2 == 0;
        // The plan points into maps, which is no longer resized once the loop starts, so the
        // pointer stays valid.
        plan.Map = &map;
        EXPECT_EQ(RecordAndVerify(shared, plan, 3), "")
            << KindAscii(plan.Blue) << " vs " << KindAscii(plan.Red) << " on " << map.Name;
      }
    }
  }
}

TEST(ArenaReplay, GeneratedMapsAndCampaignRegionsReplayTheSame) {
  Shared shared(FoldersBesideProgram(ProgramFolder()));
  std::string error;
  ASSERT_TRUE(shared.LoadGenerator(error)) << error;
  GameState regions;
  FillRegionTables(regions);
  // Each recipe is a difficulty, a seed and a region index. -1 marks a plain generated map;
  // regions 10 and 3 take their difficulty and seed from the tables FillRegionTables filled.
  const std::vector<MapRecipe> recipes = {
      {500, 7, -1},
      {RegionDifficulty(10), regions.RegionSeeds[10], 10},
      {RegionDifficulty(3), regions.RegionSeeds[3], 3},
  };
  int number = 0;
  for (const MapRecipe& recipe : recipes) {
    GamePlan plan;
    plan.Number = ++number;
    plan.Seed = 40 + number;
    // Numbers 1, 2 and 3 give Miskel vs Dravel, Dravel vs Planner and Planner vs BaseComputer.
    plan.Blue = kKinds[number % 4];
    plan.Red = kKinds[(number + 1) % 4];
    plan.Recipe = recipe;
    EXPECT_EQ(RecordAndVerify(shared, plan, 6), "") << recipe.Difficulty << ":" << recipe.Seed;
  }
}

}  // namespace
}  // namespace vorq::arena
