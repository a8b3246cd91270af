/*
 * Makes the arena's maps, from a map file or from the generator, and refuses any map that a side
 * cannot play. The reader checks the raw rows itself before the map format's parser sees the text,
 * so a bad file is reported with the line at fault. Both ways of making a map end in
 * UnplayableReason, which sets the board up in a scratch headless game. TurnedMap reverses the
 * cell order of terrain and placement together.
 */
#include "arena/arena_map.h"

#include <algorithm>
#include <system_error>

#include "core/board_setup.h"
#include "core/headless_view.h"
#include "core/map_format.h"
#include "core/text_file.h"

namespace vorq::arena {

namespace {

bool IsTerrainDigit(char c) {
  // Accepts the digits 0 to 9 and A or B in either case; any other character fails its row.
  return (c >= '0' && c <= '9') || c == 'A' || c == 'B' || c == 'a' || c == 'b';
}

}  // namespace

std::optional<ArenaMap> ReadArenaMap(const std::filesystem::path& file, std::string& error) {
  const std::string where = "the map " + file.string();
  std::error_code ec;
  // With an error code this call does not throw: a path that cannot be examined gives false, and
  // the read below deals with it.
  if (std::filesystem::is_directory(file, ec)) {
    error = where + " is a folder, not a map file";
    return std::nullopt;
  }
  const auto text = ReadTextFile(file);
  if (!text) {
    error = where + " cannot be read";
    return std::nullopt;
  }
  if (text->empty()) {
    error = where + " is empty";
    return std::nullopt;
  }
  const auto lines = SplitLines(*text);
  for (int k = 1; k <= kRows; ++k) {
    const bool good = static_cast<int>(lines.size()) > k && lines[k].size() == kColumns &&
                      std::all_of(lines[k].begin(), lines[k].end(), IsTerrainDigit);
    if (!good) {
      error = where + ": line " + std::to_string(k + 1) + " is not a row of " +
              std::to_string(kColumns) + " terrain digits (0 to B)";
      return std::nullopt;
    }
  }
  // The parser only sees text whose rows have passed the check above.
  const auto contents = mapfile::Parse(*text, mapfile::MissingRows::Plain);
  ArenaMap map;
  map.Name = contents.Name;
  map.File = file.string();
  // Placement stays all zero, because a map file brings no starting units.
  for (int c = 0; c < kCells; ++c) map.Terrain[c] = contents.Terrain[c];
  if (const std::string why = UnplayableReason(map); !why.empty()) {
    error = where + " cannot be played: " + why;
    return std::nullopt;
  }
  return map;
}

std::optional<ArenaMap> GenerateArenaMap(const GeneratorData& data,
                                         const std::array<UnitTypeRec, kUnitTypeCount>& unitTypes,
                                         ReachLibrary& reach, int difficulty, int32_t seed,
                                         std::string& error) {
  HeadlessView view;
  Random rng;
  Game game(view, rng, Folders{});
  game.Reach = &reach;
  game.S.UnitTypes = unitTypes;
  // The scratch game carries the unit table and reach library for the generator; its terrain and
  // occupants are read back below.
  const GeneratedMap made = GenerateMap(game, data, difficulty, seed);
  const std::string where =
      "the generated map " + std::to_string(difficulty) + ":" + std::to_string(seed);
  if (!made.Ok) {
    error = where + " cannot be made (" + std::to_string(made.Attempts) + " attempts failed)";
    return std::nullopt;
  }
  ArenaMap map;
  map.Name = made.Name;
  map.Terrain = game.S.Terrain;
  for (int c = 0; c < kCells; ++c) map.Placement[c] = game.S.Occupant[c];
  if (const std::string why = UnplayableReason(map); !why.empty()) {
    error = where + " cannot be played: " + why;
    return std::nullopt;
  }
  return map;
}

// The reason is chosen from the city counts after setup: BLUE 0 and RED 2 gives "BLUE holds no
// city".
std::string UnplayableReason(const ArenaMap& map) {
  HeadlessView view;
  Random rng;
  Game game(view, rng, Folders{});
  for (int c = 0; c < kCells; ++c) {
    game.S.Terrain[c] = map.Terrain[c];
    game.S.Occupant[c] = map.Placement[c];
  }
  SetUpBoard(game, map.Name);
  if (IsPlayableBoard(game.S)) return "";
  if (game.S.CityCount[kBlue] == 0 && game.S.CityCount[kRed] == 0)
    return "neither side holds a city";
  return game.S.CityCount[kBlue] == 0 ? "BLUE holds no city" : "RED holds no city";
}

// Name and File are kept as they are; with 300 cells, cells 0 and 299 swap their contents.
ArenaMap TurnedMap(const ArenaMap& map) {
  ArenaMap turned = map;
  for (int c = 0; c < kCells; ++c) {
    turned.Terrain[kCells - 1 - c] = map.Terrain[c];
    turned.Placement[kCells - 1 - c] = map.Placement[c];
  }
  return turned;
}

}  // namespace vorq::arena
