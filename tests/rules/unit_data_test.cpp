#include "rules/unit_data.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace vorq {
namespace {

using testing::TestGame;

// The panel's texts come from the unit table: a type that cannot go somewhere shows "X" for
// both cost and cover there, the columns of types read the attacks both ways, the figures
// are the strength within 0 to 10 and the type heads show the side not to move.
TEST(UnitData, TheTableReadsAsThePanelShowsIt) {
  TestGame t;
  auto types = t.s.UnitTypes;
  UnitTypeRec& car = types[kArmouredCar];
  car.MoveCost[Mountain] = kImpassable;
  car.MoveCost[Plain] = 2;
  car.TerrainEffect[Plain] = 15;
  car.Attack[kTank] = 33;
  types[kTank].Attack[kArmouredCar] = 71;
  car.MinRange = 1;
  car.MaxRange = 1;
  struct Case {
    int strength, side, currentSide;
    int figures, shownSide, opponentSide;
  };
  const Case cases[] = {
      {10, 0, 0, 10, 0, 1}, {4, 1, 1, 4, 1, 0}, {-3, 7, 1, 0, 0, 0}, {25, 1, 0, 10, 1, 1}};
  for (const Case& c : cases) {
    const auto d = BuildUnitData(types, kArmouredCar, c.strength, c.side, 5, c.currentSide);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->Figures, c.figures) << c.strength;
    EXPECT_EQ(d->Side, c.shownSide) << c.side;
    EXPECT_EQ(d->OpponentSide, c.opponentSide) << c.currentSide;
    EXPECT_EQ(d->Name, car.Name);
    EXPECT_EQ(d->Experience, "5");
    EXPECT_EQ(d->MovePower, std::to_string(car.MovePower));
    for (size_t i = 0; i < kUnitDataTerrains.size(); ++i) {
      const int code = kUnitDataTerrains[i];
      if (code == Mountain) {
        EXPECT_EQ(d->MoveCost[i], "X");
        EXPECT_EQ(d->Cover[i], "X");
      }
      if (code == Plain) {
        EXPECT_EQ(d->MoveCost[i], "2");
        EXPECT_EQ(d->Cover[i], "15");
      }
    }
    EXPECT_EQ(d->AttackOn[kTank], "33");
    EXPECT_EQ(d->AttackedBy[kTank], "71");
    EXPECT_FALSE(d->RangeSpan);
  }
  types[kArmouredCar].MinRange = 2;
  types[kArmouredCar].MaxRange = 4;
  const auto far = BuildUnitData(types, kArmouredCar, 10, 0, 0, 0);
  ASSERT_TRUE(far.has_value());
  EXPECT_TRUE(far->RangeSpan);
  EXPECT_EQ(far->MinRange, "2");
  EXPECT_EQ(far->MaxRange, "4");
  EXPECT_FALSE(BuildUnitData(types, kUnitTypeCount, 10, 0, 0, 0).has_value());
  EXPECT_FALSE(BuildUnitData(types, -1, 10, 0, 0, 0).has_value());
}

}  // namespace
}  // namespace vorq
