// Playing in the window with mouse and keyboard: selecting, moving, ending the turn, the
// keyboard cursor and the cell cursor following the mouse.

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "gui/gui_fixture.h"

// How a keyboard's press reaches the shortcuts (the same entry QTest uses), here with the
// auto-repeat flag a held key sets.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString& text,
                                               bool autorep, ushort count);

namespace vorq::testing {
namespace {

// BLUE infantry (3 move points) on cell 45, RED tank far away on 250.
class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override { w.StartBoard(PlainBoard(), {{45, 0, 0}, {250, 1, 1}}); }
  int Blue() const { return UnitId(0, 1); }
  WindowGame w;
};

TEST_F(PlayTest, PressingAUnitHighlightsItsMoveArea) {
  w.Click(45);
  EXPECT_EQ(w.s.SelectedUnit, 1);
  EXPECT_TRUE(w.Board().TileHighlighted(45));
  int lit = 0;
  for (int c = 0; c < 300; ++c) {
    const bool inArea = w.s.MoveArea[c] != 0 && w.s.Occupant[c] == 0;
    EXPECT_EQ(w.Board().TileHighlighted(c), inArea || c == 45) << c;
    lit += w.Board().TileHighlighted(c) ? 1 : 0;
  }
  // Three steps over open plain reach every cell within three of the unit's own.
  int near = 0;
  for (int c = 0; c < 300; ++c) near += HexDistance(45, c) <= 3 ? 1 : 0;
  EXPECT_EQ(lit, near);
  EXPECT_FALSE(w.Board().TileHighlighted(250));
  EXPECT_FALSE(w.Panel().cmdTurnEnd->isEnabled());
  EXPECT_TRUE(w.Panel().imgNega0->isVisible());

  // A right press cancels: the area goes, ターン終了 comes back.
  QTest::mouseClick(w.window->Board(), Qt::RightButton, {}, w.Board().CellCentre(45));
  EXPECT_EQ(w.s.SelectedUnit, 0);
  for (int c = 0; c < 300; ++c) ASSERT_FALSE(w.Board().TileHighlighted(c)) << c;
  EXPECT_TRUE(w.Panel().cmdTurnEnd->isEnabled());
  EXPECT_FALSE(w.Panel().imgNega0->isVisible());
}

TEST_F(PlayTest, MovingAndConfirmingPutsTheUnitAndItsDoneMarkerOnTheNewCell) {
  w.Click(45);
  const int target = 45 + 40 + 1;  // two rows up, one column left: within three steps
  ASSERT_NE(w.s.MoveArea[target], 0);
  w.Click(target);
  EXPECT_EQ(w.Board().Unit(Blue()).Cell, target);
  EXPECT_EQ(w.s.PendingCell, target);
  EXPECT_EQ(w.s.Units[0][1].Cell, 45);  // not committed yet
  // A press on a cell outside the area beeps and changes nothing.
  w.Click(250 - 20);
  EXPECT_EQ(w.Board().Unit(Blue()).Cell, target);

  QTest::mouseClick(w.window->Board(), Qt::LeftButton, {}, w.Board().CellCentre(target));
  EXPECT_EQ(w.s.SelectedUnit, 0);
  EXPECT_EQ(w.s.Units[0][1].Cell, target);
  EXPECT_EQ(w.s.Occupant[target], Blue());
  EXPECT_EQ(w.s.Occupant[45], 0);
  EXPECT_EQ(w.s.DoneCount, 1);
  EXPECT_TRUE(w.Board().DoneShown(1));
  EXPECT_EQ(w.Board().DoneCell(1), target);
  EXPECT_TRUE(w.Panel().cmdTurnEnd->isEnabled());
  for (int c = 0; c < 300; ++c) ASSERT_FALSE(w.Board().TileHighlighted(c)) << c;
}

// Sends a key through the window system, as a keyboard would, with or without auto-repeat.
void PressKey(QWidget* window, int key, bool autoRepeat) {
  QWidget* target = window->focusWidget() ? window->focusWidget() : window;
  if (qt_sendShortcutOverrideEvent(target, 0, key, Qt::NoModifier, QString(), autoRepeat, 1)) {
    return;
  }
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
  QApplication::sendEvent(target, &press);
}

TEST_F(PlayTest, F5EndsTheTurnOncePerPressAndNotWhileAUnitIsSelected) {
  w.Click(45);
  PressKey(w.window.get(), Qt::Key_F5, false);
  EXPECT_EQ(w.s.CurrentSide, 0) << "ターン終了 is disabled while a unit is selected";
  QTest::mouseClick(w.window->Board(), Qt::RightButton, {}, w.Board().CellCentre(45));

  PressKey(w.window.get(), Qt::Key_F5, false);
  EXPECT_EQ(w.s.CurrentSide, 1);
  EXPECT_EQ(w.Panel().lblTurn->text(), QStringLiteral("RED"));
  EXPECT_EQ(w.Panel().lblTurn->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(w.window->Client()->palette().color(QPalette::Window), QColor(160, 0, 0));
  // RED holds one city: 100 of income.
  EXPECT_EQ(w.Panel().lblYosan->text(), QStringLiteral("1100"));
  // A held key repeats; the turn does not end again.
  PressKey(w.window.get(), Qt::Key_F5, true);
  EXPECT_EQ(w.s.CurrentSide, 1);

  PressKey(w.window.get(), Qt::Key_F5, false);
  EXPECT_EQ(w.s.CurrentSide, 0);
  EXPECT_EQ(w.Panel().lblTurnNum->text(), QStringLiteral("2"));
}

TEST_F(PlayTest, TurnEndButtonEndsTheTurn) {
  QTest::mouseClick(w.Panel().cmdTurnEnd, Qt::LeftButton);
  EXPECT_EQ(w.s.CurrentSide, 1);
}

TEST_F(PlayTest, KeyboardCursorWrapsMovesAndPresses) {
  struct Step {
    int Key;
    int Cell;
  };
  // From cell 0: right wraps to 299, up adds 20 and wraps, left adds 1, down takes 20.
  w.s.CursorCell = 0;
  const std::vector<Step> steps = {{Qt::Key_Right, 299}, {Qt::Key_Up, 19},    {Qt::Key_Left, 20},
                                   {Qt::Key_Down, 0},    {Qt::Key_Down, 280}, {Qt::Key_Up, 0}};
  for (const Step& st : steps) {
    QTest::keyClick(w.window->Board(), static_cast<Qt::Key>(st.Key));
    EXPECT_EQ(w.s.CursorCell, st.Cell);
    EXPECT_TRUE(w.Board().CursorShown());
    EXPECT_EQ(w.Board().CursorCell(), st.Cell);
  }
  // Walk to the unit on 45 (column 5, row 2) and press it with Space.
  for (int i = 0; i < 2; ++i) QTest::keyClick(w.window->Board(), Qt::Key_Up);
  for (int i = 0; i < 5; ++i) QTest::keyClick(w.window->Board(), Qt::Key_Left);
  ASSERT_EQ(w.s.CursorCell, 45);
  QTest::keyClick(w.window->Board(), Qt::Key_Space);
  EXPECT_EQ(w.s.SelectedUnit, 1);
  QTest::keyClick(w.window->Board(), Qt::Key_Left);
  QTest::keyClick(w.window->Board(), Qt::Key_Space);
  EXPECT_EQ(w.Board().Unit(Blue()).Cell, 46);
  // Enter on the moved unit's cell is a right press on it: the move is cancelled.
  QTest::keyClick(w.window->Board(), Qt::Key_Return);
  EXPECT_EQ(w.s.SelectedUnit, 0);
  EXPECT_EQ(w.Board().Unit(Blue()).Cell, 45);
}

TEST_F(PlayTest, CellCursorFollowsTheMouseOnAPersonsTurn) {
  QTest::mouseMove(w.window->Board(), w.Board().CellCentre(120));
  EXPECT_TRUE(w.Board().CursorShown());
  EXPECT_EQ(w.Board().CursorCell(), 120);
  EXPECT_EQ(w.s.HoverCell, 120);
  QTest::mouseMove(w.window->Board(), w.Board().CellCentre(45));
  EXPECT_EQ(w.Board().CursorCell(), 45);
  EXPECT_EQ(w.s.HoverCell, Blue() + 1000);
  QTest::mouseMove(w.window->Board(), QPoint(1, 1));  // the background between tiles
  EXPECT_FALSE(w.Board().CursorShown());
}

TEST(Play, KeysWhileNoGameRunsDoNotMoveTheCursor) {
  WindowGame w;
  w.Show();
  EXPECT_FALSE(w.s.WindowEnabled);
  w.s.CursorCell = 0;
  QTest::keyClick(w.window.get(), Qt::Key_Up);
  EXPECT_EQ(w.s.CursorCell, 0);
}

}  // namespace
}  // namespace vorq::testing
