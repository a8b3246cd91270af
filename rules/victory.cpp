#include "rules/victory.h"

#include <algorithm>
#include <string>

#include "core/music.h"
#include "core/text_file.h"
#include "rules/campaign_progress.h"

namespace vorq {

namespace {

const char* SideName(int side) {
  return side == kBlue ? "BLUE" : "RED";
}

int LossTotal(const GameState& s, int side) {
  int total = 0;
  for (int type = 0; type < kUnitTypeCount; ++type) total += s.BattleStats[type][side];
  return total;
}

// Tenths of the losses, the share drawn between low and low + span tenths.
int Share(int total, float r, int low, int span) {
  const double tenths = total * (static_cast<double>(r) * span + low);
  return static_cast<int>(RoundHalfEven(tenths)) / 10;
}

}  // namespace

const char* CounterWord(int type) {
  switch (type) {
    case kInfantry:
    case kAssaultTroops:
      return "人";
    case kTank:
      return "両";
    case kHelicopter:
      return "機";
    case kArmouredCar:
    case kAntiAircraft:
    case kArtillery:
      return "台";
    default:
      return "";
  }
}

bool EndOfGameTest(Game& game) {
  GameState& s = game.S;
  // Only cities decide: a side without units or factories plays on while it holds a city.
  if (s.CityCount[kBlue] > 0 && s.CityCount[kRed] > 0) {
    s.TurnEndEnabled = true;
    game.View.UpdateTurnEndButton(s.TurnEndVisible, s.TurnEndEnabled);
    return false;
  }
  const int winner = s.CityCount[kBlue] == 0 ? kRed : kBlue;
  // Nothing is built once the war is decided.
  game.Screens().HideProduction();
  ShowResults(game, winner);
  LockBoard(game);
  VictoryMusic(game);
  // A computer player still in its turn stops at its next look at the flag.
  s.StopRequested = kTrue;
  s.TurnEndTimerArmed = false;
  game.View.ArmTurnEndTimer(false);
  return true;
}

ResultsData BuildResults(Game& game, int winner) {
  GameState& s = game.S;
  const int loser = 1 - winner;
  ResultsData r;
  r.Winner = winner;
  r.Headline = SideName(winner);
  r.HeadlineTail = "の勝利です。";
  r.LoserLine = std::string(SideName(loser)) + "の都市が無くなりました。";
  r.PlaceLine = "戦場：\"" + s.MapName + "\"において";

  // Left column: what the winner destroyed; right column: the winner's own losses.
  const int columnSide[2] = {loser, winner};
  for (int type = 0; type < kUnitTypeCount; ++type) {
    for (int col = 0; col < 2; ++col) {
      ResultsData::Cell& cell = r.Table[type][col];
      cell.Side = columnSide[col];
      cell.Type = type;
      cell.Name = s.UnitTypes[type].Name;
      cell.Count = std::to_string(s.BattleStats[type][cell.Side]) + CounterWord(type);
    }
  }

  // Prisoners are 10 to 30 per cent of the points lost, the wounded 40 to 70 per cent, the
  // rest killed or missing; side 0 draws first.
  for (int side = 0; side < 2; ++side) {
    const int total = LossTotal(s, side);
    const float r1 = game.Rng.Next();
    const float r2 = game.Rng.Next();
    ResultsData::Casualties c;
    c.Prisoners = Share(total, r1, 1, 2);
    c.Wounded = Share(total, r2, 4, 3);
    c.Killed = std::max(0, total - c.Prisoners - c.Wounded);
    r.Blocks[side == winner ? 1 : 0] = c;
  }
  return r;
}

void ShowResults(Game& game, int winner) {
  GameState& s = game.S;
  s.Winner = winner;
  if (s.CampaignGame != 0 && winner == kBlue) {
    const size_t pos = static_cast<size_t>(s.RegionIndex);
    if (s.RegionIndex >= 0 && pos < s.CampaignProgress.size()) s.CampaignProgress[pos] = '0';
    // A won region must not be lost silently: the player hears about a progress file that
    // could not be written.
    if (!SaveCampaignProgress(game))
      game.View.ShowMessage("キャンペーンデータを保存できませんでした。");
  }
  game.Screens().ShowResults(BuildResults(game, winner));
}

void ResultsOk(Game& game) {
  GameState& s = game.S;
  game.Screens().HideResults();
  game.Screens().CloseComputerWindows();
  game.ForgetPlayers();
  if (s.CampaignGame != 0 && s.RegionIndex == 0 && s.Winner == kBlue) {
    // The enemy capital has fallen: the ending roll.
    EndingMusic(game);
    game.Screens().ShowEndingRoll();
  }
  LeaveGameMusic(game);
  game.Screens().ReturnToTitle();
}

}  // namespace vorq
