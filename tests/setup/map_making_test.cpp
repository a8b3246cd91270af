// Generated maps as the wizard, the past list and the command line put them on the board.

#include <gtest/gtest.h>

#include "core/board_setup.h"
#include "setup/campaign.h"
#include "setup/campaign_battle.h"
#include "setup/map_catalogue.h"
#include "setup/map_making.h"
#include "support/test_support.h"

namespace vorq::testing {
namespace {

// Generator data is loaded once from the data folder beside the program and shared by every test
// in this file; a failed load is reported and yields an empty GeneratorData.
const GeneratorData& Data() {
  static const GeneratorData data = [] {
    std::string error;
    auto d = LoadGeneratorData(ProgramFolder() / "data", error);
    EXPECT_TRUE(d) << error;
    return d.value_or(GeneratorData{});
  }();
  return data;
}

// Holds what must match when the same map is made twice: the terrain, each side's unit count and
// the map name. The defaulted equality compares all three.
struct Board {
  std::array<int32_t, kCells> Terrain;
  std::array<int32_t, 2> UnitCount;
  std::string Name;
  bool operator==(const Board&) const = default;
};

Board Of(const GameState& s) {
  return {s.Terrain, s.UnitCount, s.MapName};
}

TEST(MapMaking, AKeptMapComesBackAsTheSameMapWithTheSameName) {
  TestGame t;
  TempFolder dir;
  const auto file = dir.Path() / "oldmap";
  const std::pair<int, int32_t> maps[] = {{500, 1234}, {1000, -30000}, {0, 29999}};
  std::vector<Board> made;
  for (const auto& [difficulty, seed] : maps) {
    ASSERT_TRUE(MakeGeneratedMap(t.game, Data(), difficulty, seed));
    // A generated board has no map file but does have a name.
    EXPECT_TRUE(t.s.MapFile.empty());
    EXPECT_FALSE(t.s.MapName.empty());
    EXPECT_TRUE(IsPlayableBoard(t.s));
    made.push_back(Of(t.s));
    // Every pair goes into the same file, together with its seed, difficulty and name.
    ASSERT_EQ(KeepMap(file, {seed, difficulty, t.s.MapName}), KeepResult::Kept);
  }
  // Another map in between, then each kept one again from the list.
  ASSERT_TRUE(MakeGeneratedMap(t.game, Data(), 300, 77));
  // Only the kept file supplies records, so the list must hold exactly the three kept maps, with
  // record i matching made[i].
  const PastList list = BuildPastList(t.s.CampaignProgress, {}, ReadOldMaps(file));
  ASSERT_EQ(list.Records.size(), made.size());
  for (size_t i = 0; i < made.size(); ++i) {
    const OldMapRecord& r = list.Records[i];
    EXPECT_EQ(list.Names[i], made[i].Name);
    // Remaking the map from only the stored difficulty and seed must reproduce the board, even
    // though another map was generated in between.
    ASSERT_TRUE(MakeGeneratedMap(t.game, Data(), r.Difficulty, r.Seed));
    EXPECT_EQ(Of(t.s), made[i]) << i;
  }
}

// A won region chosen from the past list is the very map the campaign played there: the
// same terrain and the same starting units, under the region's name.
TEST(MapMaking, AWonRegionComesBackAsTheCampaignPlayedItUnderItsOwnName) {
  // For each region, a campaign game prepares the region, and a separate game then rebuilds it
  // from just the name and seed in the campaign's region tables.
  for (const int region : {1, 7}) {
    TestGame campaign;
    FillRegionTables(campaign.s);
    ASSERT_TRUE(PrepareRegion(campaign.game, region, GeneratorMaker(Data())));
    const auto i = static_cast<size_t>(region);
    const CampaignRegion where{campaign.s.RegionNames[i], campaign.s.RegionSeeds[i]};
    TestGame past;
    ASSERT_TRUE(MakeRegionMap(past.game, Data(), region, where));
    EXPECT_EQ(past.s.MapName, where.Name);
    // The caption is the game name, a full-width colon and the region name.
    EXPECT_EQ(past.view.Caption, "Vorq：" + where.Name);
    EXPECT_EQ(past.s.Terrain, campaign.s.Terrain) << region;
    EXPECT_EQ(past.s.Occupant, campaign.s.Occupant) << region;
    EXPECT_EQ(past.s.UnitCount, campaign.s.UnitCount) << region;
  }
}

TEST(MapMaking, TheGenerateOptionTakesADifficultyAndASeed) {
  struct Case {
    const char* Text;
    bool Ok;
    int Difficulty;
    int32_t Seed;
  };
  // A valid text is two optionally signed decimal numbers joined by a colon, with the difficulty
  // from 0 to 1000 and a seed that fits int32; a missing part, an out-of-range value or a stray
  // space rejects the whole text.
  const Case cases[] = {
      {"500:1234", true, 500, 1234},
      {"0:-30000", true, 0, -30000},
      {"1000:2147483647", true, 1000, 2147483647},
      {"+7:+8", true, 7, 8},
      {"1001:5", false, 0, 0},
      {"-1:5", false, 0, 0},
      {"500", false, 0, 0},
      {"500:", false, 0, 0},
      {"500:2147483648", false, 0, 0},
      {"a:1", false, 0, 0},
      {"5 :1", false, 0, 0},
  };
  for (const Case& c : cases) {
    int difficulty = 0;
    int32_t seed = 0;
    EXPECT_EQ(ParseGenerateOption(c.Text, difficulty, seed), c.Ok) << c.Text;
    // The outputs after a rejected text are not checked.
    if (!c.Ok) continue;
    EXPECT_EQ(difficulty, c.Difficulty) << c.Text;
    EXPECT_EQ(seed, c.Seed) << c.Text;
  }
  Random rng;
  // Twenty draws must each fall within [-30000, 30000).
  for (int i = 0; i < 20; ++i) {
    const int32_t seed = WizardSeed(rng);
    EXPECT_GE(seed, -30000);
    EXPECT_LT(seed, 30000);
  }
}

}  // namespace
}  // namespace vorq::testing
