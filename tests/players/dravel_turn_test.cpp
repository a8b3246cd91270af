// The general's whole turn: his window, the feint force, the order of the units, STOP,
// the life of his state and whole games.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "actions/save_slots.h"
#include "actions/turn_cycle.h"
#include "players/dravel_fixture.h"
#include "rules/victory.h"

namespace vorq {
namespace {

using testing::DravelBoard;

// Units of a side on a plain board away from everything else, in index order.
void Army(DravelBoard& b, int side, const std::vector<int>& types, int firstCell) {
  int cell = firstCell;
  for (int t : types) {
    b.Add(side, t, cell);
    cell += 2;
  }
}

TEST(DravelTurn, FeintForceTopsUpWithTheFourNewestUnits) {
  struct Case {
    int units;
    std::vector<int> feintsBefore;  // indexes already marked
    std::vector<int> feintsAfter;
  };
  const Case cases[] = {
      {4, {}, {}},
      {5, {}, {2, 3, 4, 5}},
      {5, {2, 3, 4, 5}, {2, 3, 4, 5}},  // 4 < 5 / 4 + 2 fails
      {9, {2, 3, 4, 5}, {2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    DravelBoard b;
    b.Places({{0, RedCity}, {299, BlueCity}});
    Army(b, kBlue, std::vector<int>(static_cast<size_t>(c.units), kTank), 100);
    for (int i : c.feintsBefore) b.s.Units[kBlue][i].Feint = 1;
    b.Ready();
    b.player.AssignFeints(b.s);
    std::vector<int> marked;
    for (int i = 1; i <= c.units; ++i)
      if (b.Unit(kBlue, i).Feint == 1) marked.push_back(i);
    EXPECT_EQ(marked, c.feintsAfter) << c.units << " units";
  }
}

// Every unit is ordered once, in the group of its type, groups in the order anti-aircraft,
// artillery, tanks, helicopters, assault troops, armoured cars, infantry; types nobody has
// get no maps at all.
TEST(DravelTurn, EachUnitIsOrderedOnceInItsTypesGroup) {
  DravelBoard b;
  b.Places({{0, RedCity}, {299, BlueCity}, {20, RedFactory}, {279, BlueFactory}});
  Army(b, kBlue, {kInfantry, 2, kTank, kInfantry, kArtillery}, 200);
  Army(b, kRed, {kInfantry, kTank}, 60);
  b.s.DebugVisible = true;  // each order shows the type name and the unit's mark
  b.s.Funds[kBlue] = 0;     // nothing built
  b.Ready();
  b.player.PlayTurn(b.game, kBlue);

  std::vector<int> ordered;
  for (const std::string& line : b.window->Log) {
    for (int t = 0; t < kUnitTypeCount; ++t) {
      if (line.rfind("task " + b.s.UnitTypes[t].Name + " ", 0) == 0) ordered.push_back(t);
    }
  }
  EXPECT_EQ(ordered, (std::vector<int>{kArtillery, kTank, 2, kInfantry, kInfantry}));
  for (int t : {3, 4, 5}) EXPECT_FALSE(b.player.KeyApproach.Computed(t)) << t;
  for (int t : {0, 1, 2, 6}) EXPECT_TRUE(b.player.KeyApproach.Computed(t)) << t;
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(b.Unit(kBlue, i).Acted, 1) << i;
  EXPECT_BOARD_SOUND(b.s);
}

// The window follows the switches; with thinking hidden no heat map is drawn, yet the general
// decides the same. The terrain is drawn every turn, so that thinking switched on in the
// middle of a turn shows the board of this turn.
TEST(DravelTurn, WindowShowsTheTurnsPhasesAndHidesWithTheSwitches) {
  std::map<bool, std::vector<int>> cellsAfter;
  for (bool shown : {true, false}) {
    DravelBoard b;
    b.Places({{0, RedCity}, {299, BlueCity}, {279, BlueFactory}, {150, NeutralCity}});
    Army(b, kBlue, {kInfantry, kTank, kInfantry}, 250);
    Army(b, kRed, {kInfantry, kTank}, 40);
    b.s.DisplayOn = true;
    b.s.ThinkingRoutine = shown ? kTrue : kFalse;
    b.Ready();
    b.player.PlayTurn(b.game, kBlue);
    const auto& log = b.window->Log;
    auto count = [&](const std::string& line) { return std::count(log.begin(), log.end(), line); };
    EXPECT_EQ(count("place 0"), shown ? 1 : 0);
    EXPECT_EQ(count("terrain"), 1);
    EXPECT_EQ(b.window->ScoreViews > 0, shown);
    EXPECT_EQ(b.window->Shown, shown);
    std::vector<std::string> captions;
    for (const auto& line : log)
      if (line.rfind("caption ", 0) == 0) captions.push_back(line.substr(8));
    EXPECT_EQ(captions, (std::vector<std::string>{"作戦立案中", "ドラベル将軍作戦行動中",
                                                  "｢さてどう来る？｣"}));
    EXPECT_EQ(b.window->Task, " ");
    EXPECT_EQ(log.back(), "clear");
    EXPECT_EQ(b.window->TerrainColours[0], 0xff0000u);    // RED city
    EXPECT_EQ(b.window->TerrainColours[279], 0x000080u);  // BLUE factory
    EXPECT_EQ(b.window->TerrainColours[1], 0x00c800u);    // plain
    for (int i = 1; i <= b.s.UnitCount[kBlue]; ++i)
      cellsAfter[shown].push_back(b.Unit(kBlue, i).Cell);
  }
  EXPECT_EQ(cellsAfter[true], cellsAfter[false]);
}

TEST(DravelTurn, HeatMapRunsFromBlackThroughRedAndYellowToWhite) {
  // The lowest non-zero score is 3 and the highest 6: 256 colour steps per point.
  std::array<float, 300> scores{};
  const std::pair<float, uint32_t> cases[] = {{3, 0x000000}, {4, 0xff4000}, {4.5f, 0xffa000},
                                              {5, 0xffff00}, {6, 0xffffff}, {0, 0x000000}};
  for (size_t k = 0; k < std::size(cases); ++k) scores[k + 1] = cases[k].first;
  const auto colours = ScoreViewColours(scores);
  for (size_t k = 0; k < std::size(cases); ++k) {
    EXPECT_EQ(colours[k + 1], cases[k].second) << cases[k].first;
  }
}

// A game on a preset map with General ドラベル on both sides, played from its start until
// the given turn; the view can press STOP at the n-th time window events are let through.
class StopView : public testing::PlayView {
 public:
  Game* Target = nullptr;
  long Yields = 0;
  long StopAt = 0;  // 0: never
  std::function<void()> AtStop;
  void ProcessEvents() override {
    ++Yields;
    if (StopAt == 0 || Yields != StopAt) return;
    Target->S.StopRequested = kTrue;
    if (AtStop) AtStop();
  }
};

struct DravelGame {
  StopView view;
  Random rng;
  Game game{view, view, rng, ProgramFolder()};
  DravelPlayer player;
  GameState& s = game.S;
  std::string broken;

  explicit DravelGame(int32_t seed, const char* map = "Hantou.tvm") {
    rng.Seed(seed);
    view.Target = &game;
    LoadUnitTypes(game);
    game.Players[Dravel] = &player;
    game.AfterAction = [this](Game& g) {
      if (broken.empty()) broken = CheckInvariants(g.S);
    };
    ResetGame(game);
    s.MapFile = game.DataFile(map).string();
    LoadMapFile(game, map);
    s.PlayerChoice = {Dravel, Dravel};
    s.WindowEnabled = true;
    s.DisplayOn = false;
  }
  // Plays from the first turn until turn ends while the turn number is below last.
  void PlayUntil(int last) {
    if (s.TurnNumber == 1 && s.CurrentSide == kBlue && !s.TurnEndTimerArmed) HandOverTurn(game);
    RunTurnTimerLoop(game, 0, [&](Game& g) { return broken.empty() && g.S.TurnNumber < last; });
  }
};

// STOP at any point where the general lets events run: nothing moves or is built after it,
// and the turn is not ended.
TEST(DravelTurn, StopAtAnyYieldLeavesTheRestOfTheTurnUndone) {
  long turnYields = 0;
  {
    DravelGame g(3);
    g.PlayUntil(6);
    const long before = g.view.Yields;
    TurnEndTimerExpired(g.game);
    turnYields = g.view.Yields - before;
  }
  ASSERT_GT(turnYields, 20);
  for (long n : {1L, 2L, 3L, turnYields / 4, turnYields / 2, 3 * turnYields / 4, turnYields - 1,
                 turnYields}) {
    DravelGame g(3);
    g.PlayUntil(6);
    std::array<std::array<UnitRec, 101>, 2> unitsAtStop{};
    std::array<int32_t, 2> countAtStop{};
    int sideAtStop = -1;
    g.view.StopAt = g.view.Yields + n;
    g.view.AtStop = [&] {
      unitsAtStop = g.s.Units;
      countAtStop = g.s.UnitCount;
      sideAtStop = g.s.CurrentSide;
    };
    TurnEndTimerExpired(g.game);
    ASSERT_NE(sideAtStop, -1) << "no stop at yield " << n;
    EXPECT_EQ(g.s.Units, unitsAtStop) << "yield " << n;
    EXPECT_EQ(g.s.UnitCount, countAtStop) << "yield " << n;
    EXPECT_EQ(g.s.CurrentSide, sideAtStop);
    EXPECT_FALSE(g.s.TurnEndTimerArmed) << "yield " << n;
    EXPECT_EQ(g.broken, "");
  }
}

TEST(DravelTurn, SeededGamesKeepTheInvariantsAndRepeatExactly) {
  std::vector<GameState> ends;
  for (int run = 0; run < 2; ++run) {
    DravelGame g(7, "Kasen.tvm");
    g.PlayUntil(80);
    EXPECT_EQ(g.broken, "");
    EXPECT_EQ(CheckInvariants(g.s, true), "");
    EXPECT_GT(g.s.TurnNumber, 5);
    ends.push_back(g.s);
  }
  EXPECT_EQ(ends[0].Units, ends[1].Units);
  EXPECT_EQ(ends[0].TurnNumber, ends[1].TurnNumber);
  EXPECT_EQ(ends[0].Funds, ends[1].Funds);
}

// The general's state lives with his window: a new game set up on the board, the results
// report's OK and a loaded slot discard it, and the next turn plans for the board it finds.
TEST(DravelTurn, StateIsDiscardedWithEveryNewGame) {
  DravelGame g(5);
  int seeds = 0;
  g.player.SeedAtLoad = [&seeds](Random& r) {
    ++seeds;
    r.Seed(99);
  };
  HandOverTurn(g.game);
  ASSERT_TRUE(g.player.Loaded());
  EXPECT_EQ(seeds, 1);
  TurnEndTimerExpired(g.game);
  EXPECT_EQ(seeds, 1);  // once per window life

  // A smaller board, then a larger one: the tables follow the board of the day.
  for (const char* map : {"Futago.tvm", "Sangaku.tvm"}) {
    ResetGame(g.game);
    g.s.MapFile = g.game.DataFile(map).string();
    LoadMapFile(g.game, map);
    EXPECT_FALSE(g.player.Loaded()) << map;
    g.s.PlayerChoice = {Dravel, Dravel};
    g.s.WindowEnabled = true;
    HandOverTurn(g.game);
    int places = 0;
    for (int c = 0; c < kCells; ++c)
      places += g.s.Terrain[c] >= NeutralCity && g.s.Terrain[c] <= RedFactory;
    EXPECT_EQ(g.player.KeyCount, places) << map;
    EXPECT_EQ(g.player.KeyCapacity, places + 1) << map;
    TurnEndTimerExpired(g.game);
  }
  EXPECT_EQ(seeds, 3);
  ResultsOk(g.game);
  EXPECT_FALSE(g.player.Loaded());
  EXPECT_EQ(g.broken, "");
}

// A game left during the general's turn (the results closed while he waits for events)
// discards his state only once his turn has returned.
TEST(DravelTurn, ForgottenDuringTheTurnClosesAfterIt) {
  DravelGame g(5);
  g.PlayUntil(4);
  auto* window = new HeadlessDravelView;
  window->Recording = true;
  g.player.SetView(std::unique_ptr<DravelView>(window));
  g.view.StopAt = g.view.Yields + 5;
  g.view.AtStop = [&] { g.player.Forget(); };
  TurnEndTimerExpired(g.game);
  EXPECT_FALSE(g.player.Loaded());
  EXPECT_FALSE(window->IsOpen);
  EXPECT_EQ(window->Log.back(), "close");
}

}  // namespace
}  // namespace vorq
