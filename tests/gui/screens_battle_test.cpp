// The battle screen: what it shows stage by stage, the gap, the falling figures, 了承 and
// closing with a key, and a whole battle of the rules shown on it.

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "gui/screens_fixture.h"
#include "rules/combat.h"
#include "rules/gui/battle_screen.h"

namespace vorq {
namespace {

using testing::ScreenGame;

BattleSetUpData TwoUnits(bool gap) {
  BattleSetUpData d;
  d.Type = {1, 6};
  d.TerrainCode = {0, 1};
  d.Strength = {7, 10};
  d.Name = {"戦車", "移動砲"};
  d.Gap = gap;
  return d;
}

int CountState(const BattleScreen& b, int side, int state) {
  int n = 0;
  for (int i = 0; i < 10; ++i) n += b.FigureState(side, i) == state ? 1 : 0;
  return n;
}

TEST(BattleScreen, StagedSequenceShowsEveryLabelAndAKeyClosesIt) {
  ScreenGame g;
  ScreenSet& s = g.screens;
  s.BattleOpen(TwoUnits(false));
  BattleScreen* b = s.Battle();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->isVisible());
  EXPECT_EQ(b->windowTitle(), QStringLiteral("戦闘画面"));
  EXPECT_EQ(ScreenGame::TextOf(b, "lblDataOut1"), QStringLiteral("戦車"));
  EXPECT_EQ(ScreenGame::TextOf(b, "lblDataOut11"), QStringLiteral("移動砲"));
  EXPECT_FALSE(ScreenGame::Find(b, "lblSpace")->isVisible());
  auto* ok = ScreenGame::Find<QPushButton>(b, "Command1");
  EXPECT_FALSE(ok->isEnabled());
  EXPECT_EQ(CountState(*b, 0, 1), 7);
  EXPECT_EQ(CountState(*b, 1, 1), 10);

  // The stages as the rules send them: RED cannot strike back.
  s.BattleStage("基本能力", "55", "---");
  s.BattleValue(1, "反撃不能");
  s.BattleValue(0, "55");
  EXPECT_EQ(ScreenGame::TextOf(b, "lblNouryoku"), QStringLiteral("基本能力"));
  s.BattleStage("員数", "7/ 10", "---");
  s.BattleValue(0, "38");
  s.BattleStage("経験値", "3", "---");
  s.BattleValue(0, "39");
  s.BattleStage("地形効果", "-20%", "---");
  s.BattleValue(0, "31");
  EXPECT_EQ(ScreenGame::TextOf(b, "lblNouryoku"), QStringLiteral("地形効果"));
  EXPECT_EQ(ScreenGame::TextOf(b, "lblTmp0"), QStringLiteral("-20%"));
  EXPECT_EQ(ScreenGame::TextOf(b, "lblTmp1"), QStringLiteral("---"));
  EXPECT_EQ(ScreenGame::TextOf(b, "lblValue0"), QStringLiteral("31"));
  EXPECT_EQ(ScreenGame::TextOf(b, "lblValue1"), QStringLiteral("反撃不能"));
  EXPECT_EQ(ScreenGame::TextOf(b, "lblKougekiryoku"), QStringLiteral("攻撃力"));

  QLabel* banner = ScreenGame::Find(b, "Label3");
  EXPECT_FALSE(banner->isVisible());
  s.BattleBanner(true);
  EXPECT_TRUE(banner->isVisible());
  EXPECT_EQ(banner->text(), QStringLiteral("戦闘開始"));
  s.BattleBanner(false);
  EXPECT_FALSE(banner->isVisible());

  // Two RED figures fall, frame by frame; after the last frame they are gone.
  for (int frame = 0; frame < 4; ++frame) {
    s.BattleFigureFrame(1, 9, frame);
    EXPECT_EQ(b->FigureState(1, 9), 2 + frame);
  }
  for (int frame = 0; frame < 4; ++frame) s.BattleFigureFrame(1, 3, frame);
  EXPECT_EQ(CountState(*b, 1, 1), 8);
  EXPECT_EQ(CountState(*b, 1, 5), 2);
  EXPECT_EQ(CountState(*b, 0, 1), 7);

  s.BattleFinished(true);
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_TRUE(b->isVisible());

  // Waiting for the person: any key closes the screen and ends the wait.
  QTimer::singleShot(0, b, [b] { QTest::keyClick(b, Qt::Key_A); });
  s.BattleWaitClosed();
  EXPECT_FALSE(b->isVisible());
}

TEST(BattleScreen, GapOnlyForFireFromADistanceAndReusedBetweenBattles) {
  ScreenGame g;
  for (const bool gap : {true, false, true}) {
    g.screens.BattleOpen(TwoUnits(gap));
    BattleScreen* b = g.screens.Battle();
    EXPECT_EQ(ScreenGame::Find(b, "lblSpace")->isVisible(), gap);
    EXPECT_EQ(ScreenGame::Find<QFrame>(b, "linSpace0")->isVisible(), gap);
    EXPECT_EQ(ScreenGame::Find<QFrame>(b, "linSpace1")->isVisible(), gap);
    // A new battle starts with empty stage labels.
    EXPECT_TRUE(ScreenGame::TextOf(b, "lblValue0").isEmpty());
    g.screens.BattleStage("基本能力", "1", "2");
    g.screens.BattleValue(0, "1");
    g.screens.BattleClose();
    EXPECT_FALSE(b->isVisible());
  }
}

TEST(BattleScreen, OkButtonAndCloseBox) {
  ScreenGame g;
  g.screens.BattleOpen(TwoUnits(false));
  BattleScreen* b = g.screens.Battle();
  // No close box: closing from outside does nothing.
  b->close();
  EXPECT_TRUE(b->isVisible());
  g.screens.BattleFinished(true);
  QTest::mouseClick(ScreenGame::Find<QPushButton>(b, "Command1"), Qt::LeftButton);
  EXPECT_FALSE(b->isVisible());
  // Nothing to wait for once it is closed.
  g.screens.BattleWaitClosed();
}

// A real battle of the rules between a BLUE tank and a RED infantry unit, adjacent.
struct Battle : ScreenGame {
  Battle(int playerChoiceOfBlue) {
    s.PlayerChoice = {playerChoiceOfBlue, 0};
    s.CurrentSide = 0;
    s.UnitCount = {1, 1};
    s.Units[0][1] = {.Cell = 45, .Type = 1, .Acted = 0, .Strength = 10};
    s.Units[1][1] = {.Cell = 65, .Type = 0, .Acted = 1, .Strength = 6};
    s.Terrain[45] = 0;
    s.Terrain[65] = 1;
    s.Occupant[45] = UnitId(0, 1);
    s.Occupant[65] = UnitId(1, 1);
    rng.Seed(7);
  }
};

TEST(BattleScreen, ShowsABattleOfTheRulesAndItsFallingFigures) {
  Battle g(Person);
  SetUpBattle(g.game, 1, 1);
  const BattleOutcome out = RunBattle(g.game);
  BattleScreen* b = g.screens.Battle();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->isVisible());  // a person closes it
  EXPECT_TRUE(ScreenGame::Find<QPushButton>(b, "Command1")->isEnabled());
  EXPECT_EQ(ScreenGame::TextOf(b, "lblNouryoku"), QStringLiteral("地形効果"));
  EXPECT_EQ(ScreenGame::TextOf(b, "lblTmp0"),
            QStringLiteral("-%1%").arg(g.s.UnitTypes[0].TerrainEffect[1]));
  EXPECT_EQ(ScreenGame::TextOf(b, "lblDataOut11"), QString::fromStdString(g.s.UnitTypes[0].Name));
  for (int side = 0; side < 2; ++side) {
    const int lost = std::min(out.StrengthBefore[side], out.Damage[1 - side]);
    EXPECT_EQ(CountState(*b, side, 5), lost) << side;
    EXPECT_EQ(CountState(*b, side, 1), out.StrengthBefore[side] - lost) << side;
  }
  QTest::keyClick(b, Qt::Key_Space);
  EXPECT_FALSE(b->isVisible());
}

TEST(BattleScreen, AComputersBattleScreenClosesByItself) {
  Battle g(BaseComputer);
  SetUpBattle(g.game, 1, 1);
  RunBattle(g.game);
  ASSERT_NE(g.screens.Battle(), nullptr);
  EXPECT_FALSE(g.screens.Battle()->isVisible());
  EXPECT_EQ(g.screens.Battle()->windowModality(), Qt::NonModal);
}

}  // namespace
}  // namespace vorq
