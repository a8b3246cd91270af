#include "net/net_stream.h"

#include "replay/state_hash.h"

namespace vorq::net {

void NetStream::Before(const Game& game, const Action& action) {
  if (m_next) m_next->Before(game, action);
  const GameState& s = game.S;
  m_pending = ActionInfo{};
  m_pending.Turn = s.TurnNumber;
  m_pending.Kind = static_cast<uint8_t>(action.Kind);
  m_pending.A = action.A;
  m_pending.B = action.B;
  m_pending.Rng = game.Rng.State();
  m_pendingSide = s.CurrentSide;
  m_hashBefore = replay::StateHash(s, game.Rng.State());
  if (action.Kind == ActionKind::TurnEnd) m_pending.Hash = m_hashBefore;
}

void NetStream::After(const Game& game) {
  if (m_next) m_next->After(game);
  const bool turnEnd = static_cast<ActionKind>(m_pending.Kind) == ActionKind::TurnEnd;
  if (!turnEnd && replay::StateHash(game.S, game.Rng.State()) == m_hashBefore) return;
  m_pending.Index = static_cast<uint32_t>(m_log.size());
  m_log.push_back(m_pending);
  m_sides.push_back(static_cast<int8_t>(m_pendingSide));
  if (m_pendingSide == m_mySide && OnOwnAction) OnOwnAction(m_pending);
}

void NetStream::NewGame(const Game& game) {
  if (m_next) m_next->NewGame(game);
}

std::vector<ActionInfo> NetStream::OwnFrom(uint32_t known) const {
  std::vector<ActionInfo> out;
  for (size_t i = known; i < m_log.size(); ++i)
    if (m_sides[i] == m_mySide) out.push_back(m_log[i]);
  return out;
}

PeerVerdict NetStream::ApplyPeer(Game& game, const ActionInfo& a) {
  if (a.Index < m_log.size()) return a == m_log[a.Index] ? PeerVerdict::Done : PeerVerdict::Illegal;
  if (a.Index > m_log.size()) return PeerVerdict::Illegal;
  // The peer always says where the generator stands.
  if (!a.Rng) return PeerVerdict::Illegal;
  const size_t before = m_log.size();
  const PeerVerdict v = ApplyPeerAction(game, 1 - m_mySide, a);
  if (v == PeerVerdict::Illegal && m_log.size() > before) {
    // Turned down half way and put back: the stream forgets it as well.
    m_log.resize(before);
    m_sides.resize(before);
  }
  if (v != PeerVerdict::Done) return v;
  // Done, but not one action of the stream: the rules turned it down without changing
  // anything, which the peer's own game would have done too, so it should not have come.
  if (m_log.size() != before + 1 || !(m_log.back() == a)) return PeerVerdict::Illegal;
  return v;
}

void PeerPlayer::PlayTurn(Game& game, int side) {
  if (side != m_peerSide) {
    if (m_own) m_own->PlayTurn(game, side);
    return;
  }
  GameState& s = game.S;
  while (s.StopRequested == kFalse) {
    const PeerNext next = m_next();
    if (next.What == PeerNext::Type::Over) return;
    if (next.What == PeerNext::Type::Gone) {
      m_gone = true;
      s.StopRequested = kTrue;
      return;
    }
    const PeerVerdict v = m_stream.ApplyPeer(game, next.Act);
    if (v == PeerVerdict::TurnOver) return;
    if (v != PeerVerdict::Done) {
      m_failure = v;
      s.StopRequested = kTrue;
      return;
    }
  }
}

}  // namespace vorq::net
