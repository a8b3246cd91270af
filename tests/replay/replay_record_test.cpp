// Games recorded as they are played and played again from the record alone: computer
// players' games without their players, a person's presses, and a record that was tampered
// with or played by another unit table.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "actions/action_interface.h"
#include "actions/turn_cycle.h"
#include "actions/unit_actions.h"
#include "core/board_setup.h"
#include "core/headless_view.h"
#include "core/program_folder.h"
#include "core/reach_library.h"
#include "players/player_kinds.h"
#include "replay/recorder.h"
#include "replay/replay_run.h"
#include "replay/state_hash.h"
#include "rules/capture.h"

namespace vorq::replay {
namespace {

Folders Dirs() {
  return FoldersBesideProgram(ProgramFolder());
}

// A game of two computer players on a preset map, recorded from its first turn.
std::string RecordComputerGame(PlayerKind blue, PlayerKind red, int turns, int32_t seed) {
  HeadlessView view;
  Random rng;
  rng.Seed(seed);
  Game game(view, view, rng, Dirs());
  ReachLibrary reach(Dirs().Library);
  game.Reach = &reach;
  ComputerPlayers players(game);
  LoadUnitTypes(game);
  ResetGame(game);
  game.S.MapFile = (Dirs().Data / "Hantou.tvm").string();
  LoadMapFile(game, "半島");
  game.S.PlayerChoice = {blue, red};
  game.S.WindowEnabled = true;
  TextRecorder recorder;
  recorder.Get().Start(game, Header{});
  HandOverTurn(game);
  RunTurnTimerLoop(game, turns);
  recorder.Get().Finish(game);
  return recorder.Text();
}

Replay Read(const std::string& text) {
  std::string error;
  auto r = ReadReplay(text, error);
  EXPECT_TRUE(r) << error;
  return r ? *r : Replay{};
}

TEST(ReplayRecord, AComputerGameReplaysFromItsRecordAloneAndAgrees) {
  const std::string text = RecordComputerGame(Miskel, Dravel, 8, 17);
  const Replay r = Read(text);
  ASSERT_GT(r.Entries.size(), 20u);
  ASSERT_TRUE(r.End);
  // Both players drew for their own thinking: the record keeps where the generator stood.
  size_t withRng = 0, turnEnds = 0;
  for (const Entry& e : r.Entries) {
    withRng += e.Rng.has_value();
    turnEnds += e.Act.Kind == ActionKind::TurnEnd;
  }
  EXPECT_GT(withRng, 0u);
  EXPECT_EQ(turnEnds, 8u);
  const Verdict v = Verify(r, Dirs());
  EXPECT_TRUE(v.Ok) << v.FirstDifference.value_or(v.Refusal);
  EXPECT_EQ(v.Turns, r.End->Turn);

  // The record names the players, but the replay never asks them: other kinds in the header
  // (as if their parameters had changed since) play the very same game.
  std::string others = text;
  others.replace(others.find("\"blue\":\"miskel\""), 15, "\"blue\":\"planner\"");
  others.replace(others.find("\"red\":\"dravel\""), 14, "\"red\":\"computer\"");
  const Verdict again = Verify(Read(others), Dirs());
  EXPECT_TRUE(again.Ok) << again.FirstDifference.value_or(again.Refusal);
}

TEST(ReplayRecord, ATamperedRecordDiffersAtTheFirstTurnEndAfterIt) {
  const std::string text = RecordComputerGame(BaseComputer, BaseComputer, 4, 5);
  // A unit built of another type than it was: money and units differ from then on.
  static const std::regex produce("(\"a\":\"produce\",\"cell\":[0-9]+,\"type\":)([0-9])");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, produce)) << "no unit was built";
  const std::string other = m[2].str() == "0" ? "1" : "0";
  std::string built = text;
  built.replace(static_cast<size_t>(m.position(2)), 1, other);
  const Verdict v = Verify(Read(built), Dirs());
  EXPECT_FALSE(v.Ok);
  ASSERT_TRUE(v.FirstDifference);
  EXPECT_NE(v.FirstDifference->find("の終わりの局面が記録と違います"), std::string::npos)
      << *v.FirstDifference;

  // A turn end's hash changed: that very line differs.
  std::string hashed = text;
  const size_t h = hashed.find("\"hash\":\"") + 8;
  hashed[h] = hashed[h] == '0' ? '1' : '0';
  const Verdict w = Verify(Read(hashed), Dirs());
  EXPECT_FALSE(w.Ok);
  ASSERT_TRUE(w.FirstDifference);
  EXPECT_NE(w.FirstDifference->find("の終わりの局面が記録と違います"), std::string::npos);
}

TEST(ReplayRecord, AnotherUnitTableIsRefused) {
  Replay r = Read(RecordComputerGame(BaseComputer, Miskel, 2, 3));
  r.Head.UnitTable ^= 1;
  const Verdict v = Verify(r, Dirs());
  EXPECT_FALSE(v.Ok);
  EXPECT_NE(v.Refusal.find("ユニット表"), std::string::npos) << v.Refusal;
}

// BLUE and RED persons on a small board: production, a capture, a battle and a move taken
// back, all by presses.
TEST(ReplayRecord, APersonsPressesReplayToTheSamePosition) {
  HeadlessView view;
  Random rng;
  rng.Seed(99);
  Game game(view, view, rng, Dirs());
  LoadUnitTypes(game);
  GameState& s = game.S;
  ResetGame(game);
  s.Terrain.fill(Plain);
  s.Terrain[45] = BlueCity;
  s.Terrain[65] = BlueFactory;
  s.Terrain[125] = NeutralCity;
  s.Terrain[185] = RedCity;
  s.Terrain[285] = RedFactory;
  s.Occupant[105] = 1 + kInfantry;
  s.Occupant[86] = 1 + kTank;
  s.Occupant[186] = 1 + kInfantry + 100;
  SetUpBoard(game, "試験場");
  s.WindowEnabled = true;
  TextRecorder recorder;
  recorder.Get().Start(game, Header{});
  HandOverTurn(game);

  auto unit = [&](int id, Button b = Button::Left) { UnitPressed(game, id, b, Presser::Person); };
  auto cell = [&](int c, Button b = Button::Left) { CellPressed(game, c, b, Presser::Person); };
  cell(65);
  ASSERT_TRUE(ProduceUnit(game, kInfantry));
  unit(1);
  cell(125);
  unit(1);  // takes the neutral city
  unit(2);
  cell(87);
  cell(300, Button::Right);  // the move taken back
  unit(2, Button::Right);    // only shows the tank's data: not written down
  ASSERT_TRUE(TurnEndCommand(game));
  unit(101);
  cell(146);
  unit(101);
  ASSERT_EQ(s.SelectedUnit, 1 + kAttackWaitOffset);
  unit(1);  // the battle draws
  ASSERT_TRUE(TurnEndCommand(game));
  const uint64_t played = StateHash(s, rng.State());
  recorder.Get().Finish(game);

  const Replay r = Read(recorder.Text());
  size_t presses = 0;
  for (const Entry& e : r.Entries)
    presses += e.Act.Kind == ActionKind::CellPress || e.Act.Kind == ActionKind::UnitPress;
  EXPECT_EQ(presses, 11u);  // the data press is no action
  const Verdict v = Verify(r, Dirs());
  EXPECT_TRUE(v.Ok) << v.FirstDifference.value_or(v.Refusal);

  // Step by step on a game of its own, the position comes out the same.
  HeadlessView view2;
  Random rng2;
  Game again(view2, view2, rng2, Dirs());
  LoadUnitTypes(again);
  ReplayRun run(again, r);
  std::string error;
  ASSERT_TRUE(run.Start(error)) << error;
  run.StepTurn();
  EXPECT_EQ(again.S.CurrentSide, kRed);
  EXPECT_EQ(again.S.Terrain[125], BlueCity);
  run.Run();
  EXPECT_TRUE(run.AtEnd());
  EXPECT_EQ(StateHash(again.S, rng2.State()), played);
  EXPECT_FALSE(run.FirstDifference());
}

}  // namespace
}  // namespace vorq::replay
