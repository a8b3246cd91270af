/*
 * Lists the candidate orders of each unit, shapes seed turns into complete plans and evolves a
 * population of plans by simulation. ListChoices reads the position once, and Complete and
 * GreedyPlan build plans from its lists. Search::Run tries each member of a generation in
 * parallel, one simulator per worker and one seed per generation, then keeps the best third and
 * refills the population by breeding and mutation. It stops when the budget is spent or progress
 * answers false. Its random draws come from a generator seeded by the position hash.
 */
#include "players/planner/search.h"

#include <algorithm>
#include <array>

#include "actions/action_interface.h"
#include "core/target_rings.h"
#include "players/planner/evaluation.h"

namespace vorq::planner {

namespace {

// Attack options kept per unit: the best exchanges, at most this many.
constexpr int kAttackOptions = 4;

// Gives a uniform index in [0, n), and returns 0 for n of 0 or 1 without drawing, so a single
// choice leaves the generator's sequence untouched.
int Pick(Random& rng, int n) {
  return n <= 1 ? 0 : static_cast<int>(rng.NextBits() % static_cast<uint32_t>(n));
}

bool Capturable(int code, int side) {
  return code == NeutralCity || code == RedCity - side || code == NeutralFactory ||
         code == RedFactory - side;
}

void AddOption(std::vector<Order>& options, const Order& o) {
  if (std::find(options.begin(), options.end(), o) == options.end()) options.push_back(o);
}

uint32_t Mix(uint32_t h, uint32_t v) {
  h ^= v + 0x9e3779b9u + (h << 6) + (h >> 2);
  return h;
}

struct Exchange {
  double Value = 0;
  int Cell = 0;
  int Target = 0;
};

}  // namespace

// Feeds each value as four bytes, low byte first, xoring and then multiplying, so the number
// depends only on the integers and not on the machine's byte order.
uint32_t PositionHash(const GameState& s) {
  uint32_t h = 2166136261u;
  auto add = [&h](int32_t v) {
    for (int k = 0; k < 4; ++k) {
      h ^= static_cast<uint32_t>(v >> (8 * k)) & 0xffu;
      h *= 16777619u;
    }
  };
  add(s.CurrentSide);
  add(s.TurnNumber);
  add(s.Funds[0]);
  add(s.Funds[1]);
  for (int side = 0; side < 2; ++side) {
    add(s.UnitCount[side]);
    for (int i = 1; i <= s.UnitCount[side]; ++i) {
      const UnitRec& u = s.Units[side][i];
      add(u.Cell);
      add(u.Type);
      add(u.Strength);
      add(u.Experience);
      add(u.Acted);
    }
  }
  for (int c = 0; c < kCells; ++c) add(s.Terrain[c]);
  return h;
}

Choices ListChoices(Game& game, const std::vector<Plan>& seeds) {
  GameState& s = game.S;
  const int side = s.CurrentSide, enemy = 1 - side;
  Choices choices;
  for (int j = 0; j < s.FactoryCount[side]; ++j)
    choices.Factories.push_back(s.FactoryCells[side][j]);
  for (int i = 1; i <= s.UnitCount[side]; ++i) {
    const UnitRec& u = s.Units[side][i];
    if (u.Strength <= 0 || u.Acted != 0) continue;
    UnitChoices uc;
    uc.Unit = i;
    uc.Cell = u.Cell;
    ClearWork(game, i);
    MarkMoveArea(game, u.Cell, u.Type);
    uc.Reach.push_back(u.Cell);
    for (int c = 0; c < kCells; ++c) {
      if (s.CellWork[c] == 1 && c != u.Cell) uc.Reach.push_back(c);
    }
    for (const Plan& p : seeds) {
      for (const Order& o : p.Orders) {
        if (o.Unit == i) AddOption(uc.Options, o);
      }
    }
    AddOption(uc.Options, Order{i, u.Cell, kHoldFire});
    AddOption(uc.Options, Order{i, u.Cell, kBestTarget});

    // The places infantry can take this turn; cities first, nearer the front first (the
    // reach list runs in cell order).
    if (u.Type == kInfantry) {
      for (const int c : uc.Reach) {
        if (!Capturable(s.Terrain[c], side)) continue;
        const Order take{i, c, kBestTarget};
        AddOption(uc.Options, take);
        // Greedy takes the first capturable cell and is then replaced by every city after it, so
        // with a factory at cell 10 and cities at 20 and 30 it ends at 30.
        if (uc.Greedy.Unit == 0 || IsCity(s.Terrain[c])) uc.Greedy = take;
      }
    }

    // The best exchanges of fire within reach, at most one per target.
    const UnitTypeRec& t = s.UnitTypes[u.Type];
    std::vector<Exchange> exchanges;
    for (const int c : uc.Reach) {
      // For each cell the unit can stand on, every cell at a distance within its weapon range is
      // checked for a live enemy, and d is that distance.
      WalkRings(c, t.MinRange, t.MaxRange, [&](int cell, int d) {
        const int id = s.Occupant[cell];
        if (id <= 0 || SideOfId(id) != enemy) return;
        const UnitRec& e = s.Units[enemy][IndexOfId(id)];
        if (e.Strength <= 0) return;
        const double v = AttackValue(s, u, c, e, d);
        // Keeps one entry per target: a better firing cell replaces the old one, so two attacks on
        // the same enemy never compete for the four places.
        for (Exchange& x : exchanges) {
          if (x.Target != IndexOfId(id)) continue;
          if (v > x.Value) x = Exchange{v, c, IndexOfId(id)};
          return;
        }
        exchanges.push_back(Exchange{v, c, IndexOfId(id)});
      });
    }
    std::stable_sort(exchanges.begin(), exchanges.end(),
                     [](const Exchange& a, const Exchange& b) { return a.Value > b.Value; });
    if (exchanges.size() > kAttackOptions) exchanges.resize(kAttackOptions);
    for (const Exchange& x : exchanges) AddOption(uc.Options, Order{i, x.Cell, x.Target});
    if (uc.Greedy.Unit == 0 && !exchanges.empty() && exchanges[0].Value > 0)
      uc.Greedy = Order{i, exchanges[0].Cell, exchanges[0].Target};
    choices.Units.push_back(std::move(uc));
  }
  return choices;
}

Plan Complete(const Plan& seed, const Choices& choices) {
  Plan p;
  std::array<int, 101> slot{};
  slot.fill(-1);
  for (size_t k = 0; k < choices.Units.size(); ++k)
    slot[choices.Units[k].Unit] = static_cast<int>(k);
  std::array<bool, 101> done{};
  // Seed orders keep their seed order, and orders for units out of range, unable to act or already
  // ordered are dropped, so the first order per unit wins.
  for (const Order& o : seed.Orders) {
    if (o.Unit < 1 || o.Unit > 100 || slot[o.Unit] < 0 || done[o.Unit]) continue;
    done[o.Unit] = true;
    p.Orders.push_back(o);
  }
  for (const UnitChoices& uc : choices.Units) {
    if (!done[uc.Unit]) p.Orders.push_back(Order{uc.Unit, uc.Cell, kHoldFire});
  }
  // Makes one build per factory. When the seed builds on a cell more than once the last build
  // counts, and otherwise the type is -1, which PlayBuilds skips.
  for (const int f : choices.Factories) {
    Build b{f, -1};
    for (const Build& s : seed.Builds) {
      if (s.Cell == f) b.Type = s.Type;
    }
    p.Builds.push_back(b);
  }
  return p;
}

Plan GreedyPlan(const Choices& choices, const Plan& fallback) {
  Plan p = fallback;
  for (Order& o : p.Orders) {
    for (const UnitChoices& uc : choices.Units) {
      if (uc.Unit == o.Unit && uc.Greedy.Unit != 0) o = uc.Greedy;
    }
  }
  return p;
}

Search::Search(WorkerPool& pool, std::vector<std::unique_ptr<Simulator>>& simulators)
    : m_pool(pool), m_sims(simulators) {}

void Search::Mutate(Plan& p, const Choices& choices, Random& rng) const {
  // About 30% of mutations make two changes. Each change draws r: below 0.55 it picks one of the
  // unit's options, below 0.75 a reachable cell with the best target, below 0.9 it swaps two
  // orders because acting order matters, and otherwise it changes a build. A branch whose lists
  // are too short falls through.
  const int changes = rng.Next() < 0.3f ? 2 : 1;
  for (int n = 0; n < changes; ++n) {
    const float r = rng.Next();
    const int orders = static_cast<int>(p.Orders.size());
    if (r < 0.75f && orders > 0) {
      Order& o = p.Orders[static_cast<size_t>(Pick(rng, orders))];
      const UnitChoices* uc = nullptr;
      for (const UnitChoices& c : choices.Units) {
        if (c.Unit == o.Unit) uc = &c;
      }
      if (uc == nullptr) continue;
      if (r < 0.55f && !uc->Options.empty()) {
        o = uc->Options[static_cast<size_t>(Pick(rng, static_cast<int>(uc->Options.size())))];
      } else if (!uc->Reach.empty()) {
        o = Order{o.Unit,
                  uc->Reach[static_cast<size_t>(Pick(rng, static_cast<int>(uc->Reach.size())))],
                  kBestTarget};
      }
    } else if (r < 0.9f && orders > 1) {
      const int a = Pick(rng, orders), b = Pick(rng, orders);
      std::swap(p.Orders[static_cast<size_t>(a)], p.Orders[static_cast<size_t>(b)]);
    } else if (!p.Builds.empty()) {
      Build& b = p.Builds[static_cast<size_t>(Pick(rng, static_cast<int>(p.Builds.size())))];
      // Draws from -1 to kUnitTypeCount - 1, where -1 means the factory builds nothing.
      b.Type = Pick(rng, kUnitTypeCount + 1) - 1;
    }
  }
}

Plan Search::Breed(const Member& a, const Member& b, const Choices& /*choices*/,
                   Random& rng) const {
  // Each of a's orders takes b's order for the same unit with probability 1/2, keeping a's
  // sequence, and the builds are crossed slot by slot.
  Plan child = a.P;
  for (Order& o : child.Orders) {
    if (rng.Next() >= 0.5f) continue;
    for (const Order& other : b.P.Orders) {
      if (other.Unit == o.Unit) o = other;
    }
  }
  for (size_t k = 0; k < child.Builds.size() && k < b.P.Builds.size(); ++k) {
    if (rng.Next() < 0.5f) child.Builds[k] = b.P.Builds[k];
  }
  return child;
}

SearchResult Search::Run(const std::vector<Plan>& seeds, const Choices& choices,
                         uint32_t positionHash, int budget,
                         const std::function<bool(const SearchProgress&)>& progress) {
  Random rng;
  rng.Seed(static_cast<int32_t>(Mix(positionHash, 0x5eed)));
  // The population is a tenth of the budget, kept within 8 to 24: a budget of 120 gives 12 and a
  // budget of 600 gives 24.
  const int size = std::clamp(budget / 10, 8, 24);
  std::vector<Member> pop;
  auto known = [&pop](const Plan& p) {
    return std::any_of(pop.begin(), pop.end(), [&p](const Member& m) { return m.P == p; });
  };
  // Seeds enter first with their index kept, so BestSeed tells which seed won, and a seed equal to
  // an earlier one is dropped.
  for (size_t k = 0; k < seeds.size(); ++k) {
    if (known(seeds[k])) continue;
    Member m;
    m.P = seeds[k];
    m.Seed = static_cast<int>(k);
    pop.push_back(std::move(m));
  }
  const size_t seedCount = pop.size();
  for (int tries = 0; static_cast<int>(pop.size()) < size && tries < 4 * size; ++tries) {
    Member m;
    m.P = pop[static_cast<size_t>(Pick(rng, static_cast<int>(seedCount)))].P;
    Mutate(m.P, choices, rng);
    if (!known(m.P)) pop.push_back(std::move(m));
  }

  SearchResult result;
  std::vector<double> scores;
  int used = 0, generation = 0;
  while (used < budget && !pop.empty()) {
    // The last generation may try fewer plans than the population, so the budget is never
    // exceeded: with a budget of 125 and 12 members, the eleventh generation tries 5.
    const int n = std::min(static_cast<int>(pop.size()), budget - used);
    // All plans of a generation meet the same random draws, so their scores differ by plan and not
    // by luck, and a new seed each generation varies the draws.
    const uint32_t seed = Mix(positionHash, static_cast<uint32_t>(generation) + 1);
    scores.assign(static_cast<size_t>(n), 0.0);
    // Each job writes only its own slot and uses its worker's own simulator, so the scores do not
    // depend on which thread ran which plan.
    m_pool.Run(n, [&](int i, int worker) {
      scores[static_cast<size_t>(i)] =
          m_sims[static_cast<size_t>(worker)]->Try(pop[static_cast<size_t>(i)].P, seed);
    });
    for (int i = 0; i < n; ++i) {
      pop[static_cast<size_t>(i)].Sum += scores[static_cast<size_t>(i)];
      ++pop[static_cast<size_t>(i)].Samples;
    }
    used += n;
    ++generation;
    // Sorts by best mean first. Members never tried sort last because their mean is -1e300, and
    // ties keep their earlier order.
    std::stable_sort(pop.begin(), pop.end(),
                     [](const Member& a, const Member& b) { return a.Mean() > b.Mean(); });
    SearchProgress state{used, budget, generation, pop.front().Mean()};
    if (progress && !progress(state)) break;
    if (used >= budget) break;

    // Keeps the best third, at least two, so 24 members keep 8.
    const size_t elites = std::max<size_t>(2, static_cast<size_t>(size) / 3);
    if (pop.size() > elites) pop.resize(elites);
    const int parents = static_cast<int>(pop.size());
    for (int tries = 0; static_cast<int>(pop.size()) < size && tries < 4 * size; ++tries) {
      // Tournaments of two among the survivors: the better of two drawn is a parent.
      auto parent = [&]() -> const Member& {
        const int a = Pick(rng, parents), b = Pick(rng, parents);
        // The survivors are sorted best first, so the smaller of two drawn indices is the better
        // one.
        return pop[static_cast<size_t>(std::min(a, b))];
      };
      const Member& a = parent();
      const Member& b = parent();
      Member child;
      child.P = rng.Next() < 0.5f ? Breed(a, b, choices, rng) : a.P;
      Mutate(child.P, choices, rng);
      if (!known(child.P)) pop.push_back(std::move(child));
    }
  }

  // The best plan tried more than once, if any was: one lucky draw does not make a plan.
  const Member* best = nullptr;
  // Falls back to plans tried once and then to the first member, so a plan is returned whenever
  // the population is not empty.
  for (const Member& m : pop) {
    if (m.Samples >= 2 && (best == nullptr || m.Mean() > best->Mean())) best = &m;
  }
  if (best == nullptr) {
    for (const Member& m : pop) {
      if (m.Samples >= 1 && (best == nullptr || m.Mean() > best->Mean())) best = &m;
    }
  }
  if (best == nullptr && !pop.empty()) best = &pop.front();
  if (best != nullptr) {
    result.Best = best->P;
    result.Score = best->Mean();
    result.BestSeed = best->Seed;
  }
  result.Simulations = used;
  result.Generations = generation;
  return result;
}

}  // namespace vorq::planner
