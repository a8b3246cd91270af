#pragma once

// What each program plays in a network game between two persons: the host's start message
// made from its choices, and each side's plan from that message (the map file and the seed,
// or the whole start position, and the kinds). Both programs set up the same board; each
// plays its own side as a person, and the other side is the link's, played through the
// player slot kPeerKind.
//
// A preset map travels as its file's name and sum, since both programs hold it. Anything
// else (a generated map, a kept map, a save slot's game as it stands) travels as a start
// position, the line a replay's header would hold, and the guest checks the hash of the
// board it set up against the host's.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/game_state.h"
#include "net/wire.h"
#include "replay/replay_format.h"

namespace vorq::net {

// The player slot the other machine's side takes (its actions come through the link).
inline constexpr int kPeerKind = BaseComputer;

struct NetPlan {
  std::filesystem::path MapFile;  // none for a start from a position
  int32_t Seed = 0;
  int MySide = kBlue;
  std::array<int, 2> Kinds{Person, Person};  // the own side Person, the other kPeerKind
  std::optional<replay::Header> Position;    // the start position, when one was sent
};

// The host's start: a person on each side, no turn cap (a game between persons ends as a
// local one does), the map file named and summed.
StartInfo HostStart(const std::filesystem::path& mapFile, int hostSide, int32_t seed);
// The host's own plan from its start (a start from a position plays no map file).
NetPlan HostPlan(const StartInfo& start, const std::filesystem::path& mapFile);
// The guest's plan: the host's map found among the folders by its sum. Nullopt, with the
// reason in Japanese, when the start is none a person's game can be or the map is missing.
std::optional<NetPlan> GuestPlan(const StartInfo& start,
                                 const std::vector<std::filesystem::path>& folders,
                                 std::string& error);

// A start from a position: the host's game set up from head (its generator included), with
// a person on each side. The host sets its own board up from it (SetUpPosition) and then
// puts the hash of what stands into StartHash. Nullopt, with the reason in Japanese, for a
// campaign battle or a position too large to send.
std::optional<StartInfo> PositionStart(const replay::Header& head, int hostSide,
                                       std::string& error);

// Sets the game up at the start position with the players of the side mySide (the game's
// unit table loaded). False, with the reason in Japanese, when the position cannot be read
// or set up, or when checkHash is set and the board differs from the host's.
bool SetUpPosition(Game& game, const StartInfo& start, int mySide, bool checkHash,
                   std::string& error);

// The state hash the start position's board is checked with.
uint64_t StartPositionHash(const Game& game);

// The position of a save slot's text (UTF-8) as it stands: its turn, side, funds, battle
// counts and board, the generator at rng. Nullopt, with the reason in Japanese, for a
// damaged slot and for a campaign battle (a campaign's progress is the player's own).
std::optional<replay::Header> SlotPosition(std::string_view slotText, uint64_t unitTable,
                                           uint64_t rng, std::string& error);

}  // namespace vorq::net
