// The peer's actions done by our own rules: a whole game of computer players goes through
// the check as it was played, and every action the rules refuse leaves the game untouched.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "actions/turn_cycle.h"
#include "actions/unit_actions.h"
#include "core/board_setup.h"
#include "core/headless_view.h"
#include "core/program_folder.h"
#include "core/reach_library.h"
#include "net/net_stream.h"
#include "net/peer_check.h"
#include "players/player_kinds.h"
#include "replay/recorder.h"
#include "replay/replay_run.h"
#include "replay/state_hash.h"

namespace vorq::net {
namespace {

Folders Dirs() {
  return FoldersBesideProgram(ProgramFolder());
}

// A recorded game: its replay (for the start) and its stream of actions that changed it.
struct Recorded {
  replay::Replay Record;
  std::vector<ActionInfo> Stream;
};

Recorded RecordGame(int turns, int32_t seed) {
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
  game.S.PlayerChoice = {Miskel, Dravel};
  game.S.WindowEnabled = true;
  replay::TextRecorder recorder;
  NetStream stream(kBlue, &recorder.Get());
  recorder.Get().Start(game, replay::Header{}, false);
  game.Recorder = &stream;
  HandOverTurn(game);
  RunTurnTimerLoop(game, turns);
  recorder.Get().Finish(game);
  std::string error;
  auto r = replay::ReadReplay(recorder.Text(), error);
  EXPECT_TRUE(r) << error;
  return {r ? *r : replay::Replay{}, stream.Log()};
}

// A game at the replay's start, with no computer player of its own.
struct Receiver {
  HeadlessView view;
  Random rng;
  Game game{view, view, rng, Dirs()};
  explicit Receiver(const replay::Replay& r) {
    LoadUnitTypes(game);
    std::string error;
    EXPECT_TRUE(replay::ApplyStart(game, r.Head, error)) << error;
  }
  uint64_t Hash() const { return replay::StateHash(game.S, rng.State()); }
};

class NetPeerCheck : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_game = new Recorded(RecordGame(16, 23)); }
  static void TearDownTestSuite() { delete s_game; }
  static Recorded* s_game;
};
Recorded* NetPeerCheck::s_game = nullptr;

TEST_F(NetPeerCheck, EveryActionOfARealGameIsAcceptedAndTheGamesAgree) {
  const replay::Replay& r = s_game->Record;
  ASSERT_TRUE(r.End);
  // The stream leaves out what the rules turned down without a change.
  ASSERT_LT(s_game->Stream.size(), r.Entries.size());
  Receiver rx(r);
  size_t turnEnds = 0;
  for (size_t i = 0; i < s_game->Stream.size(); ++i) {
    const PeerVerdict v = ApplyPeerAction(rx.game, rx.game.S.CurrentSide, s_game->Stream[i]);
    ASSERT_NE(v, PeerVerdict::Illegal) << "action " << i;
    ASSERT_NE(v, PeerVerdict::HashMismatch) << "action " << i;
    if (v == PeerVerdict::TurnOver) {
      ++turnEnds;
      EndTurn(rx.game);
    }
  }
  EXPECT_EQ(turnEnds, 16u);
  if (r.End->Rng) rx.rng.SetState(*r.End->Rng);
  EXPECT_EQ(rx.Hash(), r.End->Hash);
}

// The game played up to the first attack wait of the record, and the action that follows.
TEST_F(NetPeerCheck, ActionsTheRulesRefuseLeaveTheGameAsItWas) {
  const replay::Replay& r = s_game->Record;
  const std::vector<ActionInfo>& stream = s_game->Stream;
  Receiver rx(r);
  // Play on to a moment where a unit waits to attack.
  size_t at = 0;
  for (; at < stream.size(); ++at) {
    const auto v = ApplyPeerAction(rx.game, rx.game.S.CurrentSide, stream[at]);
    if (v == PeerVerdict::TurnOver) EndTurn(rx.game);
    if (AttackWaiting(rx.game.S)) break;
  }
  ASSERT_TRUE(AttackWaiting(rx.game.S)) << "the record has no attack";
  const GameState& s = rx.game.S;
  const int side = s.CurrentSide;
  const int turn = s.TurnNumber;
  const uint64_t rngNow = rx.rng.State();
  auto act = [&](ActionKind kind, int32_t a, int32_t b) {
    ActionInfo i;
    i.Turn = turn;
    i.Kind = static_cast<uint8_t>(kind);
    i.A = a;
    i.B = b;
    return i;
  };
  int notTarget = 0;
  for (int e = 1; e <= s.UnitCount[1 - side]; ++e)
    if (s.Units[1 - side][e].Acted == 0) notTarget = e;
  struct Row {
    const char* what;
    ActionInfo action;
    int side;
  };
  ActionInfo wrongTurn = act(ActionKind::Decline, 0, 0);
  wrongTurn.Turn = turn + 1;
  ActionInfo backwards = act(ActionKind::Decline, 0, 0);
  backwards.Rng = rngNow - 1;  // as far as the generator can be: all the way round
  ActionInfo unknown = act(ActionKind::Decline, 0, 0);
  unknown.Kind = 42;
  const std::vector<Row> rows = {
      {"out of the peer's turn", act(ActionKind::Decline, 0, 0), 1 - side},
      {"another turn number", wrongTurn, side},
      {"the generator run backwards", backwards, side},
      {"a kind nobody knows", unknown, side},
      {"a change of player", act(ActionKind::Player, 1 - side, Person), side},
      {"an attack on an enemy not in reach", act(ActionKind::Attack, notTarget, 0), side},
      {"an attack on an index past the enemy", act(ActionKind::Attack, 150, 0), side},
      {"a turn end while a unit waits to attack", act(ActionKind::TurnEnd, 0, 0), side},
      {"a move of a unit that does not exist", act(ActionKind::Move, 10, 99), side},
      {"a move to a cell off the board", act(ActionKind::Move, 300, 1), side},
      {"production off a factory", act(ActionKind::Produce, 0, 0), side},
      {"production of a type that does not exist", act(ActionKind::Produce, 0, 99), side},
      {"a press on a cell past the board", act(ActionKind::CellPress, 301, 0), side},
      {"a press on no unit", act(ActionKind::UnitPress, 7, 0), side},
      {"a press on a unit past RED's", act(ActionKind::UnitPress, 199, 0), side},
      {"a press on a unit of a third side", act(ActionKind::UnitPress, 201, 0), side},
      {"a press with a third button", act(ActionKind::CellPress, 5, 2), side},
      {"a build of a type that does not exist", act(ActionKind::Build, -1, 0), side},
  };
  ASSERT_NE(notTarget, 0);
  const uint64_t before = rx.Hash();
  for (const Row& row : rows) {
    EXPECT_EQ(ApplyPeerAction(rx.game, row.side, row.action), PeerVerdict::Illegal) << row.what;
    EXPECT_EQ(rx.Hash(), before) << row.what;
    EXPECT_EQ(rx.rng.State(), rngNow) << row.what;
  }
  // Decline is fine here; and a move refused half way (the unit's own move is done) puts
  // the declined attack back as well.
  Receiver again(r);
  for (size_t k = 0; k <= at; ++k) {
    const auto v = ApplyPeerAction(again.game, again.game.S.CurrentSide, stream[k]);
    if (v == PeerVerdict::TurnOver) EndTurn(again.game);
  }
  const uint64_t waiting = again.Hash();
  const int moved = SelectedIndex(again.game.S);
  EXPECT_EQ(ApplyPeerAction(again.game, side, act(ActionKind::Move, 0, moved)),
            PeerVerdict::Illegal);
  EXPECT_EQ(again.Hash(), waiting);
  EXPECT_TRUE(AttackWaiting(again.game.S));
  EXPECT_EQ(ApplyPeerAction(again.game, side, act(ActionKind::Decline, 0, 0)), PeerVerdict::Done);
}

// A person plays BLUE on the other machine. Here BLUE is the link's to play, so the board is
// locked for the person at this screen; the peer's presses still go through, its unit glides
// to where it was sent, and the screen's lock and players stay as they were.
TEST(NetPeerPresses, APersonsPressesFromThePeerGoThroughALockedBoard) {
  HeadlessView view;
  Random rng;
  rng.Seed(5);
  Game game(view, view, rng, Dirs());
  ReachLibrary reach(Dirs().Library);
  game.Reach = &reach;
  LoadUnitTypes(game);
  ResetGame(game);
  game.S.MapFile = (Dirs().Data / "Hantou.tvm").string();
  LoadMapFile(game, "半島");
  game.S.PlayerChoice = {Person, Dravel};
  game.S.WindowEnabled = true;
  HandOverTurn(game);
  GameState& s = game.S;
  ASSERT_EQ(s.CurrentSide, kBlue);
  ASSERT_FALSE(s.BoardLocked);
  // The person's infantry is set down where it can move: the first free cell where a press
  // selects it and shows free cells to go to.
  const GameState bare = s;
  int from = -1;
  int to = -1;
  for (int at = 0; at < kCells && to < 0; ++at) {
    s = bare;
    if (s.Occupant[at] != 0) continue;
    s.UnitCount[kBlue] = 1;
    s.Units[kBlue][1] = {.Cell = at, .Type = kInfantry, .Acted = 0, .Strength = 10};
    s.Occupant[at] = UnitId(kBlue, 1);
    const GameState placed = s;
    UnitPressed(game, UnitId(kBlue, 1), Button::Left, Presser::Person);
    for (int c = 0; c < kCells && to < 0; ++c)
      if (s.MoveArea[c] != 0 && s.Occupant[c] == 0) to = c;
    from = at;
    s = placed;
  }
  ASSERT_GE(to, 0);

  // The other machine at the same start, where BLUE is the link's.
  HeadlessView otherView;
  Random otherRng;
  Game other(otherView, otherView, otherRng, Dirs());
  LoadUnitTypes(other);
  other.S = s;
  otherRng.SetState(rng.State());
  other.S.PlayerChoice = {BaseComputer, Person};
  other.S.BoardLocked = true;
  NetStream got(kRed);
  other.Recorder = &got;
  // The person here watches the peer's unit go as a computer's would.
  struct Glides : WatchView {
    std::vector<std::pair<int, std::vector<int>>> Seen;
    void UnitGlides(int id, const std::vector<int>& path) override { Seen.push_back({id, path}); }
  } watch;
  other.Watch = &watch;
  other.S.DisplayOn = true;

  // The person presses the unit, then the cell to go to.
  NetStream sent(kBlue);
  game.Recorder = &sent;
  UnitPressed(game, UnitId(kBlue, 1), Button::Left, Presser::Person);
  ASSERT_EQ(s.SelectedUnit, 1) << from;
  CellPressed(game, to, Button::Left, Presser::Person);
  ASSERT_GE(sent.Log().size(), 2u);
  for (const ActionInfo& a : sent.Log()) {
    ASSERT_EQ(got.ApplyPeer(other, a), PeerVerdict::Done) << int{a.Kind};
    EXPECT_TRUE(other.S.BoardLocked);
    EXPECT_EQ(other.S.PlayerChoice[kBlue], BaseComputer);
  }
  EXPECT_EQ(replay::StateHash(other.S, otherRng.State()), replay::StateHash(s, rng.State()));
  EXPECT_EQ(other.S.SelectedUnit, s.SelectedUnit);
  EXPECT_EQ(other.S.PendingCell, to);
  ASSERT_EQ(watch.Seen.size(), 1u);
  EXPECT_EQ(watch.Seen[0].first, UnitId(kBlue, 1));
  ASSERT_GE(watch.Seen[0].second.size(), 2u);
  EXPECT_EQ(watch.Seen[0].second.front(), from);
  EXPECT_EQ(watch.Seen[0].second.back(), to);
}

TEST_F(NetPeerCheck, ATurnEndWithAnotherHashIsAMismatch) {
  Receiver rx(s_game->Record);
  for (const ActionInfo& each : s_game->Stream) {
    ActionInfo a = each;
    if (static_cast<ActionKind>(a.Kind) == ActionKind::TurnEnd) {
      const uint64_t before = rx.Hash();
      a.Hash ^= 1;
      EXPECT_EQ(ApplyPeerAction(rx.game, rx.game.S.CurrentSide, a), PeerVerdict::HashMismatch);
      EXPECT_EQ(rx.Hash(), before);
      return;
    }
    ApplyPeerAction(rx.game, rx.game.S.CurrentSide, a);
  }
  FAIL() << "the record has no turn end";
}

TEST(NetGeneratorDistance, CountsTheDrawsBetweenTwoStates) {
  for (const uint64_t start : {uint64_t{0}, uint64_t{12345}, ~uint64_t{0}}) {
    Random rng;
    rng.SetState(start);
    uint64_t drawn = 0;
    for (const uint64_t target :
         {uint64_t{0}, uint64_t{1}, uint64_t{2}, uint64_t{1000}, uint64_t{65537}}) {
      while (drawn < target) {
        rng.NextBits();
        ++drawn;
      }
      EXPECT_EQ(GeneratorDistance(start, rng.State()), target) << start;
    }
  }
  // One step back is all the way round.
  Random rng;
  rng.SetState(99);
  rng.NextBits();
  EXPECT_EQ(GeneratorDistance(rng.State(), 99), ~uint64_t{0});
}

}  // namespace
}  // namespace vorq::net
