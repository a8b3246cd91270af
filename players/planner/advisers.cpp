/*
 * Builds a fresh computer player of the asked kind for the staff to consult; any other kind, such
 * as a person or the staff itself, gets nullptr.
 */
#include "players/planner/advisers.h"

#include "players/base/base_player.h"
#include "players/dravel/dravel_player.h"
#include "players/miskel/miskel_player.h"

namespace vorq::planner {

std::unique_ptr<ComputerPlayer> MakeAdviser(PlayerKind kind) {
  switch (kind) {
    case BaseComputer:
      return std::make_unique<BasePlayer>();
    case Miskel:
      return std::make_unique<MiskelPlayer>();
    case Dravel:
      return std::make_unique<DravelPlayer>();
    default:
      return nullptr;
  }
}

}  // namespace vorq::planner
