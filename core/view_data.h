#pragma once

// Plain data that the rules hand to the screens. No Qt, no behaviour.

#include <array>
#include <string>
#include <vector>

namespace vorq {

// What the battle screen shows before the fight starts.
struct BattleSetUpData {
  std::array<int, 2> Type{};          // unit type of the BLUE and the RED unit
  std::array<int, 2> TerrainCode{};   // terrain under each unit
  std::array<int, 2> Strength{};      // figures shown, one per strength point
  std::array<std::string, 2> Name{};  // type names
  bool Gap = false;                   // fire from a distance
};

// One row of the production dialog.
struct ProductionRow {
  std::string Name;
  int Price = 0;
  bool Enabled = false;  // funds reach the price
};

struct ProductionData {
  int Side = 0;
  int Funds = 0;
  int Cell = 0;
  std::array<ProductionRow, 7> Rows{};
  bool FocusFirstRow = false;     // funds of at least 100
  bool UnitLimitReached = false;  // 99 units: nothing can be built
};

// The results report, ready to draw.
struct ResultsData {
  int Winner = 0;
  std::string Headline;      // "BLUE" or "RED" (drawn in the side's colour) ...
  std::string HeadlineTail;  // ... followed by "の勝利です。"
  std::string LoserLine;     // "<loser>の都市が無くなりました。"
  std::string PlaceLine;     // "戦場：\"<map>\"において"
  // [row = unit type][column]: column 0 under "撃滅数" (the loser's losses), 1 under "被害数".
  struct Cell {
    int Side = 0;
    int Type = 0;
    std::string Name;
    std::string Count;  // e.g. "12人"
  };
  std::array<std::array<Cell, 2>, 7> Table{};
  // Casualty blocks: [0] the loser's (left), [1] the winner's (right).
  struct Casualties {
    int Prisoners = 0;
    int Wounded = 0;
    int Killed = 0;
  };
  std::array<Casualties, 2> Blocks{};
};

}  // namespace vorq
