#pragma once

// The stream of actions that changes a game: the action interface's calls of the computer
// players and the person's presses. A recorder attached to a game sees every action before
// it is done and again when it is over; an action done inside another (a move that first
// declines an attack, a factory press made by a production) is part of the outer one and
// is not seen on its own, so replaying the outer actions does everything again.

#include <cstdint>

#include "core/game.h"

namespace vorq {

enum class ActionKind : int {
  Move,       // MoveUnit: A cell, B unit index
  Attack,     // AttackUnit: A enemy index
  Decline,    // EndAttackWait
  Produce,    // Produce: A cell, B type
  TurnEnd,    // EndTurn, up to the hand-over to the next side's player
  CellPress,  // a person's press on cell A, B 1 for the right button
  UnitPress,  // a person's press on unit id A, B 1 for the right button
  Build,      // the production dialog builds type A at the factory pressed before
  Player,     // side A's player changes to kind B
};

struct Action {
  ActionKind Kind = ActionKind::Move;
  int32_t A = 0;
  int32_t B = 0;
  bool operator==(const Action&) const = default;
};

class ActionRecorder {
 public:
  virtual ~ActionRecorder() = default;
  // The action is about to be done on the game as it stands.
  virtual void Before(const Game& game, const Action& action) = 0;
  // The action (and everything done inside it) is over.
  virtual void After(const Game& game) = 0;
  // Another game is set up on the board, or a slot was loaded: the game before is over.
  virtual void NewGame(const Game& /*game*/) {}

 private:
  friend class RecordedAction;
  int m_depth = 0;
};

// Marks the time an action takes for the game's recorder, if it has one.
class RecordedAction {
 public:
  // record false: the call is no action of its own (a press the game ignores, or one that
  // only shows something) and is not written down.
  RecordedAction(const Game& game, const Action& action, bool record = true)
      : m_game(game), m_recorder(record ? game.Recorder : nullptr) {
    if (ActionRecorder* r = m_recorder) {
      if (r->m_depth++ == 0) r->Before(game, action);
    }
  }
  ~RecordedAction() {
    if (ActionRecorder* r = m_recorder) {
      if (--r->m_depth == 0) r->After(m_game);
    }
  }
  RecordedAction(const RecordedAction&) = delete;
  RecordedAction& operator=(const RecordedAction&) = delete;

 private:
  const Game& m_game;
  ActionRecorder* m_recorder;
};

}  // namespace vorq
