// vorq-arena: computer players against each other, headless, for balancing and testing.
//
//   vorq-arena --blue computer --red computer --map data/Hantou.tvm --games 100 --seed 7
//              --max-turns 300 [--json] [--swap] [--check]
//
// Exit status: 0 when every game ran, 1 on an invariant violation or a crash, 2 on bad
// arguments.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "arena/arena.h"
#include "core/game.h"
#include "core/program_folder.h"
#include "players/player_kinds.h"

using namespace vorq;

namespace {

const char kUsage[] =
    "usage: vorq-arena [--blue KIND] [--red KIND] [--map FILE] [--games N] [--seed S]\n"
    "                  [--max-turns T] [--json] [--swap] [--check] [--region I]\n"
    "  KIND: computer (コンピュータ); miskel and dravel when they exist\n"
    "  --map FILE    a map file (default: data/Hantou.tvm beside the program)\n"
    "  --region I    the campaign region I's generated map (0 the enemy capital .. 10)\n"
    "  --games N     games to play (default 1); --swap plays each twice, sides exchanged\n"
    "  --seed S      first random seed (default 1); game k uses S + k\n"
    "  --max-turns T a game still running after turn T is a draw (default 300)\n"
    "  --json        one JSON object per line instead of text\n"
    "  --check       test the board invariants after every action\n";

void OnCrash(int sig) {
  const char msg[] = "vorq-arena: crashed (signal)\n";
  (void)!write(STDERR_FILENO, msg, sizeof msg - 1);
  (void)sig;
  _exit(1);
}

const char* KindAscii(PlayerKind k) {
  switch (k) {
    case Person:
      return "human";
    case BaseComputer:
      return "computer";
    case Miskel:
      return "miskel";
    case Dravel:
      return "dravel";
  }
  return "?";
}

std::string WinnerText(int w) {
  return w == 0 ? "BLUE" : w == 1 ? "RED" : "draw";
}

bool ParseInt(const char* text, long lo, long hi, long* out) {
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || v < lo || v > hi) return false;
  *out = v;
  return true;
}

int BadArguments(const std::string& why) {
  std::cerr << "vorq-arena: " << why << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  arena::Options opt;
  opt.Map = ProgramFolder() / "data" / "Hantou.tvm";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)what;
      return argv[++i];
    };
    long n = 0;
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--blue" || a == "--red") {
      const char* v = value("kind");
      if (!v) return BadArguments(a + " needs a player kind");
      auto kind = ParsePlayerKind(v);
      if (!kind) return BadArguments(std::string("unknown player kind: ") + v);
      if (*kind == Person) return BadArguments("the arena plays computer players only");
      if (!MakeComputerPlayer(*kind)) {
        return BadArguments(std::string("the player ") + v + " (" + PlayerKindName(*kind) +
                            ") does not exist yet");
      }
      (a == "--blue" ? opt.Blue : opt.Red) = *kind;
    } else if (a == "--map") {
      const char* v = value("file");
      if (!v) return BadArguments("--map needs a file");
      opt.Map = v;
    } else if (a == "--region") {
      const char* v = value("i");
      if (!v || !ParseInt(v, 0, 10, &n)) return BadArguments("--region needs 0 to 10");
      opt.Region = static_cast<int>(n);
    } else if (a == "--games") {
      const char* v = value("n");
      if (!v || !ParseInt(v, 1, 1000000, &n)) return BadArguments("--games needs 1 or more");
      opt.Games = static_cast<int>(n);
    } else if (a == "--seed") {
      const char* v = value("s");
      if (!v || !ParseInt(v, INT32_MIN, INT32_MAX, &n))
        return BadArguments("--seed needs a number");
      opt.Seed = static_cast<int32_t>(n);
    } else if (a == "--max-turns") {
      const char* v = value("t");
      if (!v || !ParseInt(v, 1, 1000000, &n)) return BadArguments("--max-turns needs 1 or more");
      opt.MaxTurns = static_cast<int>(n);
    } else if (a == "--json") {
      opt.Json = true;
    } else if (a == "--swap") {
      opt.Swap = true;
    } else if (a == "--check") {
      opt.Check = true;
    } else {
      return BadArguments("unknown option: " + a);
    }
  }
  if (opt.Region < 0 && !std::filesystem::exists(opt.Map))
    return BadArguments("no such map: " + opt.Map.string());

  std::signal(SIGSEGV, OnCrash);
  std::signal(SIGABRT, OnCrash);
  std::signal(SIGFPE, OnCrash);

  const bool progress = isatty(STDERR_FILENO) != 0;
  const int total = opt.Games * (opt.Swap ? 2 : 1);
  std::vector<arena::GameResult> results;
  const auto start = std::chrono::steady_clock::now();
  for (int g = 0; g < opt.Games; ++g) {
    for (int round = 0; round < (opt.Swap ? 2 : 1); ++round) {
      const PlayerKind blue = round == 0 ? opt.Blue : opt.Red;
      const PlayerKind red = round == 0 ? opt.Red : opt.Blue;
      arena::GameResult r;
      try {
        r = arena::PlayGame(opt, blue, red, opt.Seed + g, static_cast<int>(results.size()) + 1);
      } catch (const FatalError& e) {
        std::cerr << "vorq-arena: " << e.what() << "\n";
        return 1;
      } catch (const std::exception& e) {
        std::cerr << "vorq-arena: game " << results.size() + 1 << " failed: " << e.what() << "\n";
        return 1;
      }
      results.push_back(r);
      if (opt.Json) {
        std::printf(
            "{\"game\":%d,\"seed\":%d,\"blue\":\"%s\",\"red\":\"%s\",\"winner\":\"%s\","
            "\"turns\":%d,\"built\":[%d,%d],\"lost\":[%d,%d],\"seconds\":%.4f}\n",
            r.Number, opt.Seed + g, KindAscii(blue), KindAscii(red), WinnerText(r.Winner).c_str(),
            r.Turns, r.Built[0], r.Built[1], r.Lost[0], r.Lost[1], r.Seconds);
      } else {
        std::printf(
            "game %d (seed %d) %s vs %s: %s, turn %d, built %d/%d, lost %d/%d, %.3f s\n", r.Number,
            opt.Seed + g, KindAscii(blue), KindAscii(red),
            r.Winner < 0 ? "draw at the turn cap" : (WinnerText(r.Winner) + " wins").c_str(),
            r.Turns, r.Built[0], r.Built[1], r.Lost[0], r.Lost[1], r.Seconds);
      }
      std::fflush(stdout);
      if (!r.Violation.empty()) {
        std::fprintf(stderr, "vorq-arena: invariant broken in game %d (seed %d) at turn %d: %s\n",
                     r.Number, opt.Seed + g, r.Turns, r.Violation.c_str());
        return 1;
      }
      if (progress) {
        std::fprintf(stderr, "\r%zu/%d games", results.size(), total);
        std::fflush(stderr);
      }
    }
  }
  if (progress) std::fprintf(stderr, "\n");

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  int wins[3] = {0, 0, 0};  // BLUE, RED, draws
  std::map<std::string, int> kindWins;
  std::vector<int> turns;
  int computerTurns = 0;
  for (const auto& r : results) {
    ++wins[r.Winner < 0 ? 2 : r.Winner];
    if (r.Winner >= 0) ++kindWins[KindAscii(r.Winner == 0 ? r.Blue : r.Red)];
    turns.push_back(r.Turns);
    computerTurns += r.ComputerTurns;
  }
  std::sort(turns.begin(), turns.end());
  double mean = 0;
  for (int t : turns) mean += t;
  mean /= static_cast<double>(turns.size());
  const size_t n = turns.size();
  const double median = n % 2 ? turns[n / 2] : (turns[n / 2 - 1] + turns[n / 2]) / 2.0;
  const double perGame = seconds / static_cast<double>(n);
  const double perTurn = computerTurns > 0 ? seconds / computerTurns : 0;
  if (opt.Json) {
    std::printf("{\"summary\":true,\"games\":%zu,\"blue_wins\":%d,\"red_wins\":%d,\"draws\":%d,", n,
                wins[0], wins[1], wins[2]);
    std::printf("\"wins_by_kind\":{");
    bool first = true;
    for (const auto& [k, w] : kindWins) {
      std::printf("%s\"%s\":%d", first ? "" : ",", k.c_str(), w);
      first = false;
    }
    std::printf(
        "},\"mean_turns\":%.2f,\"median_turns\":%.1f,\"games_per_second\":%.3f,"
        "\"ms_per_game\":%.3f,\"ms_per_computer_turn\":%.4f}\n",
        mean, median, n / seconds, perGame * 1000, perTurn * 1000);
  } else {
    std::printf("%zu games: BLUE %d, RED %d, draws %d\n", n, wins[0], wins[1], wins[2]);
    for (const auto& [k, w] : kindWins) std::printf("  wins by %s: %d\n", k.c_str(), w);
    std::printf("turns: mean %.2f, median %.1f\n", mean, median);
    std::printf("%.3f games per second, %.3f ms per game, %.4f ms per computer turn\n", n / seconds,
                perGame * 1000, perTurn * 1000);
  }
  return 0;
}
