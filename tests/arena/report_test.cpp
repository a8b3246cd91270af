/*
 * Checks the arena report's statistics and output: the Wilson score interval for win rates, the
 * median of turn counts, Summarise's tallies by colour, kind, ending and map orientation, and the
 * one-line JSON record per game. Result builds a GameResult for a given map, number, ending,
 * winner and turn count, alternating the two kinds between colours by game number.
 */
#include "arena/report.h"

#include <gtest/gtest.h>

#include <string>

namespace vorq::arena {
namespace {

// Expected bounds are given to four decimals, hence the 5e-5 tolerance. With no games, the
// interval is the whole range 0 to 1.
TEST(WilsonInterval, MatchesTheScoreIntervalAndStaysWithinZeroAndOne) {
  struct Case {
    int k, n;
    double low, high;
  } cases[] = {
      {0, 10, 0.0, 0.2775},      {5, 10, 0.2366, 0.7634},  {10, 10, 0.7225, 1.0},
      {50, 100, 0.4038, 0.5962}, {1, 400, 0.0004, 0.0140},
  };
  for (const auto& c : cases) {
    const Interval ci = WilsonInterval(c.k, c.n);
    EXPECT_NEAR(ci.Low, c.low, 5e-5) << c.k << "/" << c.n;
    EXPECT_NEAR(ci.High, c.high, 5e-5) << c.k << "/" << c.n;
  }
  const Interval none = WilsonInterval(0, 0);
  EXPECT_EQ(none.Low, 0);
  EXPECT_EQ(none.High, 1);
}

TEST(Median, MiddleValueOrMeanOfTheMiddleTwo) {
  // An empty list gives 0. For an even count the middle two are averaged: 40, 3, 12, 5 sorts to 3,
  // 5, 12, 40, giving (5 + 12) / 2 = 8.5.
  EXPECT_EQ(Median({}), 0);
  EXPECT_EQ(Median({7}), 7);
  EXPECT_EQ(Median({40, 3, 12}), 12);
  EXPECT_EQ(Median({40, 3, 12, 5}), 8.5);
}

GameResult Result(const ArenaMap& map, int number, Ending end, int winner, int turns) {
  GameResult r;
  r.Plan.Number = number;
  r.Plan.Seed = 100 + number;
  r.Plan.Map = &map;
  r.MapName = map.Name;
  // Odd game numbers put BaseComputer on BLUE and Miskel on RED; even numbers the reverse.
  r.Plan.Blue = number % 2 ? BaseComputer : Miskel;
  r.Plan.Red = number % 2 ? Miskel : BaseComputer;
  r.End = end;
  r.Winner = winner;
  r.Turns = turns;
  return r;
}

TEST(Summary, CountsWinsByColourAndKindAndDrawsByReason) {
  ArenaMap map;
  map.Name = "島";
  std::vector<GameResult> results = {
      Result(map, 1, Ending::Won, kBlue, 30),   Result(map, 2, Ending::Won, kBlue, 50),
      Result(map, 3, Ending::Won, kRed, 20),    Result(map, 4, Ending::TurnCap, -1, 300),
      Result(map, 5, Ending::Stalled, -1, 210),
  };
  results[2].Plan.Turned = true;
  results[4].Plan.Turned = true;
  const Summary s = Summarise(results, 2.0, 2);
  EXPECT_EQ(s.Games, 5);
  EXPECT_EQ(s.Distinct, 5);
  EXPECT_EQ(s.Wins[kBlue], 2);
  EXPECT_EQ(s.Wins[kRed], 1);
  EXPECT_EQ(s.Draws, 2);
  EXPECT_EQ(s.TurnCap, 1);
  EXPECT_EQ(s.Stalled, 1);
  // Draws count toward the median: turns 20, 30, 50, 210 and 300 give 50.
  EXPECT_EQ(s.MedianTurns, 50);
  EXPECT_EQ(s.Turned, 2);
  // Per orientation, index 0 is BLUE wins, 1 is RED wins and 2 is draws. Games 1, 2 and 4 are as
  // drawn (two BLUE wins, one turn-cap draw); games 3 and 5 are turned (one RED win, one stall).
  const int asDrawn[3] = {2, 0, 1}, turned[3] = {0, 1, 1};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(s.ByOrientation[0][k], asDrawn[k]);
    EXPECT_EQ(s.ByOrientation[1][k], turned[k]);
  }
  // Game 1: computer BLUE wins; game 2: miskel BLUE wins; game 3: miskel RED wins.
  EXPECT_EQ(s.Kinds.at(BaseComputer).Wins, 1);
  EXPECT_EQ(s.Kinds.at(Miskel).Wins, 2);
  // Miskel plays in every one of the five games on one side or the other.
  EXPECT_EQ(s.Kinds.at(Miskel).Games, 5);

  // The same seed twice is one distinct game.
  auto twice = results;
  twice.push_back(results[0]);
  EXPECT_EQ(Summarise(twice, 1, 1).Distinct, 5);
}

TEST(JsonLine, EscapesTheMapNameAndEndsWithTheTimes) {
  ArenaMap map;
  map.Name = "a\"b\\c\td";
  GameResult r = Result(map, 1, Ending::Won, kRed, 12);
  r.Sides[kBlue].Built[kTank] = 3;
  r.Sides[kRed].Lost[kInfantry] = 2;
  Limits limits;
  const std::string line = JsonLine(r, limits);
  EXPECT_NE(line.find("\"map\":\"a\\\"b\\\\c\\u0009d\""), std::string::npos) << line;
  EXPECT_NE(line.find("\"winner\":\"RED\",\"end\":\"won\",\"turns\":12"), std::string::npos);
  // Built and lost counts are arrays of seven, indexed by unit type.
  EXPECT_NE(line.find("\"built\":[0,3,0,0,0,0,0]"), std::string::npos);
  EXPECT_NE(line.find("\"lost\":[2,0,0,0,0,0,0]"), std::string::npos);
  // The "ms" timing object appears exactly once and holds no "kind" key.
  EXPECT_EQ(line.rfind(",\"ms\":{"), line.find(",\"ms\":{"));
  EXPECT_EQ(line.substr(line.find(",\"ms\":{")).find("kind"), std::string::npos);
}

}  // namespace
}  // namespace vorq::arena
