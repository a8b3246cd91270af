#pragma once

// The player kinds a side can have, by their command-line names and their Japanese names,
// and the computer players that exist for them.

#include <memory>
#include <optional>
#include <string>

#include "core/game.h"

namespace vorq {

// "human", "computer", "miskel", "dravel", "planner" (or their Japanese names) to a kind.
std::optional<PlayerKind> ParsePlayerKind(const std::string& name);

// "人間", "コンピュータ", "ミスケル艦長代行", "ドラベル将軍", "作戦参謀".
const char* PlayerKindName(PlayerKind kind);

// A new computer player of the kind, or nullptr for a person or a player not built yet.
std::unique_ptr<ComputerPlayer> MakeComputerPlayer(PlayerKind kind);

// The players of every computer kind that exists, kept alive by this object and installed
// into game.Players.
class ComputerPlayers {
 public:
  explicit ComputerPlayers(Game& game);

 private:
  std::unique_ptr<ComputerPlayer> m_players[kPlayerKindCount];
};

}  // namespace vorq
