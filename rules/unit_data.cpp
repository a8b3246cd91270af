/*
 * Builds the unit data panel's content from the unit type table alone. Numbers become strings,
 * impassable terrain becomes "X", and the attack rows are read both across the table and down it.
 */
#include "rules/unit_data.h"

#include <algorithm>

namespace vorq {

std::optional<UnitDataContent> BuildUnitData(const std::array<UnitTypeRec, kUnitTypeCount>& types,
                                             int type, int strength, int side, int experience,
                                             int currentSide) {
  if (type < 0 || type >= kUnitTypeCount) return std::nullopt;
  const UnitTypeRec& t = types[type];
  UnitDataContent c;
  c.Type = type;
  // Any side other than 1 is shown as side 0.
  c.Side = side == 1 ? 1 : 0;
  c.Figures = std::clamp(strength, 0, 10);
  c.Name = t.Name;
  c.Experience = std::to_string(experience);
  c.MovePower = std::to_string(t.MovePower);
  for (size_t i = 0; i < kUnitDataTerrains.size(); ++i) {
    const int code = kUnitDataTerrains[i];
    if (t.MoveCost[code] == kImpassable) {
      c.MoveCost[i] = "X";
      c.Cover[i] = "X";
    } else {
      c.MoveCost[i] = std::to_string(t.MoveCost[code]);
      c.Cover[i] = std::to_string(t.TerrainEffect[code]);
    }
  }
  c.OpponentSide = currentSide == 1 ? 0 : 1;
  for (int o = 0; o < kUnitTypeCount; ++o) {
    c.AttackOn[o] = std::to_string(t.Attack[o]);
    // AttackedBy reads the table's column: each type o's attack on this type. The two rows
    // therefore differ wherever the table is not symmetric.
    c.AttackedBy[o] = std::to_string(types[o].Attack[type]);
  }
  c.MinRange = std::to_string(t.MinRange);
  c.MaxRange = std::to_string(t.MaxRange);
  c.RangeSpan = t.MinRange != t.MaxRange;
  return c;
}

}  // namespace vorq
