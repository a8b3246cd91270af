#include "net/peer_check.h"

#include "core/action_interface.h"
#include "core/action_record.h"
#include "core/unit_actions.h"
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
  // What the rules refuse half way: the game is put back as it stood.
  const GameState before = s;
  // A person's presses on the peer's machine. Here the peer's side is the link's to play and
  // the board is locked against the person at this screen; the peer's presses go through as
  // its person's own, and the lock and the players are as they were afterwards (a game that
  // ended with the action stays locked).
  const auto kind = static_cast<ActionKind>(a.Kind);
  const bool press =
      kind == ActionKind::CellPress || kind == ActionKind::UnitPress || kind == ActionKind::Build;
  const int peerChoice = s.PlayerChoice[peerSide];
  const bool locked = s.BoardLocked;
  if (press) {
    s.PlayerChoice[peerSide] = Person;
    s.BoardLocked = false;
    game.PressesFromAfar = true;
  }
  int result = kDone;
  switch (kind) {
    case ActionKind::Move:
      result = MoveUnit(game, a.A, a.B);
      break;
    case ActionKind::Attack:
      AttackUnit(game, a.A);
      break;
    case ActionKind::Decline:
      result = EndAttackWait(game);
      break;
    case ActionKind::Produce:
      result = Produce(game, a.A, a.B);
      break;
    case ActionKind::CellPress:
      CellPressed(game, a.A, a.B != 0 ? Button::Right : Button::Left, true);
      break;
    case ActionKind::UnitPress:
      UnitPressed(game, a.A, a.B != 0 ? Button::Right : Button::Left, true);
      break;
    case ActionKind::Build:
      if (!ProduceUnit(game, a.A)) result = kRefused;
      break;
    default:
      break;
  }
  if (press) {
    game.PressesFromAfar = false;
    s.PlayerChoice[peerSide] = peerChoice;
    s.BoardLocked = s.BoardLocked || locked;
  }
  if (result == kRefused) {
    s = before;
    game.Rng.SetState(rngBefore);
    return PeerVerdict::Illegal;
  }
  return PeerVerdict::Done;
}

}  // namespace vorq::net
