#pragma once

// The Miskel player ("ミスケル艦長代行"), an acting commander. Garrisons stay in threatened
// cities, idle infantry is paired greedily with the nearest neutral places, mobile artillery
// keeps its distance from enemy tanks and enemy places, the other units are drawn towards
// enemy units and enemy factories, every attack is chosen by a table of victim scores, and it
// builds only infantry and mobile artillery. Its politics can paralyse its command; a
// paralysed Miskel plays at random. It acts only through the action interface.

#include <array>

#include "core/game.h"
#include "players/miskel/miskel_view.h"
#include "players/miskel/politics.h"

namespace vorq {

class MiskelPlayer : public ComputerPlayer {
 public:
  MiskelPlayer();
  MiskelPlayer(const MiskelPlayer&) = delete;
  MiskelPlayer& operator=(const MiskelPlayer&) = delete;

  void PlayTurn(Game& game, int side) override;
  // Nothing to drop: the maps are rebuilt every turn, and TurnsPlayed and Paralysed outlive
  // every new game of the run.
  void Forget() override {}
  // A loaded game is another war: the command starts afresh, with the ceremony before the
  // next turn.
  void SlotLoaded() override;

  // The turn of a commander in control, and the turn of a paralysed one.
  void NormalTurn(Game& game);
  void ParalysedTurn(Game& game);
  // TypeUnits and TypeStrength of both sides.
  void CountUnits(const GameState& s);

  // The maps of the turn.
  void BuildSideReach(Game& game);
  void BuildEnemyNear(Game& game);
  void BuildPlacePull(Game& game);
  void BuildArtilleryPlace(Game& game);
  void BuildArtilleryAim(Game& game);
  void BuildUnitPull(Game& game);
  void BuildGoalPull(Game& game);

  // The orders of the turn.
  void GuardCities(Game& game);
  void AssignInfantry(Game& game);
  void MoveAndFight(Game& game, int type, int index);
  // kind 6 for mobile artillery attacking, 0 for every other attacker.
  void ChooseVictim(Game& game, int kind, int index);
  void OrderUnits(Game& game);

  // Called by the politics: 1 paralyses the command from the next turn on, 0 restores it.
  void SetParalysed(int value);
  // Draws CellScore into panel 0 ("歩兵") or 1 ("移動砲発射用意") while the thinking window
  // is on; hides the window otherwise.
  void ShowPanel(Game& game, int panel);

  // The window and the scenes; nullptr goes back to the headless ones.
  void SetView(MiskelView* view);
  void SetPoliticsView(PoliticsView* view) { m_politics.SetView(view); }
  MiskelPolitics& Politics() { return m_politics; }

  // Kept from game to game for the whole run of the program; only a loaded slot resets them.
  int TurnsPlayed = 0;
  int Paralysed = 0;

  // Rebuilt during every turn.
  int MySide = 0;
  static constexpr int kTypeSlots = 11;
  std::array<std::array<int, kTypeSlots>, 2> TypeUnits{};
  std::array<std::array<int, kTypeSlots>, 2> TypeStrength{};
  std::array<std::array<int, kCells>, 2> SideReach{};
  std::array<float, kCells> EnemyNear{};
  std::array<float, kCells> PlacePull{};
  std::array<float, kCells> ArtilleryPlace{};
  std::array<int, kCells> ArtilleryAim{};
  std::array<int, kCells> UnitPull{};
  std::array<float, kCells> GoalPull{};

 private:
  void HideWindow() { m_view->HideWindow(); }

  HeadlessMiskelView m_headlessView;
  MiskelView* m_view = &m_headlessView;
  MiskelPolitics m_politics;
};

// The score of an enemy unit as a victim. kind 6: mobile artillery attacks; 0: any other
// attacker. The attacker of strength ownStrength stands on attackerCell.
float VictimScore(const GameState& s, int kind, int ownStrength, int attackerCell,
                  const UnitRec& victim);

// The picture of a panel: the scores from black through red and yellow to white, the sea in
// dark blue, a ring on every place and a dot on every unit.
MiskelPanelPicture PanelPicture(const GameState& s, const float* scores);

}  // namespace vorq
