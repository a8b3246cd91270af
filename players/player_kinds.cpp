/*
 * Maps each player kind to its command-line name and Japanese display name, and builds the
 * computer player for kinds that have one. ParsePlayerKind accepts either name by checking the
 * ASCII entry and then PlayerKindName. ComputerPlayers makes a player for each kind index and puts
 * its raw pointer into game.Players, with nullptr for kinds without one, while keeping ownership
 * itself.
 */
#include "players/player_kinds.h"

#include "players/base/base_player.h"
#include "players/dravel/dravel_player.h"
#include "players/miskel/miskel_player.h"
#include "players/planner/planner_player.h"

namespace vorq {

std::optional<PlayerKind> ParsePlayerKind(const std::string& name) {
  static const struct {
    const char* ascii;
    PlayerKind kind;
  } kKinds[] = {{"human", Person},
                {"computer", BaseComputer},
                {"miskel", Miskel},
                {"dravel", Dravel},
                {"planner", Planner}};
  for (const auto& k : kKinds) {
    if (name == k.ascii || name == PlayerKindName(k.kind)) return k.kind;
  }
  return std::nullopt;
}

const char* PlayerKindName(PlayerKind kind) {
  switch (kind) {
    case Person:
      return "人間";
    case BaseComputer:
      return "コンピュータ";
    case Miskel:
      return "ミスケル艦長代行";
    case Dravel:
      return "ドラベル将軍";
    case Planner:
      return "作戦参謀";
  }
  // Reached only for a value outside the listed kinds.
  return "";
}

std::unique_ptr<ComputerPlayer> MakeComputerPlayer(PlayerKind kind) {
  switch (kind) {
    case BaseComputer:
      return std::make_unique<BasePlayer>();
    case Miskel:
      return std::make_unique<MiskelPlayer>();
    case Dravel:
      return std::make_unique<DravelPlayer>();
    case Planner:
      return std::make_unique<PlannerPlayer>();
    default:
      return nullptr;  // a person
  }
}

ComputerPlayers::ComputerPlayers(Game& game) {
  for (int k = 0; k < kPlayerKindCount; ++k) {
    m_players[k] = MakeComputerPlayer(static_cast<PlayerKind>(k));
    // game.Players holds a borrowed pointer that is valid only while this object lives.
    game.Players[k] = m_players[k].get();
  }
}

}  // namespace vorq
