// Watching a replay on a fake clock: paused until played, one action per pause at the speed
// chosen, one action or one turn forward, a jump to any turn, the end, and no production
// dialog for the watcher.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/turn_cycle.h"
#include "actions/unit_actions.h"
#include "core/board_setup.h"
#include "core/headless_view.h"
#include "core/program_folder.h"
#include "core/reach_library.h"
#include "core/watch_view.h"
#include "players/player_kinds.h"
#include "replay/recorder.h"
#include "replay/replay_watch.h"
#include "replay/state_hash.h"

namespace vorq::replay {
namespace {

Folders Dirs() {
  return FoldersBesideProgram(ProgramFolder());
}

Replay ComputerGame(int turns) {
  HeadlessView view;
  Random rng;
  rng.Seed(23);
  Game game(view, view, rng, Dirs());
  ReachLibrary reach(Dirs().Library);
  game.Reach = &reach;
  ComputerPlayers players(game);
  LoadUnitTypes(game);
  ResetGame(game);
  game.S.MapFile = (Dirs().Data / "Kasen.tvm").string();
  LoadMapFile(game, "河川");
  game.S.PlayerChoice = {BaseComputer, Miskel};
  game.S.WindowEnabled = true;
  TextRecorder recorder;
  recorder.Get().Start(game, Header{});
  HandOverTurn(game);
  RunTurnTimerLoop(game, turns);
  recorder.Get().Finish(game);
  std::string error;
  auto r = ReadReplay(recorder.Text(), error);
  EXPECT_TRUE(r) << error;
  return r ? *r : Replay{};
}

class BarView : public ReplayWatchView {
 public:
  std::string Position, End;
  bool Playing = false;
  int Speed = -1;
  void ShowPosition(const std::string& text) override { Position = text; }
  void ShowPlaying(bool playing) override { Playing = playing; }
  void ShowSpeed(int index) override { Speed = index; }
  void ShowEnd(const std::string& text) override { End = text; }
};

struct Watching {
  HeadlessView view;
  Random rng;
  Game game{view, view, rng, Dirs()};
  BarView bar;
  std::unique_ptr<ReplayWatch> watch;
  explicit Watching(const Replay& r) {
    LoadUnitTypes(game);
    watch = std::make_unique<ReplayWatch>(game, r, bar);
    std::string error;
    EXPECT_TRUE(watch->Start(error)) << error;
  }
  size_t Done() const { return watch->Run().Done(); }
};

TEST(ReplayWatch, PlaysOneActionPerPauseOnlyWhilePlaying) {
  const Replay r = ComputerGame(6);
  Watching w(r);
  EXPECT_FALSE(w.bar.Playing);
  EXPECT_EQ(w.bar.Speed, ReplayWatch::kDefaultSpeed);
  EXPECT_EQ(w.bar.Position, "1ターン BLUE　行動 0 / " + std::to_string(r.Entries.size()));
  w.watch->Tick(100000);
  EXPECT_EQ(w.Done(), 0u);  // paused at the start

  w.watch->PlayPause();
  EXPECT_TRUE(w.bar.Playing);
  const int pause = ReplayWatch::kSpeeds[ReplayWatch::kDefaultSpeed];
  w.watch->Tick(pause - 1);
  EXPECT_EQ(w.Done(), 0u);
  w.watch->Tick(1);
  EXPECT_EQ(w.Done(), 1u);
  w.watch->SetSpeed(3);
  w.watch->Tick(ReplayWatch::kSpeeds[3] * 4);
  EXPECT_EQ(w.Done(), 5u);
  w.watch->PlayPause();
  w.watch->Tick(100000);
  EXPECT_EQ(w.Done(), 5u);

  w.watch->StepAction();
  EXPECT_EQ(w.Done(), 6u);
  EXPECT_FALSE(w.bar.Playing);
  w.watch->NextTurn();
  ASSERT_GT(w.Done(), 0u);
  EXPECT_EQ(r.Entries[w.Done() - 1].Act.Kind, ActionKind::TurnEnd);

  // Played to its end: it stops by itself and says how it ended.
  w.watch->PlayPause();
  w.watch->Tick(ReplayWatch::kSpeeds[3] * static_cast<int>(r.Entries.size() + 2));
  EXPECT_TRUE(w.watch->AtEnd());
  EXPECT_FALSE(w.bar.Playing);
  EXPECT_NE(w.bar.End.find("リプレイの終わり"), std::string::npos) << w.bar.End;
  EXPECT_FALSE(w.watch->Run().FirstDifference());
}

TEST(ReplayWatch, AJumpToATurnReachesTheSamePositionAsPlayingThere) {
  const Replay r = ComputerGame(8);
  Watching straight(r);
  size_t firstOfTurn4 = 0;
  while (r.Entries[firstOfTurn4].Turn < 4) ++firstOfTurn4;
  for (size_t k = 0; k < firstOfTurn4; ++k) straight.watch->StepAction();
  const uint64_t there = StateHash(straight.game.S, straight.rng.State());

  Watching w(r);
  w.watch->JumpToTurn(6);
  w.watch->JumpToTurn(4);  // back again: played from the start
  EXPECT_EQ(w.Done(), firstOfTurn4);
  EXPECT_EQ(w.game.S.TurnNumber, 4);
  EXPECT_EQ(w.game.S.CurrentSide, kBlue);
  EXPECT_EQ(StateHash(w.game.S, w.rng.State()), there);
  EXPECT_TRUE(w.game.S.BattleDisplay);  // the screens are back on after the quick replay
  EXPECT_TRUE(w.watch->CanPlayOn());
  w.watch->JumpToTurn(1000);
  EXPECT_EQ(w.Done(), r.Entries.size());
  EXPECT_EQ(w.watch->LastTurn(), r.End->Turn);
}

// Counts what a watching board would show of the computers' turns.
class CountingWatch : public WatchView {
 public:
  int Glides = 0, Banners = 0;
  void TurnBegins(int, int) override { ++Banners; }
  void UnitGlides(int, const std::vector<int>&) override { ++Glides; }
};

TEST(ReplayWatch, AJumpAndTheNextTurnGoAtOnceWhilePlayingShowsTheGlides) {
  const Replay r = ComputerGame(8);
  Watching w(r);
  CountingWatch board;
  w.game.Watch = &board;
  w.game.S.DisplayOn = true;
  w.watch->JumpToTurn(4);
  w.watch->NextTurn();
  EXPECT_EQ(board.Glides, 0);
  EXPECT_EQ(board.Banners, 0);
  EXPECT_EQ(w.game.Watch, &board);  // the board watches again after the quick part
  // Played an action at a time, the computers' moves glide and each turn opens with its banner.
  while (!w.watch->AtEnd() && w.game.S.TurnNumber < 7) w.watch->StepAction();
  EXPECT_GT(board.Glides, 0);
  EXPECT_GT(board.Banners, 0);
}

// Counts what reaches the real screens.
class CountingScreens : public ScreenView {
 public:
  int Productions = 0;
  void ShowProduction(const ProductionData&) override { ++Productions; }
};

TEST(ReplayWatch, TheWatcherNeverSeesTheProductionDialog) {
  CountingScreens real;
  WatchScreens watched(real);
  HeadlessView view;
  Random rng;
  Game game(view, watched, rng, Dirs());
  LoadUnitTypes(game);
  ResetGame(game);
  game.S.Terrain.fill(Plain);
  game.S.Terrain[45] = BlueCity;
  game.S.Terrain[65] = BlueFactory;
  game.S.Terrain[185] = RedCity;
  game.S.PlayerChoice = {Person, Person};
  SetUpBoard(game, "工場");
  game.S.WindowEnabled = true;
  HandOverTurn(game);
  CellPressed(game, 65, Button::Left, Presser::Person);  // a person's press on the factory
  EXPECT_EQ(game.S.FactoryCell, 65);
  EXPECT_EQ(real.Productions, 0);
}

TEST(ReplayWatch, PlayingOnFromAnyPointIsAGameOfItsOwnWithItsOwnReplay) {
  const Replay r = ComputerGame(8);
  Watching w(r);
  w.watch->JumpToTurn(3);
  for (int k = 0; k < 3; ++k) w.watch->StepAction();  // in the middle of BLUE's turn
  ASSERT_TRUE(w.watch->CanPlayOn());
  const uint64_t here = StateHash(w.game.S, w.rng.State());

  // Other commanders from here, with their players back on the game.
  ReachLibrary reach(Dirs().Library);
  w.game.Reach = &reach;
  ComputerPlayers players(w.game);
  PlayOnFromHere(w.game, {Dravel, Planner});
  TextRecorder recorder;
  recorder.Get().Start(w.game, Header{});
  HandOverTurn(w.game);
  RunTurnTimerLoop(w.game, 4);
  recorder.Get().Finish(w.game);

  std::string error;
  const auto mine = ReadReplay(recorder.Text(), error);
  ASSERT_TRUE(mine) << error;
  EXPECT_EQ(mine->Head.Turn, 3);
  EXPECT_EQ(mine->Head.Players, (std::array<int32_t, 2>{Dravel, Planner}));
  // Its start is the very position the replay stood in.
  HeadlessView view;
  Random rng;
  Game again(view, view, rng, Dirs());
  LoadUnitTypes(again);
  ASSERT_TRUE(ApplyStart(again, mine->Head, error)) << error;
  EXPECT_EQ(StateHash(again.S, rng.State()), here);
  const Verdict v = Verify(*mine, Dirs());
  EXPECT_TRUE(v.Ok) << v.FirstDifference.value_or(v.Refusal);
}

// The window's screens let the clock and the bar run while an action plays; nothing may
// start another action inside it.
class ImpatientView : public HeadlessView {
 public:
  ReplayWatch* Watch = nullptr;
  int Pauses = 0;
  int Nested = 0;
  // A unit's picture moving is the window's moment to run its events.
  void MoveUnitPicture(int id, int cell, bool visible) override {
    HeadlessView::MoveUnitPicture(id, cell, visible);
    if (Watch == nullptr) return;
    ++Pauses;
    const size_t before = Watch->Run().Done();
    Watch->Tick(100000);
    Watch->StepAction();
    Watch->NextTurn();
    Watch->JumpToTurn(1);
    if (Watch->Run().Done() != before || Watch->CanPlayOn()) ++Nested;
  }
};

TEST(ReplayWatch, NothingStartsInsideAnActionBeingPlayed) {
  const Replay r = ComputerGame(8);
  ImpatientView view;
  Random rng;
  Game game(view, view, rng, Dirs());
  LoadUnitTypes(game);
  BarView bar;
  ReplayWatch watch(game, r, bar);
  std::string error;
  ASSERT_TRUE(watch.Start(error)) << error;
  view.Watch = &watch;
  watch.PlayPause();
  watch.SetSpeed(3);
  while (!watch.AtEnd()) watch.Tick(ReplayWatch::kSpeeds[3]);
  EXPECT_GT(view.Pauses, 0) << "no unit moved";
  EXPECT_EQ(view.Nested, 0);
  EXPECT_FALSE(watch.Run().FirstDifference());
}

}  // namespace
}  // namespace vorq::replay
