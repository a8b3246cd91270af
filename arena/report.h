#pragma once

// What the arena prints: one line per game (text or JSON) and the summary of a run.

#include <map>
#include <string>
#include <vector>

#include "arena/arena.h"

namespace vorq::arena {

// "computer", "miskel", "dravel" ("human" for a person).
const char* KindAscii(PlayerKind kind);

// "won", "turn_cap", "stalled", "broken", "stopped".
const char* EndingName(Ending end);

// A 95% confidence interval of a share, by Wilson's score method: sound also near 0 and 1
// and for few games.
struct Interval {
  double Low = 0;
  double High = 0;
};
Interval WilsonInterval(int successes, int trials);

// The median of the values, the mean of the middle two for an even count; 0 for none.
double Median(std::vector<int> values);

// withHash adds the state hash of the end position (--hash, and every network game).
std::string JsonLine(const GameResult& r, const Limits& limits, bool withHash = false);
std::string TextLine(const GameResult& r);

struct KindTally {
  int Games = 0;
  int Wins = 0;
  double Ms = 0;
  int Turns = 0;  // turns the kind's player played
};

struct Summary {
  int Games = 0;
  int Distinct = 0;  // games that differ in seed, map, orientation or kinds
  int Turned = 0;
  int ByOrientation[2][3] = {};  // [as drawn, turned][BLUE wins, RED wins, draws]
  int Wins[2] = {0, 0};
  int Draws = 0;
  int TurnCap = 0;
  int Stalled = 0;
  double MedianTurns = 0;
  double MeanTurns = 0;
  std::map<PlayerKind, KindTally> Kinds;
  std::string MapName;
  double Seconds = 0;
  int Jobs = 1;
};

Summary Summarise(const std::vector<GameResult>& results, double seconds, int jobs);
std::string SummaryJson(const Summary& s);
std::string SummaryText(const Summary& s);

}  // namespace vorq::arena
