#include "core/watch_pace.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actions/action_interface.h"
#include "actions/play_fixture.h"
#include "actions/turn_cycle.h"
#include "actions/unit_actions.h"
#include "rules/move_path.h"

namespace vorq {
namespace {

using testing::PlayGame;

TEST(ComputerMoves, StoredTextsRead) {
  const std::pair<std::optional<std::string>, int> cases[] = {
      {std::nullopt, kMovesNormal}, {"0", kMovesInstant}, {" 1 ", kMovesFast},
      {"2", kMovesNormal},          {"3", kMovesSlow},    {"4", kMovesNormal},
      {"-1", kMovesNormal},         {"", kMovesNormal},   {"11", kMovesNormal},
      {"速い", kMovesNormal},
  };
  for (const auto& [text, moves] : cases) EXPECT_EQ(ReadComputerMoves(text), moves) << *text;
}

// Ticks until the glide of a path of `cells` cells is over.
int GlideTicks(int cells, int moves) {
  GlideClock g(cells, PaceOf(moves));
  int n = 0;
  while (!g.Done() && n < 10000) {
    g.Tick();
    ++n;
  }
  return n;
}

// A typical computer turn: ten units going two to six cells.
double TurnSeconds(int moves) {
  int ticks = kBannerTicks;
  for (int cells : {3, 4, 5, 2, 7, 3, 4, 6, 3, 5}) ticks += GlideTicks(cells, moves);
  return ticks * kWatchTickMs / 1000.0;
}

TEST(GlideClock, PacesOfATurnOfTenUnits) {
  EXPECT_EQ(GlideTicks(5, kMovesInstant), 0);
  const double normal = TurnSeconds(kMovesNormal);
  EXPECT_GE(normal, 4.0);
  EXPECT_LE(normal, 8.0);
  const double fast = TurnSeconds(kMovesFast);
  EXPECT_GT(fast, normal / 4);
  EXPECT_LT(fast, normal / 2);
  EXPECT_GT(TurnSeconds(kMovesSlow), normal * 1.5);
  // A long way is quicker a cell, but never skips one.
  const GlidePace p = PaceOf(kMovesNormal);
  EXPECT_EQ(GlideTicks(20, kMovesNormal), p.HighlightTicks + p.MostTicks);
  EXPECT_EQ(GlideTicks(60, kMovesNormal), p.HighlightTicks + 59);
}

TEST(GlideClock, MarksTheUnitThenGoesLegByLegInOrder) {
  const GlidePace pace = PaceOf(kMovesNormal);
  GlideClock g(4, pace);
  for (int t = 0; t < pace.HighlightTicks; ++t) {
    EXPECT_TRUE(g.Highlighting());
    EXPECT_EQ(g.Leg(), 0);
    EXPECT_EQ(g.Along(), 0.0);
    g.Tick();
  }
  EXPECT_FALSE(g.Highlighting());
  int lastLeg = 0;
  double lastPlace = 0;
  std::vector<int> legs;
  while (!g.Done()) {
    g.Tick();
    const double place = g.Leg() + g.Along();
    EXPECT_GE(g.Leg(), lastLeg);
    EXPECT_GT(place, lastPlace);
    lastLeg = g.Leg();
    lastPlace = place;
    if (legs.empty() || legs.back() != g.Leg()) legs.push_back(g.Leg());
  }
  EXPECT_EQ(legs, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(g.Leg(), 2);
  EXPECT_EQ(g.Along(), 1.0);
  // A key or a click: at the end at once.
  GlideClock h(6, pace);
  h.Tick();
  h.Finish();
  EXPECT_TRUE(h.Done());
  EXPECT_EQ(h.Leg() + h.Along(), 5.0);
}

TEST(TurnBanner, TextFadeAndWhenItShows) {
  EXPECT_EQ(TurnBannerText(kBlue, 3), "BLUEのターン　第3ターン");
  EXPECT_EQ(TurnBannerText(kRed, 12), "REDのターン　第12ターン");
  EXPECT_GT(BannerOpacity(0), 0.0);
  EXPECT_EQ(BannerOpacity(kBannerTicks / 2), 1.0);
  EXPECT_GT(BannerOpacity(kBannerTicks - 1), 0.0);
  EXPECT_LT(BannerOpacity(kBannerTicks - 1), 1.0);
  EXPECT_EQ(BannerOpacity(kBannerTicks), 0.0);
  EXPECT_FALSE(BannerGone(kBannerTicks - 1));
  EXPECT_TRUE(BannerGone(kBannerTicks));
  EXPECT_GE(kBannerTicks * kWatchTickMs, 800);  // about a second
  EXPECT_LE(kBannerTicks * kWatchTickMs, 1500);

  struct Case {
    int Blue, Red, Side, Moves;
    bool Display;
    BannerShow Show;
  };
  const int P = Person, C = BaseComputer, D = Dravel;
  const Case cases[] = {
      {P, P, kBlue, kMovesNormal, true, BannerShow::Shown},
      {P, C, kRed, kMovesNormal, true, BannerShow::Waited},
      {P, C, kBlue, kMovesNormal, true, BannerShow::Shown},
      {P, C, kRed, kMovesInstant, true, BannerShow::Shown},  // shown, never waited for
      {C, D, kRed, kMovesInstant, true, BannerShow::None},   // two computers at 瞬時
      {C, D, kBlue, kMovesFast, true, BannerShow::Waited},
      {C, D, kBlue, kMovesSlow, false, BannerShow::None},  // minimised
      {P, P, kRed, kMovesInstant, false, BannerShow::None},
  };
  for (const Case& c : cases) {
    GameState s;
    s.PlayerChoice = {c.Blue, c.Red};
    s.DisplayOn = c.Display;
    EXPECT_EQ(TurnBannerShow(s, c.Side, c.Moves), c.Show)
        << c.Blue << " " << c.Red << " " << c.Side << " " << c.Moves;
  }
}

// What a window watching the game is told.
class RecordingWatch : public WatchView {
 public:
  std::vector<std::string> Log;
  std::vector<std::vector<int>> Paths;
  void TurnBegins(int side, int turn) override {
    Log.push_back("turn " + std::to_string(side) + " " + std::to_string(turn));
  }
  void UnitGlides(int id, const std::vector<int>& path) override {
    Log.push_back("glide " + std::to_string(id));
    Paths.push_back(path);
  }
};

// A computer's move is shown along the way the move area allows; a person's press, a unit
// that stays and a game nobody watches show none.
TEST(WatchedGame, AComputersMoveGlidesAlongItsPath) {
  PlayGame g;
  RecordingWatch watch;
  g.game.Watch = &watch;
  g.Places({{0, BlueCity}, {299, RedCity}});  // a game that goes on after a move
  // A sea wall between the tank and where it goes.
  for (int row = 6; row <= 8; ++row) g.s.Terrain[10 + kColumns * row] = Sea;
  const int from = 11 + kColumns * 7, to = 9 + kColumns * 7;
  const int tank = g.Add(kBlue, kTank, from);
  g.s.PlayerChoice = {BaseComputer, Person};
  std::array<int32_t, kCells> area{};
  FillMoveArea(g.s, area, from, g.s.UnitTypes[kTank].MovePower, kTank);
  const std::vector<int> expected = MovePath(g.s, area, from, to, kTank);
  ASSERT_GE(expected.size(), 3u);

  EXPECT_EQ(MoveUnit(g.game, to, tank), kDone);
  ASSERT_EQ(watch.Paths.size(), 1u);
  EXPECT_EQ(watch.Log[0], "glide " + std::to_string(UnitId(kBlue, tank)));
  EXPECT_EQ(watch.Paths[0], expected);
  EXPECT_EQ(g.s.Units[kBlue][tank].Cell, to);

  // Staying, and a move while the window is minimised, glide nowhere.
  const int other = g.Add(kBlue, kInfantry, 3);
  EXPECT_EQ(MoveUnit(g.game, 3, other), kDone);
  g.s.DisplayOn = false;
  const int third = g.Add(kBlue, kInfantry, 5);
  EXPECT_EQ(MoveUnit(g.game, 6, third), kDone);
  g.s.DisplayOn = true;
  EXPECT_EQ(watch.Paths.size(), 1u);

  // A person's presses move the picture at once.
  g.s.PlayerChoice = {Person, Person};
  const int mine = g.Add(kBlue, kInfantry, 40);
  UnitPressed(g.game, UnitId(kBlue, mine), Button::Left, Presser::Person);
  CellPressed(g.game, 42, Button::Left, Presser::Person);
  EXPECT_EQ(watch.Paths.size(), 1u);
  UnitPressed(g.game, UnitId(kBlue, mine), Button::Left, Presser::Person);

  // Each new turn is announced with its side and number, before its player starts.
  EndTurn(g.game);
  EndTurn(g.game);
  EXPECT_EQ(watch.Log.back(), "turn 0 2");
  EXPECT_EQ(watch.Log[watch.Log.size() - 2], "turn 1 1");
}

TEST(WatchedGame, AGameNobodyWatchesPlaysAsBefore) {
  // The same moves with and without a watch leave the same game and the same view calls.
  auto play = [](bool watched) {
    PlayGame g;
    RecordingWatch watch;
    if (watched) g.game.Watch = &watch;
    g.Places({{0, BlueCity}, {299, RedCity}});
    for (int row = 6; row <= 8; ++row) g.s.Terrain[10 + kColumns * row] = Sea;
    const int tank = g.Add(kBlue, kTank, 11 + kColumns * 7);
    g.s.PlayerChoice = {BaseComputer, BaseComputer};
    g.view.Recording = true;
    MoveUnit(g.game, 9 + kColumns * 7, tank);
    EndTurn(g.game);
    return std::pair{g.view.Log, g.s.Units};
  };
  EXPECT_EQ(play(false), play(true));
}

}  // namespace
}  // namespace vorq
