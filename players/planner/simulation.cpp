/*
 * Plays plans on a private copy of the game and records computer players' turns as plans. Begin
 * fixes the start state and the reply player, and Restart copies that state back and reseeds the
 * simulator's own generator. Try plays a plan's orders and builds, ends the turn so the reply
 * player answers, and scores the result with Standing. Record lets a player take the turn while
 * the view turns its moves, cursor and placements into a plan.
 */
#include "players/planner/simulation.h"

#include "actions/action_interface.h"
#include "actions/perform.h"
#include "actions/turn_cycle.h"
#include "players/dravel/dravel_player.h"
#include "players/planner/advisers.h"
#include "players/planner/evaluation.h"

namespace vorq::planner {

void SimulationView::MoveUnitPicture(int id, int cell, bool /*visible*/) {
  if (Recording == nullptr || SideOfId(id) != Side) return;
  // A move of the recorded side's unit opens a new order, and ShowCursor fills in the target if an
  // attack follows.
  m_pending = Order{IndexOfId(id), cell, kHoldFire};
}

void SimulationView::ShowCursor(int cell) {
  // The cursor goes onto the enemy just before it is attacked.
  if (Recording == nullptr || cell < 0 || cell >= kCells) return;
  const int id = State->Occupant[cell];
  if (id > 0 && SideOfId(id) != Side) m_pending.Target = IndexOfId(id);
}

void SimulationView::PlaceUnit(int /*id*/, int side, int type, int cell, int /*strength*/,
                               bool /*showPicture*/, bool /*showMarker*/) {
  if (Recording == nullptr || side != Side) return;
  Recording->Builds.push_back(Build{cell, type});
}

void SimulationView::ActionFinished() {
  // The pending order is written only when the action is over, so a move and its attack become one
  // order.
  if (Recording == nullptr || m_pending.Unit == 0) return;
  Recording->Orders.push_back(m_pending);
  m_pending = Order{};
}

int BestExchange(const GameState& s) {
  const int side = s.CurrentSide, enemy = 1 - side;
  const UnitRec& attacker = s.Units[side][s.SelectedUnit % 100];
  int best = 0;
  double bestValue = 0;
  for (int k = 1; k <= s.UnitCount[enemy]; ++k) {
    const UnitRec& e = s.Units[enemy][k];
    // While an attack waits, a nonzero Acted marks an enemy in reach and is passed to AttackValue
    // as its distance. Only values above 0 count.
    if (e.Acted == 0 || e.Strength <= 0) continue;
    const double v = AttackValue(s, attacker, s.PendingCell, e, e.Acted);
    if (v > bestValue) {
      bestValue = v;
      best = k;
    }
  }
  return best;
}

void PlayOrder(Game& game, const Order& order) {
  GameState& s = game.S;
  const int side = s.CurrentSide, enemy = 1 - side;
  if (s.StopRequested != kFalse) return;
  if (order.Unit < 1 || order.Unit > s.UnitCount[side]) return;
  const UnitRec& u = s.Units[side][order.Unit];
  if (u.Strength <= 0 || u.Acted != 0) return;
  int result = Perform(game, {ActionKind::Move, order.Cell, order.Unit});
  // The way is barred now (a unit stands there, or an enemy blocks the road): stay.
  if (result == kRefused && s.StopRequested == kFalse && u.Acted == 0)
    result = Perform(game, {ActionKind::Move, u.Cell, order.Unit});
  // Only a waiting attack continues, and any other result ends the order here.
  if (result != kAttackWait) return;
  int target = order.Target;
  if (target > 0) {
    const bool inReach = target <= s.UnitCount[enemy] && s.Units[enemy][target].Acted != 0 &&
                         s.Units[enemy][target].Strength > 0;
    // A target that is dead, not in reach or beyond the enemy count falls back to the best
    // exchange, and if none gains the attack is declined.
    if (!inReach) target = kBestTarget;
  }
  if (target == kBestTarget) target = BestExchange(s);
  if (target > 0) {
    Perform(game, {ActionKind::Attack, target, 0});
  } else {
    Perform(game, {ActionKind::Decline, 0, 0});
  }
}

void PlayBuilds(Game& game, const std::vector<Build>& builds) {
  for (const Build& b : builds) {
    if (game.S.StopRequested != kFalse) return;
    if (b.Type >= 0) Perform(game, {ActionKind::Produce, b.Cell, b.Type});
  }
}

// m_view and m_rng are declared before m_game, so they exist when the game is built on them.
// AfterAction lets the view close each recorded order.
Simulator::Simulator(const Game& real) : m_game(m_view, m_rng, real.Dirs) {
  m_game.Reach = real.Reach;
  m_game.AfterAction = [this](Game&) { m_view.ActionFinished(); };
}

Simulator::~Simulator() = default;

void Simulator::Begin(const GameState& start, int side, PlayerKind replyKind) {
  m_start = start;
  m_side = side;
  m_replyKind = replyKind;
  GameState& s = m_start;
  // Nothing is shown, heard, saved or asked in a simulated game.
  s.DisplayOn = false;
  s.BattleDisplay = false;
  s.SoundOn = false;
  s.BgmChecked = false;
  s.CampaignGame = 0;
  s.DebugVisible = false;
  s.ThinkingRoutine = kFalse;
  s.StopRequested = kFalse;
  s.Closing = 0;
  s.WindowEnabled = true;
  s.PendingSave = 0;
  s.PendingLoad = 0;
  s.TurnEndTimerArmed = false;
  // Both sides are set to the reply kind and only that player is installed, so it plays the
  // enemy's turn after TurnEnd. One adviser per kind is made once and reused.
  s.PlayerChoice = {replyKind, replyKind};
  if (!m_replies[replyKind]) m_replies[replyKind] = MakeAdviser(replyKind);
  m_game.Players = {};
  m_game.Players[replyKind] = m_replies[replyKind].get();
}

Game& Simulator::Restart(uint32_t seed) {
  // The strings of the state keep their length, so the copy reuses their storage.
  m_game.S = m_start;
  // Reseeding on every restart makes a try depend only on the plan and the seed.
  m_rng.Seed(static_cast<int32_t>(seed));
  return m_game;
}

double Simulator::Try(const Plan& plan, uint32_t seed) {
  Restart(seed);
  for (const Order& o : plan.Orders) PlayOrder(m_game, o);
  PlayBuilds(m_game, plan.Builds);
  // Once a stop is requested the turn is not ended, and the position is scored as it stands.
  if (m_game.S.StopRequested == kFalse) {
    // The general's threat map is empty at the start of each of his turns; a simulation
    // that ended his turn early must not hand its leftovers to the next.
    if (auto* general = dynamic_cast<DravelPlayer*>(m_replies[m_replyKind].get()))
      general->ThreatFlags.fill(0);
    Perform(m_game, {ActionKind::TurnEnd, 0, 0});
  }
  return Standing(m_game.S, m_side);
}

Plan Simulator::Record(ComputerPlayer& player, uint32_t seed) {
  Restart(seed);
  Plan plan;
  m_view.Recording = &plan;
  m_view.State = &m_game.S;
  m_view.Side = m_side;
  if (auto* general = dynamic_cast<DravelPlayer*>(&player)) general->ThreatFlags.fill(0);
  player.PlayTurn(m_game, m_side);
  m_view.Recording = nullptr;
  return plan;
}

}  // namespace vorq::planner
