#pragma once

// The search for the turn's plan: online evolution of whole-turn plans. A population of plans
// (seeded with the turns the other computer players would play and with a greedy plan of the
// best exchanges) is tried with the real rules, each try followed by the enemy's whole
// answer; the better plans are kept, crossed and changed, generation after generation, until
// the budget of simulations is spent.
//
// The result depends only on the position, the budget and the seeds drawn from the
// position: the tries of a generation share one seed and are run on as many threads as the
// pool has, each writing its own slot.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/game.h"
#include "players/planner/plan.h"
#include "players/planner/simulation.h"
#include "players/planner/worker_pool.h"

namespace vorq::planner {

// What one unit may be told: the orders worth trying (the other players' orders for it, the
// best exchanges of fire, the places infantry can take, staying) and every cell it can reach.
struct UnitChoices {
  int Unit = 0;
  int Cell = 0;  // where it stands
  Order Greedy;  // what the greedy plan tells it; Unit 0 when it has no better idea
  std::vector<Order> Options;
  std::vector<int> Reach;
};

struct Choices {
  std::vector<UnitChoices> Units;  // every unit that can act this turn, by index
  std::vector<int> Factories;      // the side's factories
};

// The orders worth trying for every unit that can act, from the start position of the game.
Choices ListChoices(Game& game, const std::vector<Plan>& seeds);

// A plan with a row of every unit that can act and a build for every factory, in the seed's
// order; units the seed leaves alone stay where they are and hold fire.
Plan Complete(const Plan& seed, const Choices& choices);

// A greedy plan: infantry takes what it can reach, every other unit makes the best exchange
// within reach; the others follow the fallback plan.
Plan GreedyPlan(const Choices& choices, const Plan& fallback);

// A number for the position: the same position gives the same number on every machine.
uint32_t PositionHash(const GameState& s);

struct SearchProgress {
  int Simulations = 0;
  int Budget = 0;
  int Generation = 0;
  double BestScore = 0;
};

struct SearchResult {
  Plan Best;
  double Score = 0;
  int Simulations = 0;
  int Generations = 0;
  int BestSeed = -1;  // index of the seed plan the best plan is, or -1 when it was bred
};

class Search {
 public:
  // The simulators (one per worker of the pool) must have begun the position.
  Search(WorkerPool& pool, std::vector<std::unique_ptr<Simulator>>& simulators);
  // Evolves plans from the seeds until budget simulations are spent. After every generation
  // progress is told the state of the search and may answer false to stop it there.
  SearchResult Run(const std::vector<Plan>& seeds, const Choices& choices, uint32_t positionHash,
                   int budget, const std::function<bool(const SearchProgress&)>& progress);

 private:
  struct Member {
    Plan P;
    double Sum = 0;
    int Samples = 0;
    int Seed = -1;
    double Mean() const { return Samples > 0 ? Sum / Samples : -1e300; }
  };
  Plan Breed(const Member& a, const Member& b, const Choices& choices, Random& rng) const;
  void Mutate(Plan& p, const Choices& choices, Random& rng) const;

  WorkerPool& m_pool;
  std::vector<std::unique_ptr<Simulator>>& m_sims;
};

}  // namespace vorq::planner
