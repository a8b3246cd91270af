#pragma once

// What each program plays in a network game between two persons: the host's start message
// made from its choices, and each side's plan from that message (the map file, the seed, the
// kinds). Both programs set up the same map from the same seed; each plays its own side as a
// person, and the other side is the link's, played through the player slot kPeerKind.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "net/wire.h"

namespace vorq::net {

// The player slot the other machine's side takes (its actions come through the link).
inline constexpr int kPeerKind = BaseComputer;

struct NetPlan {
  std::filesystem::path MapFile;
  int32_t Seed = 0;
  int MySide = kBlue;
  std::array<int, 2> Kinds{Person, Person};  // the own side Person, the other kPeerKind
};

// The host's start: a person on each side, no turn cap (a game between persons ends as a
// local one does), the map file named and summed.
StartInfo HostStart(const std::filesystem::path& mapFile, int hostSide, int32_t seed);
// The host's own plan from its start.
NetPlan HostPlan(const StartInfo& start, const std::filesystem::path& mapFile);
// The guest's plan: the host's map found among the folders by its sum. Nullopt, with the
// reason in Japanese, when the start is none a person's game can be or the map is missing.
std::optional<NetPlan> GuestPlan(const StartInfo& start,
                                 const std::vector<std::filesystem::path>& folders,
                                 std::string& error);

}  // namespace vorq::net
