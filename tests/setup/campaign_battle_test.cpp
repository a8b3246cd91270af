/*
 * Checks how a campaign region becomes a battle. PrepareRegion hands the region's difficulty and
 * seed to a map maker, then names the board and the caption after the region. StartCampaignBattle
 * then sets the sides and the music. FakeMaker replaces the generator with a fixed small board and
 * records what it was given, so the tests see exactly which arguments PrepareRegion derived. One
 * test uses the real generator data for every region. The last one checks that a saved and
 * reloaded campaign battle still records its win.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actions/save_slots.h"
#include "actions/turn_cycle.h"
#include "core/board_setup.h"
#include "core/music.h"
#include "core/reach_library.h"
#include "rules/campaign_progress.h"
#include "rules/victory.h"
#include "setup/campaign.h"
#include "setup/campaign_battle.h"
#include "setup/map_generator.h"
#include "support/test_support.h"

namespace vorq {
namespace {

// A map maker that puts a small board in place of the generator's and notes what it was
// asked for: a BLUE city and infantry at the bottom, a RED city and tank at the top.
struct FakeMaker {
  // Stays -1 until the maker runs, so a test can tell whether it was called.
  int Difficulty = -1;
  int32_t Seed = 0;
  bool Fails = false;
  MapMaker Make() {
    // Captures this, so the FakeMaker must outlive the returned MapMaker and every call of it.
    return [this](Game& game, int difficulty, int32_t seed) {
      Difficulty = difficulty;
      Seed = seed;
      ResetGame(game);
      GameState& s = game.S;
      s.Terrain.fill(0);
      s.Terrain[0] = 6;
      s.Terrain[299] = 7;
      s.Occupant[1] = 1 + kInfantry;
      s.Occupant[298] = 1 + kTank + 100;
      // The board is built even when failure is reported, so a failing call still shows what
      // PrepareRegion does with a refused map.
      return !Fails;
    };
  }
};

struct CampaignGame : testing::TempFolderGame {
  CampaignGame() {
    FillRegionTables(s);
    // A map file set beforehand lets the tests check that preparing a region clears it.
    s.MapFile = "old.tvm";
  }
};

TEST(CampaignBattle, ARegionIsGeneratedFromItsSeedAndDifficulty) {
  for (int region : {0, 4, 10}) {
    CampaignGame g;
    FakeMaker maker;
    ASSERT_TRUE(PrepareRegion(g.t.game, region, maker.Make()));
    const std::string name = g.s.RegionNames[static_cast<size_t>(region)];
    // Difficulty rises by 35 a region from 181: region 4 gives 321 and region 10 gives 531.
    EXPECT_EQ(maker.Difficulty, 181 + 35 * region);
    EXPECT_EQ(maker.Seed, g.s.RegionSeeds[static_cast<size_t>(region)]);
    EXPECT_EQ(g.s.RegionIndex, region);
    EXPECT_EQ(g.t.view.Caption, "Vorq 因縁の戦い：" + name);
    EXPECT_EQ(g.s.MapName, name);
    EXPECT_EQ(g.s.MapFile, "");
    EXPECT_EQ(g.s.UnitCount[kBlue], 1);
    EXPECT_EQ(g.s.Occupant[298], 101);
    EXPECT_TRUE(IsPlayableBoard(g.s));
  }
  // A seed changed from the debug menu is the one generated.
  CampaignGame g;
  FakeMaker maker;
  g.s.RegionSeeds[3] = 12345;
  PrepareRegion(g.t.game, 3, maker.Make());
  EXPECT_EQ(maker.Seed, 12345);
}

TEST(CampaignBattle, EveryRegionHasAPlayableGeneratedMapUnderItsOwnName) {
  std::string error;
  // Uses the real generator data and reach library under the program folder, so it depends on
  // those files being present.
  const auto data = LoadGeneratorData(ProgramFolder() / "data", error);
  ASSERT_TRUE(data) << error;
  ReachLibrary reach(ProgramFolder());
  std::array<int32_t, kCells> previousTerrain{};
  for (int region = 0; region < kRegionCount; ++region) {
    CampaignGame g;
    g.t.game.Reach = &reach;
    ASSERT_TRUE(PrepareRegion(g.t.game, region, GeneratorMaker(*data))) << region;
    EXPECT_TRUE(IsPlayableBoard(g.s)) << region;
    EXPECT_EQ(g.s.MapName, g.s.RegionNames[static_cast<size_t>(region)]);
    EXPECT_EQ(CheckInvariants(g.s), "") << region;
    // Each region its own land.
    EXPECT_NE(g.s.Terrain, previousTerrain) << region;
    previousTerrain = g.s.Terrain;
  }
}

TEST(CampaignBattle, AMapThatCannotBeMadeIsReported) {
  CampaignGame g;
  FakeMaker maker;
  maker.Fails = true;
  EXPECT_FALSE(PrepareRegion(g.t.game, 5, maker.Make()));
  ASSERT_EQ(g.t.view.Messages.size(), 1u);
  // The message names the region asked for, here region 5.
  EXPECT_NE(g.t.view.Messages[0].find("カルデラでの戦い"), std::string::npos);
  // Index 11 is one past the last region and is refused as well.
  EXPECT_FALSE(PrepareRegion(g.t.game, 11, maker.Make()));
}

TEST(CampaignBattle, TheBattleIsBlueAPersonAgainstGeneralDravel) {
  for (const std::string bgm : {"play", "nobgm"}) {
    CampaignGame g;
    FakeMaker maker;
    PrepareRegion(g.t.game, 9, maker.Make());
    // Both sides are set to the computer beforehand to show that starting the battle puts a person
    // on BLUE.
    g.s.PlayerChoice = {Dravel, Dravel};
    g.s.BgmState = bgm;
    g.t.view.Recording = true;
    StartCampaignBattle(g.t.game);
    EXPECT_EQ(g.s.CampaignGame, 1);
    EXPECT_EQ(g.s.PlayerChoice[kBlue], Person);
    EXPECT_EQ(g.s.PlayerChoice[kRed], Dravel);
    EXPECT_TRUE(g.s.WindowEnabled);
    EXPECT_EQ(g.s.CurrentSide, kBlue);
    EXPECT_EQ(g.s.BgmFile, kBlueTune);
    const auto& log = g.t.view.Log;
    const bool march =
        std::find(log.begin(), log.end(), "tune play " + TunePath(g.t.game, kBlueTune).string()) !=
        log.end();
    EXPECT_EQ(march, bgm == "play");
  }
}

TEST(CampaignBattle, ASlotSavedInACampaignBattleStaysOneAndRecordsTheWin) {
  CampaignGame g;
  FakeMaker maker;
  PrepareRegion(g.t.game, 7, maker.Make());
  StartCampaignBattle(g.t.game);
  InstallSlotHooks(g.t.game);
  ASSERT_TRUE(SaveSlot(g.t.game, 2));
  EXPECT_EQ(ListSlots(g.t.game)[2], "因縁の戦い：カラチ湖での決戦");

  // Another game in between, then the campaign battle loaded again.
  g.s.CampaignGame = 0;
  // A different game state is set before loading, so the restored values can only come from the
  // slot.
  g.s.RegionIndex = 0;
  g.s.MapName = "半島での戦い";
  LoadSlot(g.t.game, 2);
  EXPECT_EQ(g.s.CampaignGame, 1);
  EXPECT_EQ(g.s.RegionIndex, 7);
  EXPECT_EQ(g.t.view.Caption, "Vorq 因縁の戦い：カラチ湖での決戦");

  // BLUE takes RED's last city.
  g.s.CityCount[kRed] = 0;
  ASSERT_TRUE(EndOfGameTest(g.t.game));
  EXPECT_EQ(g.s.CampaignProgress, "11111110111");
  g.s.CampaignProgress.clear();
  LoadCampaignProgress(g.t.game);
  EXPECT_EQ(g.s.CampaignProgress, "11111110111");
}

}  // namespace
}  // namespace vorq
