#include "actions/perform.h"

#include "actions/action_interface.h"
#include "actions/turn_cycle.h"
#include "rules/capture.h"

namespace vorq {

int Perform(Game& game, const Action& a, Presser presser) {
  const Button button = a.B != 0 ? Button::Right : Button::Left;
  switch (a.Kind) {
    case ActionKind::Move:
      return MoveUnit(game, a.A, a.B);
    case ActionKind::Attack:
      AttackUnit(game, a.A);
      return kDone;
    case ActionKind::Decline:
      return EndAttackWait(game) == 0 ? kDone : kRefused;
    case ActionKind::Produce:
      return Produce(game, a.A, a.B);
    case ActionKind::TurnEnd:
      EndTurn(game);
      return kDone;
    case ActionKind::CellPress:
      CellPressed(game, a.A, button, presser);
      return kDone;
    case ActionKind::UnitPress:
      UnitPressed(game, a.A, button, presser);
      // Nobody here closes the battle screen of the other machine's attack: it closes as a
      // computer's does once the attack is over.
      if (presser == Presser::Peer && game.S.StopRequested == kFalse) game.Screens().BattleClose();
      return kDone;
    case ActionKind::Build:
      return ProduceUnit(game, a.A) ? kDone : kRefused;
    case ActionKind::Player:
      ChangePlayer(game, a.A, a.B);
      return kDone;
  }
  return kRefused;
}

}  // namespace vorq
