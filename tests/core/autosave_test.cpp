#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "actions/save_slots.h"
#include "actions/turn_cycle.h"
#include "core/autosave.h"
#include "core/slot_format.h"
#include "core/text_file.h"
#include "rules/campaign_progress.h"
#include "rules/victory.h"
#include "support/test_support.h"

namespace vorq {
namespace {

// A computer player that notes what the autosave held while it played.
class WatchingPlayer : public ComputerPlayer {
 public:
  std::vector<std::optional<std::string>> Seen;
  void PlayTurn(Game& game, int) override { Seen.push_back(ReadTextFile(AutosavePath(game))); }
};

// A running game in a program folder of its own: BLUE a person with two units, RED a
// computer with one, on the plain.
class AutosaveTest : public ::testing::Test {
 protected:
  testing::TempFolderGame g;
  Game& game = g.t.game;
  GameState& s = g.s;
  WatchingPlayer red;

  void SetUp() override {
    s.WindowEnabled = true;
    s.BgmChecked = false;
    s.MapName = "半島での戦い";
    s.PlayerChoice = {Person, BaseComputer};
    game.Players[BaseComputer] = &red;
    Add(kBlue, kInfantry, 45);
    Add(kBlue, kTank, 46);
    Add(kRed, kArtillery, 250);
    s.Terrain[10] = BlueCity;
    s.Terrain[290] = RedCity;
    RebuildPlaces(game);
    InstallSlotHooks(game);
  }
  void Add(int side, int type, int cell) {
    const int i = ++s.UnitCount[side];
    s.Units[side][i] = UnitRec{.Cell = cell, .Type = type, .Strength = 10, .Experience = 3};
    s.Occupant[cell] = UnitId(side, i);
  }
  std::optional<slot::LoadedSlot> Autosave() {
    const auto text = ReadTextFile(AutosavePath(game));
    if (!text) return std::nullopt;
    return slot::ReadSlot(*text);
  }
};

TEST_F(AutosaveTest, WrittenWhenAPersonsTurnStartsAndNeverDuringAComputers) {
  EndTurn(game);  // BLUE hands over to RED's computer
  RunTurnTimerLoop(game, 1);
  ASSERT_EQ(s.CurrentSide, kBlue);
  ASSERT_EQ(red.Seen.size(), 1u);
  EXPECT_FALSE(red.Seen[0].has_value()) << "written before any person's turn started";
  auto saved = Autosave();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->Items.CurrentSide, kBlue);
  EXPECT_EQ(saved->Items.TurnNumber, 2);
  const auto bluesTurn = ReadTextFile(AutosavePath(game));

  // BLUE moves a unit and ends the turn: RED's turn leaves BLUE's turn start in the file.
  s.Occupant[45] = 0;
  s.Units[kBlue][1].Cell = 65;
  s.Occupant[65] = UnitId(kBlue, 1);
  EndTurn(game);
  ASSERT_EQ(red.Seen.size(), 2u);
  EXPECT_EQ(red.Seen[1], bluesTurn);
  EXPECT_EQ(ReadTextFile(AutosavePath(game)), bluesTurn);

  // Two computers never write it.
  std::filesystem::remove(AutosavePath(game));
  s.PlayerChoice = {BaseComputer, BaseComputer};
  RunTurnTimerLoop(game, 4);
  EXPECT_EQ(red.Seen.size(), 6u);
  EXPECT_FALSE(std::filesystem::exists(AutosavePath(game)));
}

TEST_F(AutosaveTest, ResumeGivesTheSameGameAlsoAfterAComputersTurn) {
  s.TurnNumber = 9;
  s.Funds = {1234, 567};
  s.BattleStats[kTank][kRed] = 4;
  s.Units[kBlue][2].Strength = 6;
  s.Units[kBlue][2].Mark = 2.5f;
  s.Units[kRed][1].Feint = -1.5f;
  ASSERT_TRUE(WriteAutosave(game));
  const GameState saved = s;

  // The game goes on: a unit is lost, the turn passes to RED's computer.
  s.Units[kBlue][1].Strength = 0;
  s.Occupant[45] = 0;
  s.Funds = {0, 0};
  s.CurrentSide = kRed;
  // Resuming from the menu during the computer's turn waits for its end.
  LoadSlot(game, kAutosaveSlot);
  EXPECT_EQ(s.PendingLoad, kAutosaveSlot + 1);
  HandOverTurn(game);
  EXPECT_EQ(s.PendingLoad, 0);

  EXPECT_EQ(s.CurrentSide, saved.CurrentSide);
  EXPECT_EQ(s.TurnNumber, saved.TurnNumber);
  EXPECT_EQ(s.Funds, saved.Funds);
  EXPECT_EQ(s.BattleStats, saved.BattleStats);
  EXPECT_EQ(s.PlayerChoice, saved.PlayerChoice);
  EXPECT_EQ(s.MapName, saved.MapName);
  EXPECT_EQ(s.Terrain, saved.Terrain);
  EXPECT_EQ(s.Occupant, saved.Occupant);
  EXPECT_EQ(s.CityCells, saved.CityCells);
  EXPECT_EQ(s.CityCount, saved.CityCount);
  EXPECT_EQ(s.UnitCount, saved.UnitCount);
  for (int side = 0; side < 2; ++side)
    for (int i = 1; i <= s.UnitCount[side]; ++i)
      EXPECT_EQ(s.Units[side][i], saved.Units[side][i]) << UnitId(side, i);
  EXPECT_EQ(CheckInvariants(s), "");
}

// A campaign battle resumed from the command line, without the campaign screen having read
// the progress: it is still a campaign battle, and its win joins the regions won before.
TEST_F(AutosaveTest, ACampaignBattleResumesAsOne) {
  s.CampaignProgress = "11111110111";  // region 7 won earlier
  ASSERT_TRUE(SaveCampaignProgress(game));
  s.CampaignGame = 1;
  s.RegionIndex = 4;
  ASSERT_TRUE(WriteAutosave(game));

  s.CampaignGame = 0;
  s.RegionIndex = 0;
  s.CampaignProgress = "11111111111";
  ASSERT_TRUE(LoadSlot(game, kAutosaveSlot, false));
  EXPECT_EQ(s.CampaignGame, 1);
  EXPECT_EQ(s.RegionIndex, 4);
  ShowResults(game, kBlue);
  LoadCampaignProgress(game);
  EXPECT_EQ(s.CampaignProgress, "11110110111");
}

TEST_F(AutosaveTest, AFailedWriteIsToldOnce) {
  // No data folder: every write fails, the first failure is told, the next ones are not,
  // and the first failure after a success is told again.
  std::filesystem::remove_all(game.DataDir());
  EXPECT_FALSE(WriteAutosave(game));
  EXPECT_FALSE(WriteAutosave(game));
  EXPECT_EQ(g.t.view.Messages.size(), 1u);
  std::filesystem::create_directories(game.DataDir());
  EXPECT_TRUE(WriteAutosave(game));
  std::filesystem::remove_all(game.DataDir());
  EXPECT_FALSE(WriteAutosave(game));
  EXPECT_EQ(g.t.view.Messages, std::vector<std::string>(2, "オートセーブできませんでした"));
}

// A process killed while it writes the autosave, at many moments: what is left is always a
// sound autosave, the one written before or the new one.
TEST_F(AutosaveTest, AProcessKilledDuringTheWriteLeavesASoundAutosave) {
  s.TurnNumber = 5;
  ASSERT_TRUE(WriteAutosave(game));
  for (int round = 0; round < 12; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Turn 5 and turn 6 written one after the other until the kill.
      for (int n = 0;; ++n) {
        s.TurnNumber = 5 + n % 2;
        WriteAutosave(game);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(300 + 700 * round));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const auto saved = Autosave();
    ASSERT_TRUE(saved.has_value()) << "round " << round;
    EXPECT_TRUE(saved->Items.TurnNumber == 5 || saved->Items.TurnNumber == 6);
  }
}

}  // namespace
}  // namespace vorq
