#pragma once

// What the fuzz harnesses share: a scratch program folder for the files they hand to the
// readers, a game with the headless view and the computer players, and the way to report a
// broken promise so that the fuzzer keeps the input.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/game.h"
#include "core/headless_view.h"
#include "core/random.h"
#include "players/player_kinds.h"

namespace vorq::fuzz {

// A program folder of its own with an empty data/ in it, removed when the program ends.
const std::filesystem::path& Scratch();

void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size);

std::string_view Bytes(const uint8_t* data, size_t size);

// Ends the run as a crash, naming what went wrong: the fuzzer keeps the input that led here.
[[noreturn]] void Fail(const std::string& what);

// A game in the scratch folder with the real unit table, the shared reach library and the
// computer players; the board invariants are checked after every action.
struct Match {
  HeadlessView view;
  Random rng;
  Game game{view, view, rng, Scratch()};
  ComputerPlayers players{game};
  GameState& s = game.S;
  Match();
};

// Checks the board invariants; fails with the violation.
void ExpectSound(const GameState& s, bool betweenTurns, const char* when);

}  // namespace vorq::fuzz
