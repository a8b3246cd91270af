#include "net/peer_check.h"

#include "actions/action_interface.h"
#include "actions/perform.h"
#include "replay/state_hash.h"
#include "rules/capture.h"

namespace vorq::net {

namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;

bool UnitOf(const GameState& s, int side, int index) {
  return index >= 1 && index <= s.UnitCount[side] && s.Units[side][index].Strength > 0;
}

// What the rules refuse before anything is touched.
bool RefusedBefore(const GameState& s, const ActionInfo& a) {
  const int side = s.CurrentSide;
  switch (static_cast<ActionKind>(a.Kind)) {
    case ActionKind::Move:
      return a.A < 0 || a.A >= kCells || a.B < 0 || !UnitOf(s, side, a.B % 100) ||
             s.StopRequested != kFalse;
    case ActionKind::Attack: {
      const int enemy = 1 - side;
      const int e = a.A;
      // Only a marked target: the action interface would pick another enemy for a wrong
      // index, which a person's game never asks of it.
      return !AttackWaiting(s) || e < 1 || e > s.UnitCount[enemy] || s.Units[enemy][e].Acted == 0 ||
             a.B != 0;
    }
    case ActionKind::Decline:
      return !AttackWaiting(s) || a.A != 0 || a.B != 0;
    case ActionKind::Produce:
      return a.A < 0 || a.A >= kCells || a.B < 0 || a.B >= kUnitTypeCount;
    case ActionKind::TurnEnd:
      return AttackWaiting(s) || s.StopRequested != kFalse;
    case ActionKind::CellPress:
      return a.A < 0 || a.A > kNoCell || (a.B != 0 && a.B != 1);
    case ActionKind::UnitPress: {
      // A unit's id: its index, plus 100 for RED.
      const int owner = SideOfId(a.A);
      const int index = IndexOfId(a.A);
      return a.A < 1 || owner > 1 || (a.B != 0 && a.B != 1) || index < 1 ||
             index > s.UnitCount[owner];
    }
    case ActionKind::Build:
      return a.A < 0 || a.A >= kUnitTypeCount || s.FactoryCell < 0 || s.FactoryCell >= kCells;
    case ActionKind::Player:
      // Who plays a side is settled when the game starts.
      return true;
  }
  return true;  // a kind nobody knows
}

}  // namespace

uint64_t GeneratorDistance(uint64_t from, uint64_t to) {
  // Jumping ahead by powers of two (Brown, "Random number generation with arbitrary
  // strides"): bit by bit from the lowest, take the jump whenever that bit still differs.
  uint64_t mult = kMultiplier;
  uint64_t plus = kIncrement;
  uint64_t bit = 1;
  uint64_t distance = 0;
  while (from != to) {
    if ((from & bit) != (to & bit)) {
      from = from * mult + plus;
      distance |= bit;
    }
    bit <<= 1;
    plus = (mult + 1) * plus;
    mult *= mult;
  }
  return distance;
}

PeerVerdict ApplyPeerAction(Game& game, int peerSide, const ActionInfo& a) {
  GameState& s = game.S;
  if (s.CurrentSide != peerSide || a.Turn != s.TurnNumber || RefusedBefore(s, a))
    return PeerVerdict::Illegal;
  const uint64_t rngBefore = game.Rng.State();
  if (a.Rng && GeneratorDistance(rngBefore, *a.Rng) > kMaxThinkingDraws)
    return PeerVerdict::Illegal;
  if (a.Rng) game.Rng.SetState(*a.Rng);
  if (static_cast<ActionKind>(a.Kind) == ActionKind::TurnEnd) {
    if (a.Hash != replay::StateHash(s, game.Rng.State())) {
      game.Rng.SetState(rngBefore);
      return PeerVerdict::HashMismatch;
    }
    return PeerVerdict::TurnOver;
  }
  // What the rules refuse half way: the game is put back as it stood. The peer's presses are
  // its person's, done in its own turn: the board's lock and the player lists stay as they
  // are, since they hold the person at this screen back.
  const GameState before = s;
  const int result = Perform(game, {static_cast<ActionKind>(a.Kind), a.A, a.B}, Presser::Peer);
  if (result == kRefused) {
    s = before;
    game.Rng.SetState(rngBefore);
    return PeerVerdict::Illegal;
  }
  return PeerVerdict::Done;
}

}  // namespace vorq::net
