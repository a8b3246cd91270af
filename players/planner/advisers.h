#pragma once

// The other computer players, as the staff consults them: their turns seed its search and
// the enemy's answers are tried as one of them would play.

#include <memory>

#include "core/game.h"

namespace vorq::planner {

// A new player of the kind (the base player, Miskel or General ドラベル); nullptr for a
// person or the staff itself.
std::unique_ptr<ComputerPlayer> MakeAdviser(PlayerKind kind);

}  // namespace vorq::planner
