#pragma once

// Plays whole games between computer players with the headless view, at full speed. Each
// game owns its state, view, random generator and players, so games may run on several
// threads at once and still give the same result as one after another.

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "arena/arena_map.h"
#include "core/folders.h"
#include "core/game.h"
#include "core/game_state.h"
#include "core/reach_library.h"

namespace vorq::arena {

// What every game of a run shares, read-only: the program's folders, the reach library
// (which may be called from several threads), the unit table and the generator's data, read
// once.
class Shared {
 public:
  // Throws FatalError when the unit table cannot be read.
  explicit Shared(Folders folders);
  const Folders& Dirs() const { return m_folders; }
  ReachLibrary& Reach() { return m_reach; }
  const std::array<UnitTypeRec, kUnitTypeCount>& UnitTypes() const { return m_unitTypes; }
  // Reads the terrain pieces and word lists; false and a message naming the file when one
  // is missing or damaged.
  bool LoadGenerator(std::string& error);
  const GeneratorData* Generator() const { return m_generator ? &*m_generator : nullptr; }

 private:
  Folders m_folders;
  ReachLibrary m_reach;
  std::array<UnitTypeRec, kUnitTypeCount> m_unitTypes;
  std::optional<GeneratorData> m_generator;
};

// How a game ends.
enum class Ending {
  Stopped,  // play stopped without any of the endings below: a fault
  Won,      // a side holds no city
  TurnCap,  // the last turn allowed was played
  Stalled,  // nothing was captured and no unit lost for the given number of turns
  Broken,   // a board invariant failed under --check
};

struct Limits {
  int MaxTurns = 300;
  int StallTurns = 200;    // 0: a game never stalls
  bool Check = false;      // test the board invariants after every action and turn end
  int PlannerBudget = 0;   // simulations per turn of 作戦参謀; 0: its own (普通)
  int PlannerThreads = 1;  // its threads in each game (the games already share the cores)
};

// A generated map: the difficulty and the seed that make it.
struct MapRecipe {
  int Difficulty = 500;
  int32_t Seed = 0;
  int Region = -1;  // the campaign region the map is of, -1 none
};

// One game of a run.
struct GamePlan {
  int Number = 0;  // from 1, in the order of the run
  int32_t Seed = 0;
  PlayerKind Blue = BaseComputer;
  PlayerKind Red = BaseComputer;
  bool Turned = false;              // played on the map turned half a circle
  const ArenaMap* Map = nullptr;    // a map read from a file, or
  std::optional<MapRecipe> Recipe;  // a map the game generates for itself
};

struct SideResult {
  std::array<int, kUnitTypeCount> Built{};  // units produced, by type code
  std::array<int, kUnitTypeCount> Lost{};   // units destroyed, by type code
  int Cities = 0;                           // held at the end
  int Factories = 0;
  double Ms = 0;  // time spent in the side's player
  int Turns = 0;  // turns the side's player played
};

struct GameResult {
  GamePlan Plan;
  uint64_t Hash = 0;  // the state hash of the end position
  std::string MapName;
  Ending End = Ending::Stopped;
  int Winner = -1;  // kBlue or kRed when End is Won
  int Turns = 0;    // the turn the game ended in
  std::array<SideResult, 2> Sides;
  double Ms = 0;          // the whole game
  std::string Violation;  // the first broken invariant under --check
};

// One side of a game played over the network: the seat puts the peer's player in place,
// wires the game to the link, and settles the end with the peer.
class Seat {
 public:
  virtual ~Seat() = default;
  // The game's computer players are in place, not yet counted: the seat may put its own.
  virtual void Players(Game& game) = 0;
  // The board is set up and recorded from here: the first turn is handed over next.
  virtual void Ready(Game& game) = 0;
  // Play has stopped.
  virtual void Over(Game& game) = 0;
};

// Plays one game. progressTurn, when given, is kept at the turn being played; replay, when
// given, receives the game's replay (UTF-8, one line per line end); seat, when given, plays
// one side over the network. Throws std::runtime_error when the game's generated map cannot
// be made.
GameResult PlayGame(Shared& shared, const Limits& limits, const GamePlan& plan,
                    std::atomic<int>* progressTurn = nullptr, std::string* replay = nullptr,
                    Seat* seat = nullptr);

// The file a game's replay is written to in the folder of --record.
std::string ReplayName(const GamePlan& plan);

}  // namespace vorq::arena
