/*
 * Turns the arena's arguments into Options, writes the usage text, and expands the options into
 * the ordered list of games. ParseArguments walks the arguments once. An option that takes a value
 * consumes it by advancing the index. Checks that involve several options run only after the loop,
 * because options may come in any order. After the loop it also derives the game count from a
 * --generate range and refuses a run whose seeds would pass the 32-bit maximum. GamesInRun and
 * ScheduleGames multiply rounds the same way, so the schedule has exactly the count that the seed
 * check used.
 */
#include "arena/command_line.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <thread>

#include "arena/report.h"
#include "net/join_code.h"
#include "net/wire.h"
#include "players/planner/planner_player.h"
#include "players/player_kinds.h"
#include "setup/campaign.h"

namespace vorq::arena {

namespace {

// Upper bounds for --games (and for the seeds of one --generate range), for the turn options and
// for --jobs and --planner-threads.
constexpr long kMaxGames = 1000000;
constexpr long kMaxTurns = 1000000;
constexpr long kMaxJobs = 256;

// Accepts only a whole decimal number in [lo, hi]. It refuses an empty text, trailing characters
// such as "12x" and overflow, which strtol reports through errno. Leading blanks and a sign pass,
// because strtol skips and reads them. On failure out is left untouched.
bool ParseWhole(const std::string& text, long lo, long hi, long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtol sets errno only on a range error, so it is cleared first to tell a fresh error from an
  // old one.
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

// DIFFICULTY:FIRST or DIFFICULTY:FIRST..LAST.
bool ParseGenerate(const std::string& text, GenerateRange& out) {
  // The text is split at the first colon, and the seeds at the first "..". For "500:3..9" the
  // difficulty is 500, the first seed 3 and the last 9. For "500:7" there is no "..", so substr(0,
  // npos) takes the whole seed text and last = first = 7.
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  const std::string seeds = text.substr(colon + 1);
  const size_t dots = seeds.find("..");
  long d = 0, first = 0, last = 0;
  const long lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  if (!ParseWhole(text.substr(0, colon), 0, 1000, d)) return false;
  if (!ParseWhole(seeds.substr(0, dots), lo, hi, first)) return false;
  last = first;
  if (dots != std::string::npos && !ParseWhole(seeds.substr(dots + 2), lo, hi, last)) return false;
  // A reversed range is refused, and so is a range of more than kMaxGames seeds: 0..999999 passes
  // with 1000000 seeds, but 0..1000000 fails.
  if (last < first || last - first >= kMaxGames) return false;
  out = {static_cast<int>(d), static_cast<int32_t>(first), static_cast<int32_t>(last)};
  return true;
}

// Lists only the kinds the player factory can make, so the usage text never offers a kind that
// --blue or --red would refuse.
std::string ExistingKinds() {
  std::string list;
  for (int k = BaseComputer; k < kPlayerKindCount; ++k) {
    const auto kind = static_cast<PlayerKind>(k);
    if (!MakeComputerPlayer(kind)) continue;
    if (!list.empty()) list += ", ";
    list += std::string(KindAscii(kind)) + " (" + PlayerKindName(kind) + ")";
  }
  return list;
}

}  // namespace

std::string UsageText() {
  return "usage: vorq-arena [--blue KIND] [--red KIND]\n"
         "                  [--map FILE | --generate D:S[..T] | --region I]\n"
         "                  [--games N] [--seed S] [--max-turns T] [--stall-turns T]\n"
         "                  [--jobs N] [--swap] [--rotate] [--json] [--check] [--quiet]\n"
         "                  [--think B] [--planner-threads N] [--record DIR]\n"
         "       vorq-arena --verify-replay FILE...\n"
         "       vorq-arena --serve PORT [--code C] (--blue KIND | --red KIND) [options]\n"
         "       vorq-arena --connect HOST:PORT --code C (--blue KIND | --red KIND)\n"
         "  KIND            " +
         ExistingKinds() +
         "\n"
         "  --map FILE      a map file as the editor writes it (default: Hantou.tvm of the\n"
         "                  game's data); each side must hold a city\n"
         "  --generate D:S  play the generated map of difficulty D (0 to 1000; above 500\n"
         "                  favours BLUE) and seed S instead of a map file; D:S..T gives\n"
         "                  each round the map of the next seed from S to T, starting again\n"
         "                  after T\n"
         "  --region I      play campaign region I's map (0 the enemy capital to 10 the\n"
         "                  first battle): its seed, difficulty 181 + 35 x I\n"
         "  --games N       rounds to play (default 1; with D:S..T one per map)\n"
         "  --swap          each round also plays with the kinds of BLUE and RED exchanged\n"
         "  --rotate        each round also plays on the map turned half a circle, so each\n"
         "                  side starts once in either corner (use it to weigh players or\n"
         "                  sides: the players break ties towards one corner)\n"
         "  --seed S        seed of the first game (default 1); every game of a run has its\n"
         "                  own seed, counting up, named in its line; the same options with\n"
         "                  the same seed play the very same games again, so a fault found\n"
         "                  in one can be replayed\n"
         "  --max-turns T   a game still running after turn T is a draw (default 300)\n"
         "  --stall-turns T a game in which nothing is captured and no unit lost for T turns\n"
         "                  is a draw (default 200; 0: never)\n"
         "  --jobs N        games played at once (default: the number of cores); the results\n"
         "                  do not depend on it\n"
         "  --think B       what 作戦参謀 (planner) thinks each turn: short, normal (the\n"
         "                  default), long, or a number of simulations\n"
         "  --planner-threads N  threads of 作戦参謀 in each game (default 1; its play does\n"
         "                  not depend on it)\n"
         "  --json          one JSON object per game and one for the summary\n"
         "  --check         test the board invariants after every action and turn end\n"
         "  --quiet         no progress on standard error\n"
         "  --record DIR    write a replay of every game into DIR (game-N-seed-S.vrp)\n"
         "  --verify-replay FILE...  play each replay again without its players, check it\n"
         "                  turn by turn and print one JSON line per file\n"
         "  --hash          end each JSON line with the state hash of the end position\n"
         "  --serve PORT    host one game over the network and play the side given by --blue\n"
         "                  or --red (PORT 0: any free port); the map, seed and limits are\n"
         "                  the host's; without --code a join code is made; both are told on\n"
         "                  standard error. The line printed is the arena's, with the hash\n"
         "  --connect HOST:PORT  join a hosted game and play the other side\n"
         "  --code C        the join code; --name N the name the other side sees\n"
         "  --wait S        seconds to wait for the other side to come or come back (60)\n"
         "exit status: 0 every game was played; 1 a board invariant broke, a game failed, the\n"
         "program crashed or the generator's data cannot be read; 2 a bad command line or map\n"
         "file. With --verify-replay: 0 every replay agrees, 1 one differs, 2 one is damaged\n"
         "or of other rules\n";
}

// Defaults are set before the loop so that any option given overrides them. hardware_concurrency
// may return 0, and the max keeps Jobs at least 1.
std::string ParseArguments(const std::vector<std::string>& args,
                           const std::filesystem::path& dataDir, Options& o) {
  o.Map = dataDir / "Hantou.tvm";
  o.Jobs = std::max(1u, std::thread::hardware_concurrency());
  bool gamesGiven = false, mapGiven = false;
  int sidesGiven = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    // When there is no next argument, v stays empty, and the error messages show it as ''.
    const std::string v = hasValue ? args[i + 1] : std::string();
    long n = 0;
    // Parses v into n and consumes it by advancing i only on success; on failure it returns the
    // message and every caller returns that message at once.
    auto whole = [&](long lo, long hi, const std::string& what) -> std::string {
      if (!hasValue || !ParseWhole(v, lo, hi, n)) {
        return a + " needs " + what + ", not '" + v + "'";
      }
      ++i;
      return "";
    };
    // --help ends parsing at once: later arguments and the checks after the loop are skipped.
    if (a == "--help" || a == "-h") {
      o.Help = true;
      return "";
    }
    // The last of --blue and --red sets the side of a network game. Every occurrence is counted,
    // even one whose value is then refused, so the network check below can demand exactly one.
    if (a == "--blue" || a == "--red") {
      o.NetSide = a == "--blue" ? kBlue : kRed;
      sidesGiven += 1;
      if (!hasValue) return a + " needs a player kind";
      ++i;
      const auto kind = ParsePlayerKind(v);
      if (!kind) return "unknown player kind: " + v;
      if (*kind == Person) return "the arena plays computer players only";
      if (!MakeComputerPlayer(*kind)) {
        return "the player " + v + " (" + PlayerKindName(*kind) + ") does not exist yet";
      }
      (a == "--blue" ? o.Blue : o.Red) = *kind;
    } else if (a == "--map") {
      if (!hasValue || v.empty()) return "--map needs a file";
      ++i;
      o.Map = v;
      mapGiven = true;
    } else if (a == "--generate") {
      GenerateRange g;
      if (!hasValue || !ParseGenerate(v, g)) {
        return "--generate needs DIFFICULTY:SEED or DIFFICULTY:FIRST..LAST (difficulty 0 to "
               "1000, at most 1000000 seeds), not '" +
               v + "'";
      }
      ++i;
      o.Generate = g;
    } else if (a == "--region") {
      // The clash with --generate is caught here only when --generate came first. The check after
      // the loop catches --map together with --region, because --region also sets Generate.
      if (auto e = whole(0, kRegionCount - 1, "a region from 0 to 10"); !e.empty()) return e;
      if (o.Generate) return "--generate and --region exclude each other";
      GameState regions;
      // A scratch state is filled only to look up the region's seed; the range is that single
      // seed.
      FillRegionTables(regions);
      const int32_t seed = regions.RegionSeeds[static_cast<size_t>(n)];
      o.Generate = GenerateRange{RegionDifficulty(static_cast<int>(n)), seed, seed};
      o.Region = static_cast<int>(n);
    } else if (a == "--games") {
      if (auto e = whole(1, kMaxGames, "a count from 1 to 1000000"); !e.empty()) return e;
      o.Games = static_cast<int>(n);
      gamesGiven = true;
    } else if (a == "--seed") {
      if (auto e = whole(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                         "a seed from -2147483648 to 2147483647");
          !e.empty())
        return e;
      o.Seed = static_cast<int32_t>(n);
    } else if (a == "--max-turns") {
      if (auto e = whole(1, kMaxTurns, "a turn from 1 to 1000000"); !e.empty()) return e;
      o.Limits.MaxTurns = static_cast<int>(n);
    } else if (a == "--stall-turns") {
      if (auto e = whole(0, kMaxTurns, "a number of turns from 0 to 1000000"); !e.empty()) return e;
      o.Limits.StallTurns = static_cast<int>(n);
    } else if (a == "--jobs") {
      if (auto e = whole(1, kMaxJobs, "a count from 1 to 256"); !e.empty()) return e;
      o.Jobs = static_cast<int>(n);
    } else if (a == "--think") {
      if (v == "short" || v == "normal" || v == "long") {
        ++i;
        o.Limits.PlannerBudget = PlannerBudget(v == "short"    ? PlannerThinking::Short
                                               : v == "normal" ? PlannerThinking::Normal
                                                               : PlannerThinking::Long);
      } else if (auto e = whole(1, 1000000, "short, normal, long or a count from 1 to 1000000");
                 !e.empty()) {
        return e;
      } else {
        o.Limits.PlannerBudget = static_cast<int>(n);
      }
    } else if (a == "--planner-threads") {
      if (auto e = whole(1, kMaxJobs, "a count from 1 to 256"); !e.empty()) return e;
      o.Limits.PlannerThreads = static_cast<int>(n);
    } else if (a == "--json") {
      o.Json = true;
    } else if (a == "--swap") {
      o.Swap = true;
    } else if (a == "--rotate") {
      o.Rotate = true;
    } else if (a == "--check") {
      o.Limits.Check = true;
    } else if (a == "--quiet") {
      o.Quiet = true;
    } else if (a == "--record") {
      if (!hasValue || v.empty()) return "--record needs a folder";
      ++i;
      o.RecordDir = v;
    } else if (a == "--hash") {
      o.Hash = true;
    } else if (a == "--serve") {
      if (auto e = whole(0, 65535, "a port from 0 to 65535"); !e.empty()) return e;
      o.ServePort = static_cast<int>(n);
    } else if (a == "--connect") {
      // The last colon separates the port, so the host part may itself hold colons: "::1:5000"
      // gives host "::1" and port 5000. A colon in first place would leave the host empty and is
      // refused. Port 0 is refused here, unlike --serve.
      const size_t colon = hasValue ? v.rfind(':') : std::string::npos;
      long port = 0;
      if (colon == std::string::npos || colon == 0 ||
          !ParseWhole(v.substr(colon + 1), 1, 65535, port))
        return "--connect needs HOST:PORT, not '" + v + "'";
      ++i;
      o.ConnectHost = v.substr(0, colon);
      o.ConnectPort = static_cast<int>(port);
    } else if (a == "--code") {
      // The code is kept in the form NormalizeCode returns, not as it was typed.
      const auto code = hasValue ? net::NormalizeCode(v) : std::nullopt;
      if (!code) {
        return "--code needs a join code of at least 8 letters and digits from " +
               std::string(net::kCodeAlphabet);
      }
      ++i;
      o.Code = *code;
    } else if (a == "--name") {
      if (!hasValue || !net::IsCleanText(v) || v.empty() || v.size() > net::kMaxNameBytes)
        return "--name needs a name of 1 to 64 bytes without control characters";
      ++i;
      o.Name = v;
    } else if (a == "--wait") {
      if (auto e = whole(1, 3600, "seconds from 1 to 3600"); !e.empty()) return e;
      o.WaitSeconds = static_cast<int>(n);
    } else if (a == "--die-at-turn") {
      if (auto e = whole(1, kMaxTurns, "a turn"); !e.empty()) return e;
      o.DieAtTurn = static_cast<int>(n);
    } else if (a == "--verify-replay") {
      // File names are taken until an argument that starts with "--", so a file whose name begins
      // that way ends the list. The option may be given again, and the lists join.
      while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
        o.VerifyFiles.push_back(args[++i]);
      if (o.VerifyFiles.empty()) return "--verify-replay needs one or more replay files";
    } else {
      return "unknown option: " + a;
    }
  }
  if (mapGiven && o.Generate) return "--map and --generate exclude each other";
  // ServePort is optional, so the test is whether it was given; --serve 0 counts.
  if (o.ServePort && !o.ConnectHost.empty()) return "--serve and --connect exclude each other";
  if (o.Network()) {
    if (sidesGiven != 1) return "a network game plays one side: give --blue or --red, not both";
    // o.Generate also covers --region, which sets it.
    if (o.Generate || gamesGiven || o.Swap || o.Rotate || !o.VerifyFiles.empty())
      return "a network game is one game on a map file: no --generate, --region, --games, "
             "--swap, --rotate or --verify-replay";
    if (!o.ConnectHost.empty() && o.Code.empty()) return "--connect needs --code";
  }
  // Without --games the range decides the count: "500:3..9" gives 7 rounds, one per seed.
  if (o.Generate && !gamesGiven) o.Games = o.Generate->Last - o.Generate->First + 1;
  // Computed in 64 bits because Games × 4 plus the seed can exceed int32. For example, seed
  // 2147483647 with 2 games gives 2147483648 as the last seed and is refused.
  const int64_t last = static_cast<int64_t>(o.Seed) + GamesInRun(o) - 1;
  if (last > std::numeric_limits<int32_t>::max()) {
    return "the seeds of " + std::to_string(GamesInRun(o)) + " games from " +
           std::to_string(o.Seed) + " would pass 2147483647";
  }
  return "";
}

// For example, 3 rounds with --swap and --rotate make 3 × 2 × 2 = 12 games.
int64_t GamesInRun(const Options& o) {
  return static_cast<int64_t>(o.Games) * (o.Swap ? 2 : 1) * (o.Rotate ? 2 : 1);
}

// Within a round the turned map is the outer loop and the swap the inner one, so the order is: as
// is, swapped, turned, then turned and swapped. Number counts from 1. The seed is the first seed
// plus the game's index, which ParseArguments has already kept within int32.
std::vector<GamePlan> ScheduleGames(const Options& o, const ArenaMap* map) {
  std::vector<GamePlan> games;
  games.reserve(static_cast<size_t>(GamesInRun(o)));
  for (int round = 0; round < o.Games; ++round) {
    for (int turned = 0; turned < (o.Rotate ? 2 : 1); ++turned) {
      for (int swapped = 0; swapped < (o.Swap ? 2 : 1); ++swapped) {
        GamePlan g;
        g.Number = static_cast<int>(games.size()) + 1;
        g.Seed = static_cast<int32_t>(o.Seed + static_cast<int64_t>(games.size()));
        g.Blue = swapped ? o.Red : o.Blue;
        g.Red = swapped ? o.Blue : o.Red;
        g.Turned = turned != 0;
        // With a range of seeds 3..5 and --games 5, the rounds use seeds 3, 4, 5, 3, 4. All games
        // of one round share the round's recipe, and Region is -1 when the range did not come from
        // --region.
        if (o.Generate) {
          const int64_t count = static_cast<int64_t>(o.Generate->Last) - o.Generate->First + 1;
          g.Recipe = MapRecipe{o.Generate->Difficulty,
                               static_cast<int32_t>(o.Generate->First + round % count),
                               o.Region.value_or(-1)};
        } else {
          // Every game without --generate points at the same map, which must outlive the games.
          g.Map = map;
        }
        games.push_back(g);
      }
    }
  }
  return games;
}

}  // namespace vorq::arena
