#pragma once

// The arena's command line and the games it asks for.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "arena/arena.h"

namespace vorq::arena {

// --generate DIFFICULTY:FIRST[..LAST]: the maps of the seeds FIRST to LAST.
struct GenerateRange {
  int Difficulty = 500;
  int32_t First = 0;
  int32_t Last = 0;
};

struct Options {
  PlayerKind Blue = BaseComputer;
  PlayerKind Red = BaseComputer;
  std::filesystem::path Map;              // default: data/Hantou.tvm beside the program
  std::optional<GenerateRange> Generate;  // instead of the map file
  int Games = 1;  // rounds; --swap and --rotate each double the games of a round
  int32_t Seed = 1;
  arena::Limits Limits;
  int Jobs = 1;
  bool Json = false;
  bool Swap = false;
  bool Rotate = false;
  bool Quiet = false;
  bool Help = false;
  std::optional<int> Region;  // --region: the campaign region whose map is played
  // --record DIR: a replay of every game into DIR.
  std::filesystem::path RecordDir;
  // --verify-replay FILE...: no games are played; each replay is played again and checked.
  std::vector<std::string> VerifyFiles;
  bool Hash = false;  // --hash: each JSON line ends with the state hash of the end position
  // Network play: one side of one game, the side given by --blue or --red.
  std::optional<int> ServePort;  // --serve PORT (0: a free port, told on standard error)
  std::string ConnectHost;       // --connect HOST:PORT
  int ConnectPort = 0;
  std::string Code;  // --code: the join code (a host without one makes one and tells it)
  std::string Name = "vorq-arena";  // --name: the name the peer sees
  int NetSide = -1;                 // kBlue or kRed: the side played here
  int WaitSeconds = 60;             // --wait: for the peer to come, or to come back
  int DieAtTurn = 0;  // --die-at-turn T: the program kills itself in turn T (tests of rejoining)
  bool Network() const { return ServePort.has_value() || !ConnectHost.empty(); }
};

// The usage text, exit statuses included; the player kinds listed are those that exist.
std::string UsageText();

// Reads the arguments (without the program name) into options that start from the defaults
// for the game's data folder. Returns an empty text, or why the command line cannot be run.
std::string ParseArguments(const std::vector<std::string>& args,
                           const std::filesystem::path& dataDir, Options& options);

// Games played in a run: the rounds times two with --swap, times two with --rotate.
int64_t GamesInRun(const Options& options);

// Every game of the run in order. Each has its own seed, counting up from the first: a
// round plays the map as it is, then (--swap) with the kinds exchanged, then (--rotate) the
// same on the turned map. The rounds play the map read from the file, or with --generate
// the generated map of the next seed of the range each, starting again after the last.
std::vector<GamePlan> ScheduleGames(const Options& options, const ArenaMap* map);

}  // namespace vorq::arena
