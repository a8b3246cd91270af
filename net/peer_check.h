#pragma once

// The peer's actions, done on our own game by our own rules. The peer is trusted with
// nothing: an action out of its turn, with another turn number, of a kind a peer never
// sends, or one the rules refuse, is not done, and the game stands as it did before it.

#include <cstdint>

#include "core/game.h"
#include "net/wire.h"

namespace vorq::net {

// A computer player draws from the generator while it thinks, and the peer says where the
// generator stands before each action. The peer may only have drawn forward, and not
// without end: a state further on than this is refused.
inline constexpr uint64_t kMaxThinkingDraws = uint64_t{1} << 40;

// How many draws take the generator from one state to another (the distance along its one
// cycle of 2^64 states).
uint64_t GeneratorDistance(uint64_t from, uint64_t to);

enum class PeerVerdict {
  Done,          // the action was done
  TurnOver,      // a turn end that fits: the caller lets the turn cycle end the turn
  Illegal,       // refused; the game stands as before
  HashMismatch,  // a turn end whose hash is not ours: the games have gone apart
};

// Checks and does one action of the peer, who plays peerSide. A turn end is only checked
// (and the generator put where the peer says): ending the turn is the turn cycle's.
PeerVerdict ApplyPeerAction(Game& game, int peerSide, const ActionInfo& action);

}  // namespace vorq::net
