#pragma once

// Maps from two numbers: a difficulty (0 to 1000; above 500 favours BLUE, below favours RED)
// and a seed. The same pair always gives the same terrain, starting units and name, which is
// what lets the campaign use fixed seeds and the list of past maps keep a map as two numbers.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"

namespace vorq {

// The words that names are made from, in file order.
struct WordLists {
  // Nouns by the map's dominant terrain: sea, mountain, plain, forest, and every other.
  std::array<std::vector<std::string>, 5> Nouns;
  std::vector<std::string> Adverbs;
  std::vector<std::string> Verbs;
  std::vector<std::string> VerbEndings;
  std::vector<std::string> Adjectives;
};

// What generation reads from the data folder once: the 5 x 5 terrain pieces of parts.dat
// (five rows of five terrain digits each) and the word lists.
struct GeneratorData {
  std::vector<std::array<std::string, 5>> Pieces;
  WordLists Words;
};

// Pieces drawn for the blocks of a new map; records 0 to 7 are the corner pieces, two for
// each corner of the board.
inline constexpr int kPiecesDrawn = 22;

// A row of a piece: five digits 0 to 4 (plain, forest, mountain, sea, high mountain).
bool IsPieceRow(std::string_view row);

// Reads parts.dat and the word lists from the data folder. A missing, damaged or too short
// file gives nullopt and a message in Japanese naming the file.
std::optional<GeneratorData> LoadGeneratorData(const std::filesystem::path& dataDir,
                                               std::string& error);

struct GeneratedMap {
  bool Ok = false;   // false: no attempt of this seed gave a playable map
  std::string Name;  // the map's name, made from the final terrain
  int Attempts = 0;  // attempts made, the first included
};

// A seed whose attempts all fail is given up after this many: such a seed is unusable rather
// than a hang (one attempt in a few fails, so a good seed needs far fewer).
inline constexpr int kMaxMapAttempts = 100;

// Builds a map into game.S from game.Rng and the reach library: the terrain of all 300 cells
// and the placement codes of the starting units in Occupant; everything else as ResetGame
// leaves it. The caller then runs SetUpBoard(game, result.Name). Attempt R seeds the
// generator with seed - R - 1. A difficulty outside 0 to 1000 counts as the nearer end.
// The unit table must be loaded: the capitals, roads and distances follow its move costs.
GeneratedMap GenerateMap(Game& game, const GeneratorData& data, int difficulty, int32_t seed,
                         int retry = 0);

// --- the steps of generation, for the tests ---

// A drawn value u in [0, 1) as a whole number from 0 to n - 1 (the largest not above u * n).
inline int WholeOf(float u, int n) {
  return static_cast<int>(static_cast<double>(u) * n);  // exact, and never negative
}

// CellWork becomes 1 at the centre and d at every cell d steps from it, for d = 1 to n
// (cells beyond are left as they are).
void MarkRings(GameState& s, int centre, int n);

// What spreading does to a target cell's terrain from a neighbour of terrain `from`.
int SpreadOnto(int from, int target);

// n + 1 steps of random spreading: a cell of rows 1 to 13 and columns 1 to 18 spreads its
// terrain onto one of its four straight neighbours. Places and roads never change.
void SpreadTerrain(GameState& s, Random& rng, int n);

// Lays a road from `from` towards `to`, climbing `field` (ties go to the higher cell); it ends
// on `to`, at a local top or where the field is 0. Cities and factories on the way stay.
// kNoCell for either end lays nothing.
void DrawRoad(GameState& s, int from, int to, const std::array<int32_t, kCells>& field);

// The terrain that names the map: the code with the most cells, plain counting half, mountain
// counting (mountain + high mountain) / 1.5, ties to the lower code.
int DominantTerrain(const GameState& s);

// Adjective + noun of the dominant terrain + particle + adverb (+ verb after を and で),
// four or five draws of rng.
std::string MakeMapName(const GameState& s, const WordLists& words, Random& rng);

}  // namespace vorq
