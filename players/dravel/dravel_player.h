#pragma once

// General ドラベル ("ドラベル将軍"), the computer player the wizard and the campaign choose by
// default. Each turn he looks at the board through per-cell situation maps (situation_maps),
// weighs every city and factory before each unit (objective_assessment), scores the board
// for each unit by its type's rule and moves it (unit_orders), decides whether and whom it
// attacks (attack_choice) and spends his money at the end (production). The turn driver
// (turn_driver) holds it together. He acts only through the action interface, like a
// person's clicks.
//
// His state lives as long as his window is loaded: from his first turn in a game until the
// results report closes, a slot is loaded, a new game is set up or the program ends.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "players/dravel/dravel_view.h"

namespace vorq {

// Who can bring what to one city or factory, per side: the cheapest way of a unit that gets
// there within three turns (100 when none does), and how many units of each type get there
// within 0 (standing on it) to 3 turns; type 7 is the sum over the seven types.
struct KeyRecord {
  std::array<int32_t, 2> Nearest{100, 100};
  std::array<std::array<std::array<int32_t, 8>, 4>, 2> Reach{};  // [side][turns][type]
};

// The approach values of every cell toward every city and factory, per unit type: 89 on the
// place itself, less by the move cost of the way, 0 beyond 88 points. Entry (type, 300, 0)
// is the mark that the maps of that type have been computed.
class KeyApproachTable {
 public:
  void Resize(int keys) {
    m_keys = keys;
    m_values.assign(static_cast<size_t>(kUnitTypeCount) * (kCells + 1) * keys, 0);
  }
  int32_t& operator()(int type, int cell, int key) {
    return m_values[(static_cast<size_t>(type) * (kCells + 1) + cell) * m_keys + key];
  }
  int32_t operator()(int type, int cell, int key) const {
    return m_values[(static_cast<size_t>(type) * (kCells + 1) + cell) * m_keys + key];
  }
  bool Computed(int type) const { return m_keys > 0 && (*this)(type, kCells, 0) != 0; }
  void MarkComputed(int type) { (*this)(type, kCells, 0) = 1; }

 private:
  int m_keys = 0;
  std::vector<int32_t> m_values;
};

class DravelPlayer : public ComputerPlayer {
 public:
  DravelPlayer();
  ~DravelPlayer() override;

  // --- turn driver (turn_driver.cpp) ---
  void PlayTurn(Game& game, int side) override;
  // Unloads the window: every map and table is discarded and the next turn starts afresh.
  void Forget() override;
  // Loads the window if it is not loaded: seeds the generator, sizes the tables for the
  // cities and factories on the board and clears them.
  void Load(Game& game);
  bool Loaded() const { return m_loaded; }
  // The window the general shows; a headless one until the program gives him his own.
  DravelView& View() { return *m_view; }
  void SetView(std::unique_ptr<DravelView> view);
  // Seeds the generator when the window loads. The game program seeds from the clock; left
  // empty (the arena, the tests) the seeded sequence goes on untouched.
  std::function<void(Random&)> SeedAtLoad;
  // The number of own and enemy units of each type, and own units of each type with Mark 1.
  void CountTypes(const GameState& s);
  // Gives the four most recent units the feint mark when the feint force has shrunk.
  void AssignFeints(GameState& s);
  // Shows CellScore as a heat map, or hides the window while thinking is not shown.
  void DrawScoreView(Game& game);
  // Lists every city and factory of the board in KeyCells, once per window life.
  void ScanKeyCells(const GameState& s);

  // --- situation maps (situation_maps.cpp) ---
  void MarkDistances(Game& game, int centre, int n);
  void MarkAttackZone(const Game& game, const UnitRec& unit);
  void ApproachMap(Game& game, int target, int type, int limit, int penalty);
  void ReachMap(Game& game, const UnitRec& unit, int type, int points, int sideFlag);
  void MapThreatFlags(Game& game);
  void MapPressure(Game& game);
  void MapCaptureReach(Game& game, int t);
  void MapTargetPull(Game& game, int t);
  void MapKeyApproaches(Game& game, int t);
  // The cell the enemy's units are drawn toward: its first factory, else its first living
  // unit, else its first city.
  int MainTarget(const GameState& s) const;

  // --- objective assessment (objective_assessment.cpp) ---
  void CountKeyReach(Game& game);
  void AssessObjectives(Game& game, int t, int u);

  // --- unit orders (unit_orders.cpp, unit_orders_fire_support.cpp) ---
  void OrderUnit(Game& game, int t, int u);

  // --- attack choice (attack_choice.cpp) ---
  // After a move that left unit u waiting to attack: attacks or holds fire.
  void ChooseAttack(Game& game, int t, int u);
  // The six pick rules: an enemy index, or 0 for none.
  int PickStrongest(Game& game, int u);
  int PickSafeValue(Game& game, int u);
  int PickNetDamage(Game& game, int u);
  int PickNetValue(Game& game, int u);
  int PickHalfRisk(Game& game, int u);
  int PickValueNear(Game& game, int u);

  // --- production (production.cpp) ---
  void BuildUnits(Game& game);

  // --- the state of the loaded window ---
  int MySide = 0;
  int KeyCapacity = 0;  // N + 1: the cities and factories on the board when the window loaded
  std::vector<int32_t> KeyCells;
  int KeyCount = 0;
  std::array<int, kUnitTypeCount> TypeOrder{};
  std::array<std::array<int32_t, kUnitTypeCount>, 2> TypeCount{};
  std::array<int32_t, kUnitTypeCount> MarkedCount{};
  std::array<int32_t, kTerrainCodes> PressureByTerrain{};
  std::vector<std::pair<int, double>> UnitOrder;  // (unit index, pull value)
  int Destination = 0;

  std::array<int32_t, kCells> ZoneWork{};
  std::array<int32_t, kCells> ThreatFlags{};
  std::array<int32_t, kCells> Pressure{};
  std::array<int32_t, kCells> CaptureReach{};
  std::array<float, kCells> TargetPull{};
  KeyApproachTable KeyApproach;
  int ApproachLimit = 88;
  std::vector<KeyRecord> KeyStats;
  // Rows MySide (own places), 1 - MySide (the enemy's), 2 (neutral), 3 (home: own empty
  // cities); index 300 is unused.
  std::array<std::array<float, kCells + 1>, 4> Attraction{};

 private:
  void PlayTurnSteps(Game& game, int side);
  void PlayTypeGroup(Game& game, int t, bool& stopped);
  // Closes the window: at once between turns, at the end of the turn within one.
  void CloseWindow();
  void Unload();
  bool Stopped(const Game& game) const;
  bool ThinkingShown(const GameState& s) const;

  // The scoring rules of the unit types; each fills CellScore (and may fix Destination).
  void ScoreInfantry(Game& game, UnitRec& unit);
  void ScoreTank(Game& game, UnitRec& unit);
  void ScoreArmouredCar(Game& game, UnitRec& unit);
  void ScoreAssaultTroops(Game& game, UnitRec& unit);
  void ScoreHelicopter(Game& game, UnitRec& unit);
  void ScoreAntiAircraft(Game& game, UnitRec& unit);
  // Returns true when the artillery stays where it stands.
  bool ScoreArtillery(Game& game, int u, UnitRec& unit);
  // Whether an enemy could strike the cell the unit moved to from where it stands.
  bool CanFireBack(const Game& game, const UnitRec& foe);
  // Bonus of the cells next to enemy mobile artillery of strength above 3 (ring) and of the
  // artillery's own cells (centre).
  std::array<float, kCells> ArtilleryBonus(Game& game, float ring, float centre);

  std::unique_ptr<DravelView> m_view;
  bool m_loaded = false;
  bool m_inTurn = false;
  bool m_closePending = false;
};

}  // namespace vorq
