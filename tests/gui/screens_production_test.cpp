// The production dialog: rows and their enabled states, the focus, the 99-unit reason, and
// the calls back into the rules (生産, 性能, clicks on a row, 作らない, Esc).

#include <QApplication>
#include <QTest>

#include "gui/screens_fixture.h"
#include "rules/capture.h"
#include "rules/gui/production_dialog.h"
#include "rules/gui/unit_data_panel.h"

namespace vorq {
namespace {

using testing::ScreenGame;

// A BLUE person at its own empty factory on cell 40.
struct Factory : ScreenGame {
  // Each side is a person and side 0 moves. The side's funds and unit count are set before the
  // dialog opens, so later changes need another OpenProduction to show up.
  explicit Factory(int funds, int units = 0) {
    s.PlayerChoice = {Person, Person};
    s.CurrentSide = 0;
    s.Terrain[40] = 9;
    s.Funds = {funds, 1000};
    s.UnitCount = {units, 0};
    // Units are numbered from 1 and placed on cells 101 and up, so cell 40 stays empty. For
    // example, units = 3 fills cells 101, 102 and 103.
    for (int i = 1; i <= units; ++i) s.Units[0][i] = {.Cell = 100 + i, .Type = 0, .Strength = 10};
    OpenProduction(game, 40);
  }
  // The dialog is fetched from screens on each call, so it also finds the window after
  // OpenProduction has shown it again.
  QWidget* Dialog() { return screens.Production(); }
  QPushButton* Button(const QString& name) { return Find<QPushButton>(Dialog(), name); }
};

TEST(ProductionDialog, RowsFollowTheFunds) {
  Factory f(350);
  QWidget* d = f.Dialog();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isVisible());
  EXPECT_FALSE(d->isModal());
  EXPECT_EQ(d->windowTitle(), QStringLiteral("ユニット生産"));
  EXPECT_EQ(ScreenGame::TextOf(d, "lblYosan"), QStringLiteral("350"));
  for (int i = 0; i < 7; ++i) {
    const UnitTypeRec& t = f.s.UnitTypes[i];
    // The comparison is <=, so a price equal to the funds still counts as affordable. With 350
    // funds, a price of 350 enables its row.
    const bool affordable = t.Price <= 350;
    EXPECT_EQ(ScreenGame::TextOf(d, QStringLiteral("Label3%1").arg(i)),
              QString::fromStdString(t.Name));
    EXPECT_EQ(ScreenGame::TextOf(d, QStringLiteral("Label1%1").arg(i)), QString::number(t.Price));
    EXPECT_EQ(ScreenGame::TextOf(d, QStringLiteral("lblDrachma%1").arg(i)),
              QStringLiteral("ドラクマ"));
    EXPECT_EQ(ScreenGame::Find(d, QStringLiteral("Label3%1").arg(i))->isEnabled(), affordable) << i;
    EXPECT_EQ(ScreenGame::Find(d, QStringLiteral("Label1%1").arg(i))->isEnabled(), affordable) << i;
    EXPECT_EQ(f.Button(QStringLiteral("Command1%1").arg(i))->isEnabled(), affordable) << i;
    EXPECT_EQ(f.Button(QStringLiteral("Command1%1").arg(i))->text(), QStringLiteral("生産"));
    // 性能 stays enabled on every row whatever the funds, unlike 生産.
    EXPECT_TRUE(f.Button(QStringLiteral("cmdSeinou%1").arg(i))->isEnabled());
    EXPECT_EQ(f.Button(QStringLiteral("cmdSeinou%1").arg(i))->text(), QStringLiteral("性能"));
    EXPECT_FALSE(ScreenGame::Find(d, QStringLiteral("imgSumple%1").arg(i))->pixmap().isNull());
  }
  EXPECT_FALSE(ScreenGame::Find(d, "lblSeigen")->isVisible());
  // When row 0 can be built, its 生産 button holds the focus.
  EXPECT_EQ(d->focusWidget(), f.Button("Command10"));
}

TEST(ProductionDialog, FundsExactlyThePriceEnableTheRow) {
  Factory f(0);
  const int price = f.s.UnitTypes[2].Price;
  // The funds change after the dialog has opened, so the reopen below is what refreshes the rows'
  // enabled states.
  f.s.Funds[0] = price;
  OpenProduction(f.game, 40);
  EXPECT_TRUE(f.Button("Command12")->isEnabled());
  QTest::mouseClick(f.Button("Command12"), Qt::LeftButton);
  // Buying at exactly the funds leaves 0, not a negative balance.
  EXPECT_EQ(f.s.Funds[0], 0);
  EXPECT_EQ(f.s.UnitCount[0], 1);
}

TEST(ProductionDialog, BelowOneHundredNoBuildButtonTakesTheFocus) {
  // At 90, every 生産 button is expected disabled, so the focus falls to 作らない instead.
  Factory f(90);
  for (int i = 0; i < 7; ++i)
    EXPECT_FALSE(f.Button(QStringLiteral("Command1%1").arg(i))->isEnabled());
  EXPECT_NE(f.Dialog()->focusWidget(), f.Button("Command10"));
  EXPECT_EQ(f.Dialog()->focusWidget(), f.Button("cmdCancel"));
}

TEST(ProductionDialog, NinetyNineUnitsShowWhyNothingCanBeBuilt) {
  // Funds of 5000 take funds out as the cause, so only the unit count can disable the rows.
  Factory f(5000, kMaxUnits);
  QLabel* reason = ScreenGame::Find(f.Dialog(), "lblSeigen");
  EXPECT_TRUE(reason->isVisible());
  EXPECT_EQ(reason->text(), QStringLiteral("ユニットが99部隊に達しているため、生産できません。"));
  for (int i = 0; i < 7; ++i)
    EXPECT_FALSE(f.Button(QStringLiteral("Command1%1").arg(i))->isEnabled());
  // A side below the limit again sees the reason go.
  f.s.UnitCount[0] = kMaxUnits - 1;
  // The same label object is checked after reopening, so the dialog is expected to reuse its
  // widgets rather than build new ones.
  OpenProduction(f.game, 40);
  EXPECT_FALSE(reason->isVisible());
  EXPECT_TRUE(f.Button("Command10")->isEnabled());
}

TEST(ProductionDialog, BuildCallsTheRulesAndHidesTheDialog) {
  Factory f(1000);
  // Row 1 is clicked, so the unit must be of type 1. It gets the next free index, 1, stands on the
  // factory cell and is entered in Occupant.
  QTest::mouseClick(f.Button("Command11"), Qt::LeftButton);
  EXPECT_EQ(f.s.UnitCount[0], 1);
  EXPECT_EQ(f.s.Units[0][1].Type, 1);
  EXPECT_EQ(f.s.Units[0][1].Cell, 40);
  EXPECT_EQ(f.s.Funds[0], 1000 - f.s.UnitTypes[1].Price);
  EXPECT_EQ(f.s.Occupant[40], UnitId(0, 1));
  EXPECT_FALSE(f.Dialog()->isVisible());
}

TEST(ProductionDialog, CancelAndEscapeHideWithoutBuilding) {
  Factory f(1000);
  QTest::mouseClick(f.Button("cmdCancel"), Qt::LeftButton);
  EXPECT_FALSE(f.Dialog()->isVisible());
  EXPECT_EQ(f.Button("cmdCancel")->text(), QStringLiteral("作らない"));
  OpenProduction(f.game, 40);
  EXPECT_TRUE(f.Dialog()->isVisible());
  // The Escape key goes to the dialog itself and hides it just as the 作らない button does. Neither
  // changes the funds or the unit count.
  QTest::keyClick(f.Dialog(), Qt::Key_Escape);
  EXPECT_FALSE(f.Dialog()->isVisible());
  EXPECT_EQ(f.s.UnitCount[0], 0);
  EXPECT_EQ(f.s.Funds[0], 1000);
}

TEST(ProductionDialog, PerformanceAndRowClicksOpenTheUnitDataPanel) {
  Factory f(300);
  f.s.CurrentSide = 0;
  // 性能 of row 4, and clicks on the picture, the name and the price of affordable rows.
  const struct {
    QString control;
    int type;
  } cases[] = {{"cmdSeinou4", 4}, {"imgSumple6", 6}, {"Label30", 0}, {"Label12", 2}};
  for (const auto& c : cases) {
    // The view's log is cleared and recording switched on again before each click, so every case
    // starts from the same state.
    f.view.Log.clear();
    f.view.Recording = true;
    QWidget* w = ScreenGame::Find<QWidget>(f.Dialog(), c.control);
    QTest::mouseClick(w, Qt::LeftButton);
    UnitDataPanel* panel = f.screens.UnitData();
    ASSERT_NE(panel, nullptr) << c.control.toStdString();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->windowTitle(), QString::fromStdString(f.s.UnitTypes[c.type].Name));
    // Ten figures and no experience.
    for (int k = 0; k < 10; ++k)
      EXPECT_FALSE(
          ScreenGame::Find(panel, QStringLiteral("imgMonita%1").arg(k))->pixmap().isNull());
    EXPECT_EQ(ScreenGame::TextOf(panel, "LblExp0"), QStringLiteral("0"));
    // The panel is hidden after each case, so the next isVisible check sees only that case's own
    // click.
    panel->hide();
  }
  // The name of a row the budget cannot pay is disabled and does not answer.
  QTest::mouseClick(ScreenGame::Find(f.Dialog(), "Label34"), Qt::LeftButton);
  EXPECT_FALSE(f.screens.UnitData()->isVisible());
  // The budget's caption does nothing.
  QTest::mouseClick(ScreenGame::Find(f.Dialog(), "lblYosanCaption"), Qt::LeftButton);
  EXPECT_FALSE(f.screens.UnitData()->isVisible());
}

}  // namespace
}  // namespace vorq
