#pragma once

#include <filesystem>
#include <string>

#include "core/game.h"

namespace vorq {

// Reads data/chrdat.dat into the unit table: seven records of 43 items. Throws FatalError
// with a message naming the file when it is missing, unreadable or too short.
void LoadUnitTypes(Game& game);
// The same from text already read (UTF-8); false when the text holds fewer than 301 items.
bool ParseUnitTypes(const std::string& text, GameState& s);

// Reads the map file at S.MapFile into Terrain and sets up the board under the given name.
// A file that cannot be opened shows a message naming it and gives an all-plain board, so
// the caller always gets a board.
void LoadMapFile(Game& game, const std::string& name);

// Builds the board from Terrain and the placement codes in Occupant (1 + type + 100 * side):
// tiles, city and factory lists, unit records and pictures, caption and star marks. Every
// new game passes here, so the computer players forget the last one here.
void SetUpBoard(Game& game, const std::string& name);

// Shows each cell's tile and rebuilds the city and factory counts and lists from Terrain,
// scanning rows 14 down to 0 and columns 0 to 19.
void RebuildPlaces(Game& game);

// A board can be played when each side holds a city: a side without one has lost before it
// moves, and with neither side holding one the game would never end.
bool IsPlayableBoard(const GameState& s);

// Reads a map file on its own, without touching a game, and tells whether a game can be
// played on it (IsPlayableBoard); a file that cannot be read cannot be played either.
bool IsPlayableMap(const std::filesystem::path& file);

// The words that refuse a map on which a side holds no city, naming the map.
std::string UnplayableMapMessage(const std::string& mapName);

// The city and factory counts and lists from Terrain, in the scan order of SetUpBoard,
// without showing anything.
void CountPlaces(Position& s);

// The star marks: one per city and factory, red for RED's first, then white for neutral,
// then blue for BLUE's.
void ShowStars(Game& game);

}  // namespace vorq
