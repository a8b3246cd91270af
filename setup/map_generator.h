#pragma once

// Maps from two numbers: a difficulty (0 to 1000; above 500 favours BLUE, below favours RED)
// and a seed. The same pair always gives the same terrain, starting units and name, which is
// what lets the campaign use fixed seeds and the list of past maps keep a map as two numbers.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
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

// Reads parts.dat and the word lists from the data folder. A missing, damaged or too short
// file gives nullopt and a message in Japanese naming the file.
std::optional<GeneratorData> LoadGeneratorData(const std::filesystem::path& dataDir,
                                               std::string& error);

struct GeneratedMap {
  bool Ok = false;   // false: no attempt of this seed gave a playable map
  std::string Name;  // the map's name, made from the final terrain
  int Attempts = 0;  // attempts made, the first included
};

// Builds a map into game.S from game.Rng and the reach library: the terrain of all 300 cells
// and the placement codes of the starting units in Occupant; everything else as ResetGame
// leaves it. The caller then runs SetUpBoard(game, result.Name).
GeneratedMap GenerateMap(Game& game, const GeneratorData& data, int difficulty, int32_t seed,
                         int retry = 0);

}  // namespace vorq
