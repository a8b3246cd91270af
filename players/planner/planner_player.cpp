/*
 * Plays the operations staff's turns by a search over simulations. A turn records what each
 * adviser would play, lists the choices those plans allow, completes them as seeds with one greedy
 * plan added, and runs the search over a worker pool with one simulator per worker until the
 * budget is spent, STOP is pressed or the game asks to stop. The best plan is then played order by
 * order, and its builds last. The pool, the simulators and the advisers are kept between turns,
 * and Forget drops all three together.
 */
#include "players/planner/planner_player.h"

#include <thread>

#include "players/planner/advisers.h"
#include "players/planner/simulation.h"

namespace vorq {

namespace {

// The kinds whose turns seed every search, the general's first.
constexpr PlayerKind kAdvisers[] = {Dravel, BaseComputer, Miskel};

// The enemy's answer is tried as its own computer player would give it; a person's (or
// another staff's) as the general would.
PlayerKind ReplyKind(const GameState& s, int enemy) {
  // Any other choice, such as a person or another staff, falls back to the general.
  const int k = s.PlayerChoice[enemy];
  return k == BaseComputer || k == Miskel || k == Dravel ? static_cast<PlayerKind>(k) : Dravel;
}

}  // namespace

// Simulations per turn: Short 150, Long 2400, Normal and any value outside the enum 600.
int PlannerBudget(PlannerThinking thinking) {
  switch (thinking) {
    case PlannerThinking::Short:
      return 150;
    case PlannerThinking::Long:
      return 2400;
    case PlannerThinking::Normal:
      break;
  }
  return 600;
}

const char* PlannerThinkingName(PlannerThinking thinking) {
  switch (thinking) {
    case PlannerThinking::Short:
      return "短い";
    case PlannerThinking::Long:
      return "長い";
    case PlannerThinking::Normal:
      break;
  }
  return "普通";
}

// A negative budget becomes 0, which makes Budget follow the game's thinking setting every turn; a
// thread count of 0 or less takes the hardware's, and at least 1 when the hardware reports 0.
PlannerPlayer::PlannerPlayer(int budget, int threads)
    : m_budget(budget < 0 ? 0 : budget),
      m_threads(threads > 0 ? threads
                            : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))),
      m_view(std::make_unique<HeadlessPlannerView>()) {}

PlannerPlayer::~PlannerPlayer() = default;

int PlannerPlayer::Budget(const GameState& s) const {
  if (m_budget > 0) return m_budget;
  const int k = s.PlannerThinking;
  // The game's setting 0 maps to Short and 2 to Long, anything else to Normal; a setting of 1 thus
  // gives 600 simulations.
  return PlannerBudget(k == 0   ? PlannerThinking::Short
                       : k == 2 ? PlannerThinking::Long
                                : PlannerThinking::Normal);
}

void PlannerPlayer::SetThreads(int threads) {
  const int n =
      threads > 0 ? threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (n == m_threads) return;
  m_threads = n;
  // The pool is sized from m_threads, so it is dropped along with the simulators made for it, and
  // the next Prepare builds them again.
  Forget();
}

void PlannerPlayer::Forget() {
  m_sims.clear();
  m_advisers.clear();
  m_pool.reset();
}

void PlannerPlayer::Prepare(const Game& game) {
  if (!m_pool) m_pool = std::make_unique<planner::WorkerPool>(m_threads);
  // One simulator for each worker the pool reports; those already made are kept, so later turns
  // build none.
  while (static_cast<int>(m_sims.size()) < m_pool->Size())
    m_sims.push_back(std::make_unique<planner::Simulator>(game));
  if (m_advisers.empty()) {
    for (const PlayerKind k : kAdvisers) m_advisers.push_back(planner::MakeAdviser(k));
  }
}

void PlannerPlayer::PlayTurn(Game& game, int side) {
  GameState& s = game.S;
  // A stop already requested plays nothing this turn.
  if (s.StopRequested != kFalse) return;
  Prepare(game);
  const bool shown = s.ThinkingRoutine == kTrue && s.DisplayOn;
  const int budget = Budget(s);
  if (shown) {
    m_view->Begin(side, budget);
  } else {
    m_view->Hide();
  }

  // An enemy model of Person means the enemy is modelled by the kind chosen for that side.
  const PlayerKind reply = m_enemyModel == Person ? ReplyKind(s, 1 - side) : m_enemyModel;
  for (auto& sim : m_sims) sim->Begin(s, side, reply);
  const uint32_t hash = planner::PositionHash(s);

  // The turns the other players would play, then a greedy one, all completed to every unit.
  std::vector<planner::Plan> recorded;
  // Each adviser records its turn on the first simulator only.
  for (auto& adviser : m_advisers) recorded.push_back(m_sims[0]->Record(*adviser, hash));
  const planner::Choices choices = planner::ListChoices(m_sims[0]->Restart(hash), recorded);
  std::vector<planner::Plan> seeds;
  for (const planner::Plan& p : recorded) seeds.push_back(planner::Complete(p, choices));
  // The greedy plan starts from the first seed, which is the general's, because Dravel leads
  // kAdvisers.
  seeds.push_back(planner::GreedyPlan(choices, seeds.front()));

  bool stopped = false;
  planner::Search search(*m_pool, m_sims);
  // Returning false from the callback ends the search early.
  LastSearch = search.Run(seeds, choices, hash, budget, [&](const planner::SearchProgress& p) {
    if (shown) m_view->Progress(p.Simulations, p.Budget, p.BestScore);
    // Events are handled here so that a STOP click or a stop request sets the flags checked just
    // after.
    game.View.ProcessEvents();
    if (s.StopRequested != kFalse) {
      // A game stop drops the turn entirely, while STOP still plays the best plan found.
      stopped = true;
      return false;
    }
    return !(shown && m_view->StopPressed());
  });
  if (shown) m_view->End();
  if (stopped) return;

  for (const planner::Order& o : LastSearch.Best.Orders) {
    // Checked before every order, so a stop requested while the orders play also leaves the builds
    // unplayed.
    if (s.StopRequested != kFalse) return;
    planner::PlayOrder(game, o);
    game.View.ProcessEvents();
  }
  planner::PlayBuilds(game, LastSearch.Best.Builds);
}

}  // namespace vorq
