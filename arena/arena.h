#pragma once

// Plays whole games between computer players with the headless view, at full speed.

#include <filesystem>
#include <optional>
#include <string>

#include "core/game_state.h"

namespace vorq::arena {

struct Options {
  PlayerKind Blue = BaseComputer;
  PlayerKind Red = BaseComputer;
  std::filesystem::path Map;
  int Region = -1;  // a campaign region's generated map instead of the map file
  int Games = 1;
  int32_t Seed = 1;
  int MaxTurns = 300;
  bool Json = false;
  bool Swap = false;
  bool Check = false;
};

struct GameResult {
  int Number = 0;
  PlayerKind Blue = BaseComputer;
  PlayerKind Red = BaseComputer;
  int Winner = -1;  // -1: a draw at the turn cap
  int Turns = 0;
  int Built[2] = {0, 0};
  int Lost[2] = {0, 0};
  int ComputerTurns = 0;
  double Seconds = 0;
  std::string Violation;  // the first broken invariant under --check
};

// Plays one game; seed picks the random sequence.
GameResult PlayGame(const Options& options, PlayerKind blue, PlayerKind red, int32_t seed,
                    int number);

}  // namespace vorq::arena
