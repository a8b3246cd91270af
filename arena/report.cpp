/*
 * Turns finished games into the arena's output: one text or JSON line per game, and the summary of
 * a run. Summarise folds the game results into a Summary in one pass: wins, draw reasons, tallies
 * per player kind, game lengths and distinct game keys. SummaryJson and SummaryText only format
 * that Summary, so a new statistic has to be gathered in Summarise first. Shares are printed with
 * their Wilson 95% interval, user text goes through JsonString, and JSON timings come last.
 */
#include "arena/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <tuple>

#include "replay/replay_format.h"

namespace vorq::arena {

namespace {

// Any side other than kBlue is named "red".
const char* SideKey(int side) {
  return side == kBlue ? "blue" : "red";
}

// Formats one double into a 64-byte buffer; snprintf cuts off anything longer than 63 characters.
std::string Format(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// Map names are the user's own text: quotes, backslashes and control characters escaped.
std::string JsonString(const std::string& text) {
  // Bytes from 0x80 upward are copied unchanged, so multi-byte UTF-8 map names pass through as
  // they are.
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

// Counts are joined in unit-type order, so {3,0,1} gives "[3,0,1]".
std::string JsonCounts(const std::array<int, kUnitTypeCount>& counts) {
  std::string out = "[";
  for (int t = 0; t < kUnitTypeCount; ++t) out += (t ? "," : "") + std::to_string(counts[t]);
  return out + "]";
}

int Sum(const std::array<int, kUnitTypeCount>& counts) {
  int n = 0;
  for (int c : counts) n += c;
  return n;
}

// For example, 5 of 10 gives "50.0% [23.7-76.3]", and 0 of 0 gives "0.0% [0.0-100.0]", because an
// empty sample has the interval [0,1].
std::string Percent(int k, int n) {
  const Interval ci = WilsonInterval(k, n);
  const double share = n > 0 ? 100.0 * k / n : 0;
  return Format("%.1f%%", share) + Format(" [%.1f", 100 * ci.Low) + Format("-%.1f]", 100 * ci.High);
}

// The same share and interval as Percent, as a JSON object with four decimals; the share is 0 when
// n is 0.
std::string JsonShare(int k, int n) {
  const Interval ci = WilsonInterval(k, n);
  return "{\"count\":" + std::to_string(k) + Format(",\"share\":%.4f", n > 0 ? 1.0 * k / n : 0) +
         Format(",\"ci95\":[%.4f", ci.Low) + Format(",%.4f]}", ci.High);
}

}  // namespace

// Any value outside the listed kinds prints as "?".
const char* KindAscii(PlayerKind kind) {
  switch (kind) {
    case Person:
      return "human";
    case BaseComputer:
      return "computer";
    case Miskel:
      return "miskel";
    case Dravel:
      return "dravel";
    case Planner:
      return "planner";
  }
  return "?";
}

const char* EndingName(Ending end) {
  switch (end) {
    case Ending::Won:
      return "won";
    case Ending::TurnCap:
      return "turn_cap";
    case Ending::Stalled:
      return "stalled";
    case Ending::Broken:
      return "broken";
    case Ending::Stopped:
      return "stopped";
  }
  return "?";
}

// z is the two-sided 95% normal quantile. With no trials the whole range [0,1] is returned. For 0
// of 10, p is 0, the centre is 0.139 and the half-width is 0.139, giving about [0, 0.278]; the
// clamps keep rounding from going below 0 or above 1.
Interval WilsonInterval(int successes, int trials) {
  if (trials <= 0) return {0, 1};
  const double z = 1.959963984540054;
  const double n = trials, p = successes / n, z2 = z * z;
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = z / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// The vector is taken by value, so sorting leaves the caller's copy as it was. For example,
// {7,3,5,9} sorts to 3,5,7,9, and the median is (5+7)/2 = 6.0.
double Median(std::vector<int> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Fields come in a fixed order. difficulty and map_seed appear only for a generated map, and
// winner is null for every ending other than Won.
std::string JsonLine(const GameResult& r, const Limits& limits, bool withHash) {
  const GamePlan& g = r.Plan;
  std::string out = "{\"game\":" + std::to_string(g.Number) +
                    ",\"seed\":" + std::to_string(g.Seed) + ",\"map\":" + JsonString(r.MapName);
  if (g.Recipe) {
    out += ",\"difficulty\":" + std::to_string(g.Recipe->Difficulty) +
           ",\"map_seed\":" + std::to_string(g.Recipe->Seed);
  }
  out += std::string(",\"turned\":") + (g.Turned ? "true" : "false") +
         ",\"max_turns\":" + std::to_string(limits.MaxTurns) +
         ",\"stall_turns\":" + std::to_string(limits.StallTurns) + ",\"winner\":" +
         (r.End == Ending::Won ? (r.Winner == kBlue ? "\"BLUE\"" : "\"RED\"") : "null") +
         ",\"end\":\"" + EndingName(r.End) + "\",\"turns\":" + std::to_string(r.Turns);
  const PlayerKind kinds[2] = {g.Blue, g.Red};
  for (int side = 0; side < 2; ++side) {
    const SideResult& s = r.Sides[side];
    out += std::string(",\"") + SideKey(side) + "\":{\"kind\":\"" + KindAscii(kinds[side]) +
           "\",\"built\":" + JsonCounts(s.Built) + ",\"lost\":" + JsonCounts(s.Lost) +
           ",\"cities\":" + std::to_string(s.Cities) +
           ",\"factories\":" + std::to_string(s.Factories) + "}";
  }
  // violation is written only when the game recorded one.
  if (!r.Violation.empty()) out += ",\"violation\":" + JsonString(r.Violation);
  // The hash is written as 64-bit hex, so two sides of a network game can compare it as text.
  if (withHash) out += ",\"hash\":\"" + replay::Hex64(r.Hash) + "\"";
  // Times last, so that runs can be compared line by line with them cut off.
  out += Format(",\"ms\":{\"blue\":%.3f", r.Sides[kBlue].Ms) +
         Format(",\"red\":%.3f", r.Sides[kRed].Ms) + Format(",\"game\":%.3f}}", r.Ms);
  return out;
}

// Example: "game 3 (seed 3, 2:17 Name, turned) computer vs dravel: BLUE wins in turn 120, built
// 14/12, lost 9/11, 8501 ms". Built and lost are summed over unit types and show side 0, then side
// 1.
std::string TextLine(const GameResult& r) {
  const GamePlan& g = r.Plan;
  std::string end;
  switch (r.End) {
    case Ending::Won:
      end = std::string(r.Winner == kBlue ? "BLUE" : "RED") + " wins in turn ";
      break;
    case Ending::TurnCap:
      end = "draw at the turn cap, turn ";
      break;
    case Ending::Stalled:
      end = "draw, stalled in turn ";
      break;
    case Ending::Broken:
      end = "invariant broken in turn ";
      break;
    case Ending::Stopped:
      end = "stopped in turn ";
      break;
  }
  return "game " + std::to_string(g.Number) + " (seed " + std::to_string(g.Seed) + ", " +
         (g.Recipe
              ? std::to_string(g.Recipe->Difficulty) + ":" + std::to_string(g.Recipe->Seed) + " "
              : std::string()) +
         r.MapName + (g.Turned ? ", turned" : "") + ") " + KindAscii(g.Blue) + " vs " +
         KindAscii(g.Red) + ": " + end + std::to_string(r.Turns) + ", built " +
         std::to_string(Sum(r.Sides[0].Built)) + "/" + std::to_string(Sum(r.Sides[1].Built)) +
         ", lost " + std::to_string(Sum(r.Sides[0].Lost)) + "/" +
         std::to_string(Sum(r.Sides[1].Lost)) + Format(", %.0f ms", r.Ms);
}

// One pass over the results; the order of results matters only for MapName on fixed maps, where
// the last game's name is kept.
Summary Summarise(const std::vector<GameResult>& results, double seconds, int jobs) {
  Summary s;
  s.Games = static_cast<int>(results.size());
  s.Seconds = seconds;
  s.Jobs = jobs;
  // Two games count once in Distinct when seed, map pointer, difficulty, map seed, orientation and
  // both kinds are equal; maps are compared by address, not by name.
  std::set<std::tuple<int32_t, const ArenaMap*, int, int32_t, bool, int, int>> distinct;
  std::optional<std::pair<int32_t, int32_t>> mapSeeds;  // the lowest and highest
  std::vector<int> turns;
  double turnSum = 0;
  for (const auto& r : results) {
    const GamePlan& g = r.Plan;
    // A fixed map gets the placeholder recipe {-1,0}, so its key cannot equal a generated map's
    // key.
    const MapRecipe recipe = g.Recipe.value_or(MapRecipe{-1, 0});
    distinct.insert({g.Seed, g.Map, recipe.Difficulty, recipe.Seed, g.Turned, g.Blue, g.Red});
    if (!g.Recipe) {
      s.MapName = r.MapName;
    } else {
      // The name tracks the range of map seeds seen. Seeds 4, 9 and 6 at difficulty 2 give
      // "generated maps 2:4..9", and a single seed prints no range. The difficulty shown is the
      // latest game's.
      if (!mapSeeds) mapSeeds = {recipe.Seed, recipe.Seed};
      mapSeeds->first = std::min(mapSeeds->first, recipe.Seed);
      mapSeeds->second = std::max(mapSeeds->second, recipe.Seed);
      s.MapName =
          "generated maps " + std::to_string(recipe.Difficulty) + ":" +
          std::to_string(mapSeeds->first) +
          (mapSeeds->second > mapSeeds->first ? ".." + std::to_string(mapSeeds->second) : "");
    }
    s.Turned += g.Turned ? 1 : 0;
    const PlayerKind kinds[2] = {g.Blue, g.Red};
    for (int side = 0; side < 2; ++side) {
      // operator[] creates a kind's tally on first use. A game of a kind against itself adds two
      // games to that kind.
      KindTally& k = s.Kinds[kinds[side]];
      ++k.Games;
      k.Ms += r.Sides[side].Ms;
      k.Turns += r.Sides[side].Turns;
    }
    // The column is the winning side for a won game and 2 for every other ending, including broken
    // and stopped.
    ++s.ByOrientation[g.Turned ? 1 : 0][r.End == Ending::Won ? r.Winner : 2];
    if (r.End == Ending::Won) {
      ++s.Wins[r.Winner];
      ++s.Kinds[kinds[r.Winner]].Wins;
    } else {
      // Draws counts every ending but Won, so it can exceed TurnCap plus Stalled when games were
      // broken or stopped.
      ++s.Draws;
      s.TurnCap += r.End == Ending::TurnCap ? 1 : 0;
      s.Stalled += r.End == Ending::Stalled ? 1 : 0;
    }
    turns.push_back(r.Turns);
    turnSum += r.Turns;
  }
  s.Distinct = static_cast<int>(distinct.size());
  s.MedianTurns = Median(turns);
  // With no games the mean stays 0 rather than dividing by zero.
  s.MeanTurns = s.Games > 0 ? turnSum / s.Games : 0;
  return s;
}

std::string SummaryJson(const Summary& s) {
  std::string out = "{\"summary\":true,\"games\":" + std::to_string(s.Games) +
                    ",\"distinct_games\":" + std::to_string(s.Distinct) +
                    ",\"turned_games\":" + std::to_string(s.Turned) +
                    ",\"map\":" + JsonString(s.MapName) +
                    ",\"blue_wins\":" + JsonShare(s.Wins[kBlue], s.Games) +
                    ",\"red_wins\":" + JsonShare(s.Wins[kRed], s.Games) +
                    ",\"draws\":" + JsonShare(s.Draws, s.Games) +
                    ",\"draw_reasons\":{\"turn_cap\":" + std::to_string(s.TurnCap) +
                    ",\"stalled\":" + std::to_string(s.Stalled) + "},\"by_orientation\":{";
  for (int t = 0; t < 2; ++t) {
    // Each orientation prints as [BLUE wins, RED wins, draws].
    const int* n = s.ByOrientation[t];
    out += std::string(t ? ",\"turned\":[" : "\"as_drawn\":[") + std::to_string(n[0]) + "," +
           std::to_string(n[1]) + "," + std::to_string(n[2]) + "]";
  }
  out += "},\"kinds\":{";
  std::string perTurn;
  bool first = true;
  // Kinds are listed in PlayerKind order (std::map). The ms-per-turn entries are collected
  // alongside so that they can go into the timing block at the end.
  for (const auto& [kind, k] : s.Kinds) {
    const std::string key = std::string(first ? "" : ",") + "\"" + KindAscii(kind) + "\":";
    out += key + "{\"games\":" + std::to_string(k.Games) +
           ",\"wins\":" + JsonShare(k.Wins, k.Games) + "}";
    // A kind with no turns reports 0 ms per turn.
    perTurn += key + Format("%.4f", k.Turns > 0 ? k.Ms / k.Turns : 0);
    first = false;
  }
  out += "}" + Format(",\"median_turns\":%.1f", s.MedianTurns) +
         Format(",\"mean_turns\":%.2f", s.MeanTurns);
  // Times last, so that runs can be compared line by line with them cut off.
  out += ",\"timing\":{\"jobs\":" + std::to_string(s.Jobs) +
         Format(",\"seconds\":%.3f", s.Seconds) +
         Format(",\"games_per_second\":%.3f", s.Seconds > 0 ? s.Games / s.Seconds : 0) +
         ",\"ms_per_turn\":{" + perTurn + "}}}";
  return out;
}

std::string SummaryText(const Summary& s) {
  std::string out = std::to_string(s.Games) + " games (" + std::to_string(s.Distinct) +
                    " distinct) on " + s.MapName;
  if (s.Turned > 0) out += ", " + std::to_string(s.Turned) + " of them turned";
  out += "\nBLUE " + Percent(s.Wins[kBlue], s.Games) + ", RED " + Percent(s.Wins[kRed], s.Games) +
         ", draws " + Percent(s.Draws, s.Games) + " (turn cap " + std::to_string(s.TurnCap) +
         ", stalled " + std::to_string(s.Stalled) + ")\n";
  // The orientation line appears only when at least one game was turned.
  if (s.Turned > 0) {
    for (int t = 0; t < 2; ++t) {
      const int* n = s.ByOrientation[t];
      out += std::string(t ? "; turned: " : "as drawn: ") + "BLUE " + std::to_string(n[0]) +
             ", RED " + std::to_string(n[1]) + ", draws " + std::to_string(n[2]);
    }
    out += "\n";
  }
  // Per-kind win shares are printed only when more than one kind played.
  if (s.Kinds.size() > 1) {
    bool first = true;
    for (const auto& [kind, k] : s.Kinds) {
      out += std::string(first ? "" : ", ") + KindAscii(kind) + " " + Percent(k.Wins, k.Games);
      first = false;
    }
    out += " of its games\n";
  }
  // Games per second is 0 when no time was measured.
  out += Format("median %.1f turns", s.MedianTurns) + Format(" (mean %.1f); ", s.MeanTurns) +
         Format("%.2f games/s", s.Seconds > 0 ? s.Games / s.Seconds : 0) + " with " +
         std::to_string(s.Jobs) + (s.Jobs == 1 ? " job" : " jobs");
  // ms per turn is each kind's total time over its own turns, 0 when it played none.
  for (const auto& [kind, k] : s.Kinds) {
    out += std::string("; ") + KindAscii(kind) +
           Format(" %.2f ms per turn", k.Turns > 0 ? k.Ms / k.Turns : 0);
  }
  return out + "\n";
}

}  // namespace vorq::arena
