#pragma once

// The base computer player ("コンピュータ"). Its thinking is a set of pull maps: for every
// owner, how close in move points each cell is to that owner's cities and factories. Each
// unit goes to the reachable cell of highest pull, with a small pull towards the enemy, and
// attacks by fixed preferences. It acts only through the action interface.

#include <array>
#include <cstdint>

#include "core/game.h"
#include "players/base/base_view.h"

namespace vorq {

class BasePlayer : public ComputerPlayer {
 public:
  BasePlayer();

  void PlayTurn(Game& game, int side) override;

  // Fills OwnerPull with the move costs of unit type moveType.
  void BuildOwnerPull(Game& game, int moveType);
  // Moves and fights with unit index of MySide; unitClass kInfantry, kArtillery, or kTank for
  // every type from tanks to anti-aircraft guns.
  void ActUnit(Game& game, int unitClass, int index);
  // The production at the end of the turn.
  void ProduceUnits(Game& game);
  // Draws CellScore on the thinking window when it is on.
  void ShowScores(Game& game);

  // The thinking window; without one (nullptr) nothing is shown.
  void SetView(BaseView* view);

  int MySide = 0;
  std::array<int, 7> FieldCount{};                  // own units of each type away from own cities
  std::array<float, 300> EnemyPull{};               // 100 - distance / 20 to the enemy's first unit
  std::array<std::array<int, 300>, 3> OwnerPull{};  // per owner BLUE, RED, neutral: 0 to 26

 private:
  void ComputeEnemyPull(const GameState& s);
  float BestPull(int cell) const;

  BaseView* m_view;
};

// The colours of the thinking window's map: for each cell 0xRRGGBB, from the scores' range
// (low scores black, then red, yellow, white).
std::array<uint32_t, 300> ScoreColours(const float* scores);

}  // namespace vorq
