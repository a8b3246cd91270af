#pragma once

// The stream of actions of a network game, as both programs keep it: every action that
// changed the game, in order, numbered from 0. Each program sends only its own side's
// actions, the moment they are over; the peer's come in, are checked and done, and take
// the very same numbers on both sides.
//
// An action the rules turned down without changing anything (a computer player trying a
// unit that has already acted) is left out of the stream: the peer's game would turn it down
// just the same, so the peer never sees one, and any action it is sent that the rules turn
// down is a fault.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/action_record.h"
#include "net/peer_check.h"
#include "net/wire.h"

namespace vorq::net {

class NetStream : public ActionRecorder {
 public:
  // mySide plays here; next, when given, sees every action as well (the game's replay).
  NetStream(int mySide, ActionRecorder* next = nullptr) : m_mySide(mySide), m_next(next) {}

  // Receives each own action once it is over (the link sends it).
  std::function<void(const ActionInfo&)> OnOwnAction;

  // Checks and does an action of the peer. An action the stream already holds (sent again
  // after a rejoin) must be the same as the one held and is not done again (Done). A turn
  // end that fits gives TurnOver: the turn cycle ends the turn, and the stream takes it then.
  PeerVerdict ApplyPeer(Game& game, const ActionInfo& action);

  // Who else hears every action (the game's replay).
  void SetNext(ActionRecorder* next) { m_next = next; }
  const std::vector<ActionInfo>& Log() const { return m_log; }
  int MySide() const { return m_mySide; }
  // The own actions from the given number on, for a peer that rejoined holding known.
  std::vector<ActionInfo> OwnFrom(uint32_t known) const;

  void Before(const Game& game, const Action& action) override;
  void After(const Game& game) override;
  void NewGame(const Game& game) override;

 private:
  int m_mySide;
  ActionRecorder* m_next;
  std::vector<ActionInfo> m_log;
  std::vector<int8_t> m_sides;  // whose turn each action of the log was in
  ActionInfo m_pending;
  int m_pendingSide = 0;
  uint64_t m_hashBefore = 0;
};

// What comes next from the peer.
struct PeerNext {
  enum class Type {
    Action,  // the next action of its turn
    Over,    // its game is over (the turn cap): the turn ends here as in a local game
    Gone,    // it left, or the link is lost for good: play stops
  };
  Type What = Type::Gone;
  ActionInfo Act;
};

// Plays the peer's side: takes the peer's actions one by one from next until its turn is
// over. An action that is refused, or a turn end whose hash is not ours, stops play.
class PeerPlayer : public ComputerPlayer {
 public:
  PeerPlayer(NetStream& stream, int peerSide, ComputerPlayer* ownSide,
             std::function<PeerNext()> next)
      : m_stream(stream), m_peerSide(peerSide), m_own(ownSide), m_next(std::move(next)) {}
  void PlayTurn(Game& game, int side) override;
  void Forget() override {
    if (m_own) m_own->Forget();
  }
  // Why play stopped: PeerVerdict::Illegal or HashMismatch; Done while all is well.
  PeerVerdict Failure() const { return m_failure; }
  bool PeerGone() const { return m_gone; }

 private:
  NetStream& m_stream;
  int m_peerSide;
  ComputerPlayer* m_own;  // the player of the same kind for the own side, if any
  std::function<PeerNext()> m_next;
  PeerVerdict m_failure = PeerVerdict::Done;
  bool m_gone = false;
};

}  // namespace vorq::net
