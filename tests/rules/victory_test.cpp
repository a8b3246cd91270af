/*
 * Checks how a game ends and what follows: the end-of-game test, the results report and its
 * casualty figures, the recording of a campaign win, and the return to the title. Front builds a
 * board with the asked number of cities per side, one BLUE infantry unit, the BLUE tune playing
 * and a recording view with an empty log. Tests call EndOfGameTest or CaptureStep, BuildResults,
 * ShowResults and ResultsOk on that game, then read the game state and the view's log. The order
 * of the log entries is itself checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/board_setup.h"
#include "core/music.h"
#include "core/text_file.h"
#include "rules/campaign_progress.h"
#include "rules/capture.h"
#include "rules/victory.h"
#include "support/test_support.h"

namespace vorq {
namespace {

using testing::TempFolder;
using testing::TestGame;

// RED's cities start at this cell and BLUE's at 200, so with up to 100 RED cities the two sides
// never share a cell, and the first RED city is where the unit stands.
constexpr int kTarget = 100;

// Each side holds the cities given; BLUE infantry unit 1 stands on kTarget (a RED city when
// RED holds only one).
struct Front {
  TestGame t;
  GameState& s = t.s;
  Front(int blueCities, int redCities) {
    for (int i = 0; i < blueCities; ++i) s.Terrain[200 + i] = BlueCity;
    for (int i = 0; i < redCities; ++i) s.Terrain[kTarget + i] = RedCity;
    // Called only after every city is written, so it sees both sides' cities on the terrain.
    RebuildPlaces(t.game);
    s.UnitCount[kBlue] = 1;
    s.Units[kBlue][1] = {.Cell = kTarget, .Type = kInfantry, .Acted = 1, .Strength = 10};
    s.Occupant[kTarget] = 1;
    s.BgmState = "play";
    s.BgmFile = kBlueTune;
    s.MapName = "半島での戦い";
    s.TurnEndTimerArmed = true;
    // The log is emptied after setup, so the indexes Find returns count only what the test itself
    // caused.
    t.view.Log.clear();
    t.view.Recording = true;
  }
  // Gives the index of the first entry equal to the whole line, or npos. Because npos is the
  // largest size_t, a missing later entry still passes an EXPECT_LT, which is why the last entry
  // of an ordered chain is asserted present.
  size_t Find(const std::string& line) const {
    const auto& log = t.view.Log;
    const auto it = std::find(log.begin(), log.end(), line);
    return it == log.end() ? std::string::npos : static_cast<size_t>(it - log.begin());
  }
};

TEST(EndOfGame, GoesOnWhileBothSidesHoldACity) {
  Front f(1, 2);
  // Turned off beforehand so the check shows EndOfGameTest turns it back on when the game goes on.
  f.s.TurnEndEnabled = false;
  EXPECT_FALSE(EndOfGameTest(f.t.game));
  EXPECT_TRUE(f.s.TurnEndEnabled);
  EXPECT_EQ(f.s.StopRequested, kFalse);
  EXPECT_FALSE(f.t.view.ResultsShown);
  EXPECT_FALSE(f.s.BoardLocked);
}

TEST(EndOfGame, TakingTheLastCityShowsCaptureOcuThenTheReport) {
  Front f(1, 1);
  // Unit 1 is the BLUE infantry on kTarget, RED's only city, so after this step RED holds no city.
  CaptureStep(f.t.game, 1);
  EXPECT_TRUE(EndOfGameTest(f.t.game));
  const size_t capture = f.Find("capture 7 0 person");
  const size_t ocu = f.Find("sound " + f.t.game.DataFile("ocu.wav").string());
  const size_t report = f.Find("results 0");
  const size_t clear = f.Find("tune play " + TunePath(f.t.game, kVictoryTune).string());
  ASSERT_NE(clear, std::string::npos);
  EXPECT_LT(capture, ocu);
  EXPECT_LT(ocu, report);
  EXPECT_LT(report, clear);
  EXPECT_EQ(f.s.Winner, kBlue);
  EXPECT_TRUE(f.s.BoardLocked);
  EXPECT_EQ(f.s.StopRequested, kTrue);
  EXPECT_EQ(f.s.BgmFile, kVictoryTune);
  EXPECT_FALSE(f.s.TurnEndTimerArmed);
  // The turn-end timer is switched off last, after the victory tune.
  EXPECT_EQ(f.t.view.Log.back(), "timer off");
  EXPECT_EQ(CheckInvariants(f.s), "");
}

TEST(EndOfGame, WinnerAndVictoryTune) {
  struct Case {
    int blueCities, redCities, winner;
    std::string bgm;
    bool tune;
  };
  // With no city on either side RED is named the winner. The victory tune is logged only in the
  // "play" state, yet BgmFile is set to it in every case.
  const Case cases[] = {
      {0, 3, kRed, "play", true},    {2, 0, kBlue, "play", true}, {0, 0, kRed, "play", true},
      {1, 0, kBlue, "nobgm", false}, {0, 1, kRed, "mute", false},
  };
  for (const Case& c : cases) {
    Front f(c.blueCities, c.redCities);
    f.s.BgmState = c.bgm;
    EXPECT_TRUE(EndOfGameTest(f.t.game));
    EXPECT_EQ(f.t.view.LastResults.Winner, c.winner);
    EXPECT_EQ(f.s.Winner, c.winner);
    EXPECT_EQ(f.Find("tune play " + TunePath(f.t.game, kVictoryTune).string()) != std::string::npos,
              c.tune)
        << c.bgm;
    EXPECT_EQ(f.s.BgmFile, kVictoryTune);
  }
}

TEST(Results, CounterWords) {
  // Indexed by unit type; the count of types must match the seven words here.
  const char* const want[] = {"人", "両", "台", "人", "機", "台", "台"};
  for (int type = 0; type < kUnitTypeCount; ++type) EXPECT_STREQ(CounterWord(type), want[type]);
}

TEST(Results, NoLossesGiveZeroEverywhere) {
  Front f(0, 1);
  const ResultsData r = BuildResults(f.t.game, kRed);
  EXPECT_EQ(r.Winner, kRed);
  EXPECT_EQ(r.Headline, "RED");
  EXPECT_EQ(r.HeadlineTail, "の勝利です。");
  EXPECT_EQ(r.LoserLine, "BLUEの都市が無くなりました。");
  EXPECT_EQ(r.PlaceLine, "戦場：\"半島での戦い\"において");
  for (int type = 0; type < kUnitTypeCount; ++type) {
    // The left column counts the loser's losses and the right one the winner's, whichever side
    // wins.
    EXPECT_EQ(r.Table[type][0].Side, kBlue);  // 撃滅数: the loser's losses
    EXPECT_EQ(r.Table[type][1].Side, kRed);   // 被害数: the winner's own
    for (int col = 0; col < 2; ++col) {
      EXPECT_EQ(r.Table[type][col].Type, type);
      EXPECT_EQ(r.Table[type][col].Name, f.s.UnitTypes[type].Name);
      EXPECT_EQ(r.Table[type][col].Count, std::string("0") + CounterWord(type));
    }
  }
  for (const auto& b : r.Blocks) {
    EXPECT_EQ(b.Prisoners, 0);
    EXPECT_EQ(b.Wounded, 0);
    EXPECT_EQ(b.Killed, 0);
  }
}

TEST(Results, CasualtiesDrawTwiceASideFromSideZero) {
  for (int seed = 0; seed < 300; ++seed) {
    Front f(1, 0);
    // BattleStats[type][side] holds the losses, so BLUE's total is 4+6=10 and RED's 12+11=23.
    f.s.BattleStats[0][kBlue] = 4;  // BLUE, the winner, lost 10 points
    f.s.BattleStats[4][kBlue] = 6;
    f.s.BattleStats[1][kRed] = 12;  // RED lost 23
    f.s.BattleStats[6][kRed] = 11;
    f.t.rng.Seed(seed);
    const ResultsData r = BuildResults(f.t.game, kBlue);
    EXPECT_EQ(r.Table[1][0].Count, "12両");
    EXPECT_EQ(r.Table[4][1].Count, "6機");
    EXPECT_EQ(r.Table[6][0].Count, "11台");
    Random mirror;
    mirror.Seed(seed);
    // The draws go side 0 first, two per side. For a total of 10, r1=0.5 gives 10*2=20 → 2
    // prisoners, r2=0.5 gives 10*5.5=55 → 5 wounded, and killed is the remainder, 3. nearbyint
    // rounds halves to even under the default rounding mode.
    const int totals[2] = {10, 23};
    for (int side = 0; side < 2; ++side) {
      const double r1 = mirror.Next(), r2 = mirror.Next();
      const int prisoners = static_cast<int>(std::nearbyint(totals[side] * (r1 * 2 + 1))) / 10;
      const int wounded = static_cast<int>(std::nearbyint(totals[side] * (r2 * 3 + 4))) / 10;
      // The winner's block stands on the right.
      const auto& b = r.Blocks[side == kBlue ? 1 : 0];
      ASSERT_EQ(b.Prisoners, prisoners) << seed;
      ASSERT_EQ(b.Wounded, wounded) << seed;
      ASSERT_EQ(b.Killed, totals[side] - prisoners - wounded);
    }
    // Equal next values show BuildResults took exactly four draws from the game's generator.
    EXPECT_EQ(f.t.rng.Next(), mirror.Next()) << "four draws";
    // A loss total of 10: 1 to 3 prisoners, 4 to 7 wounded.
    EXPECT_GE(r.Blocks[1].Prisoners, 1);
    EXPECT_LE(r.Blocks[1].Prisoners, 3);
    EXPECT_GE(r.Blocks[1].Wounded, 4);
    EXPECT_LE(r.Blocks[1].Wounded, 7);
    EXPECT_GE(r.Blocks[1].Killed, 0);
  }
}

// A recording game whose program folder is a fresh temporary folder.
struct Campaign : testing::TempFolderGame {
  Campaign() { t.view.Recording = true; }
  // The campaign progress file inside the temporary program folder.
  std::filesystem::path File() const { return TempFolderGame::File("savedat"); }
};

TEST(Results, ACampaignBattleWonByBlueIsRecorded) {
  struct Case {
    int campaign, winner, region;
    std::string progress;  // afterwards; empty: untouched and no file
  };
  // A BLUE win sets the region's character to "0", both for campaign 1 and for -1. A RED win or a
  // game outside a campaign leaves the progress as it was and writes no file.
  const Case cases[] = {
      {1, kBlue, 10, "11111111110"},
      {-1, kBlue, 0, "01111111111"},
      {1, kBlue, 4, "11110111111"},
      {1, kRed, 10, ""},
      {0, kBlue, 10, ""},
  };
  for (const Case& c : cases) {
    Campaign g;
    g.s.CampaignGame = c.campaign;
    g.s.RegionIndex = c.region;
    ShowResults(g.t.game, c.winner);
    EXPECT_TRUE(g.t.view.ResultsShown);
    EXPECT_EQ(g.s.Winner, c.winner);
    if (c.progress.empty()) {
      EXPECT_EQ(g.s.CampaignProgress, "11111111111");
      EXPECT_FALSE(std::filesystem::exists(g.File()));
      continue;
    }
    EXPECT_EQ(g.s.CampaignProgress, c.progress);
    g.s.CampaignProgress.clear();
    // Reading back from the file shows the new progress was saved, not only held in memory.
    LoadCampaignProgress(g.t.game);
    EXPECT_EQ(g.s.CampaignProgress, c.progress);
    EXPECT_TRUE(g.t.view.Messages.empty());
  }
}

TEST(Results, OkShowsTheEndingOnlyAfterTheCapital) {
  struct Case {
    int campaign, region, winner;
    std::string bgm;
    bool ending, tune;
  };
  // The ending comes only after BLUE wins region 0 in a campaign, and its tune only when the music
  // state is "play". Every case ends at the title with the music stopped, BgmFile cleared and the
  // music timer off.
  const Case cases[] = {
      {1, 0, kBlue, "play", true, true},   {1, 0, kBlue, "mute", true, false},
      {1, 0, kBlue, "nobgm", true, false}, {1, 3, kBlue, "play", false, false},
      {1, 0, kRed, "play", false, false},  {0, 0, kBlue, "play", false, false},
  };
  for (const Case& c : cases) {
    Front f(1, 0);
    f.s.CampaignGame = c.campaign;
    f.s.RegionIndex = c.region;
    f.s.Winner = c.winner;
    f.s.BgmState = c.bgm;
    f.s.BgmFile = kVictoryTune;
    f.s.MusicTimerRunning = true;
    ResultsOk(f.t.game);
    EXPECT_EQ(f.Find("ending") != std::string::npos, c.ending) << c.region << c.bgm;
    EXPECT_EQ(f.Find("tune play " + TunePath(f.t.game, kEndingTune).string()) != std::string::npos,
              c.tune)
        << c.bgm;
    EXPECT_EQ(f.t.view.Log.back(), "title");
    EXPECT_LT(f.Find("tune stop"), f.t.view.Log.size());
    EXPECT_EQ(f.s.BgmFile, "");
    EXPECT_FALSE(f.s.MusicTimerRunning);
  }
}

}  // namespace
}  // namespace vorq
