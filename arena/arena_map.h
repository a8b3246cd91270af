#pragma once

// The map a run of the arena plays: read once, checked once, shared read-only by every game.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/game_state.h"
#include "core/reach_library.h"
#include "setup/map_generator.h"

namespace vorq::arena {

struct ArenaMap {
  std::string Name;
  std::string File;  // the map file, empty for a map made in memory
  std::array<int32_t, kCells> Terrain{};
  // Starting units as placement codes (1 + type + 100 * side), 0 for none; map files hold
  // none, generated maps do.
  std::array<int32_t, kCells> Placement{};
};

// Reads a map file as the editor writes it: a name line, then 15 rows of 20 terrain digits
// (0 to B). Anything else (a folder, an empty or cut-short file, a row of other characters)
// is refused with a message in `error`, and so is a board on which a side holds no city.
std::optional<ArenaMap> ReadArenaMap(const std::filesystem::path& file, std::string& error);

// The generated map of a difficulty and a seed, with its name, as the game makes it;
// nullopt and a message in `error` when no attempt of the seed gives a playable map. The
// generator measures distances by the units' move costs, so it needs the unit table.
std::optional<ArenaMap> GenerateArenaMap(const GeneratorData& data,
                                         const std::array<UnitTypeRec, kUnitTypeCount>& unitTypes,
                                         ReachLibrary& reach, int difficulty, int32_t seed,
                                         std::string& error);

// Empty when the map can be played, otherwise why not: each side needs a city, or it has
// lost before it moves.
std::string UnplayableReason(const ArenaMap& map);

// The map turned half a circle: cell c goes to 299 - c with its terrain and starting unit,
// and every place and unit keeps its owner. BLUE starts in the corner RED started in, while
// the lie of the land around each side stays its own. The players break ties between equal
// cells towards low cell numbers, which favours one corner; playing each map both ways
// round cancels that.
ArenaMap TurnedMap(const ArenaMap& map);

}  // namespace vorq::arena
