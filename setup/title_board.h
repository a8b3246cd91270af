#pragma once

// The board behind the title: the peninsula, freshly reset, which nobody plays.

#include "core/game.h"

namespace vorq {

inline constexpr const char* kTitleMapFile = "Hantou.tvm";
inline constexpr const char* kTitleMapName = "半島での戦い";

// Resets the game and puts the peninsula on the board; the board stays disabled.
void PutTitleBoard(Game& game);

}  // namespace vorq
