#pragma once

// Trying plans with the real rules: a copy of the game that shows nothing, draws from a
// generator of its own and plays through the same action interface as every player, so a
// plan tried here meets exactly the rules it will meet on the board.

#include <array>
#include <cstdint>
#include <memory>

#include "core/game.h"
#include "players/planner/plan.h"

namespace vorq::planner {

// The view of a simulated game: shows nothing. While a plan is being recorded it writes down
// the orders a computer player gives (which unit goes where, whom it attacks, what each
// factory builds), so that player's turn can be tried again as a plan.
class SimulationView : public GameView {
 public:
  void MoveUnitPicture(int id, int cell, bool visible) override;
  void ShowCursor(int cell) override;
  void PlaceUnit(int id, int side, int type, int cell, int strength, bool showPicture,
                 bool showMarker) override;
  // Called after every finished action: the order given for it is complete.
  void ActionFinished();

  Plan* Recording = nullptr;
  const GameState* State = nullptr;
  int Side = 0;

 private:
  Order m_pending;
};

// Plays one order through the action interface. An order that no longer fits the board (its
// unit is gone, its cell taken, its target out of reach) is played as near to it as the board
// allows: the unit stays where it is, and attacks the enemy in reach that promises the best
// exchange, if any promises a gain.
void PlayOrder(Game& game, const Order& order);
// Builds what the plan builds, factory after factory.
void PlayBuilds(Game& game, const std::vector<Build>& builds);
// Index of the enemy in reach of the unit waiting to attack that promises the best exchange,
// 0 when none promises a gain.
int BestExchange(const GameState& s);

class Simulator {
 public:
  // A simulator for the games of this program (its folder and reach library).
  explicit Simulator(const Game& real);
  ~Simulator();

  // The position every following simulation starts from: the real game's state at the
  // moment of planning, with side to move, the enemy answering as a player of replyKind.
  void Begin(const GameState& start, int side, PlayerKind replyKind);
  // Plays the plan from the start position and then, unless the war is over, the enemy's
  // whole answer, with random draws of the simulator's own generator seeded by seed. Returns
  // how well the side stands afterwards.
  double Try(const Plan& plan, uint32_t seed);
  // Plays the side's turn from the start position as player would and returns it as a plan.
  Plan Record(ComputerPlayer& player, uint32_t seed);
  // The simulated game, set back to the start position with the generator seeded by seed.
  Game& Restart(uint32_t seed);
  Game& Sim() { return m_game; }

 private:
  SimulationView m_view;
  Random m_rng;
  Game m_game;
  GameState m_start;
  int m_side = 0;
  PlayerKind m_replyKind = Dravel;
  std::array<std::unique_ptr<ComputerPlayer>, 4> m_replies;
};

}  // namespace vorq::planner
