// Closing the board window ends the program from every screen the game waits for: such a
// screen holds back the other windows' presses and keys as a modal window would, but is not
// modal, since a modal window swallows the board window's close box. Each test ends the
// program, so each runs on its own.

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <memory>

#include "gui/gui_fixture.h"
#include "gui/screen_set.h"
#include "rules/gui/battle_screen.h"

namespace vorq::testing {
namespace {

// The board window with the real screens; BLUE infantry on cell 45 beside a neutral city on
// 65 and a RED infantry on 44, both sides played by persons.
struct ClosingGame {
  WindowGame w;
  ScreenSet screens{w.game, *w.pictures, w.window.get()};
  ClosingGame() {
    w.game.SetScreens(&screens);
    auto rows = PlainBoard();
    rows[14 - 3][19 - 5] = '5';  // cell 65
    w.StartBoard(rows, {{45, 0, 0}, {44, 1, 0}});
  }
  ~ClosingGame() { w.game.SetScreens(nullptr); }

  // While the screen found by find is up: nothing is modal, a press on the board and F5 are
  // held back, and then the board window's close box is used. Returns a flag set once all
  // this was seen.
  std::shared_ptr<bool> CloseWhileUp(std::function<QWidget*()> find) {
    auto seen = std::make_shared<bool>(false);
    auto* poll = new QTimer(w.window.get());
    QObject::connect(poll, &QTimer::timeout, poll, [this, find, seen, poll] {
      QWidget* screen = find();
      if (screen == nullptr || !screen->isVisible()) return;
      poll->stop();
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a modal screen";
      const int selected = w.s.SelectedUnit, side = w.s.CurrentSide;
      w.Click(250);
      QTest::keyClick(w.window.get(), Qt::Key_F5);
      EXPECT_EQ(w.s.SelectedUnit, selected);
      EXPECT_EQ(w.s.CurrentSide, side);
      w.window->close();  // the close box
      *seen = true;
    });
    poll->start(20);
    return seen;
  }

  // The program has ended: the board window and every screen are gone.
  void ExpectClosed(const std::shared_ptr<bool>& seen) {
    for (int i = 0; i < 100 && w.window->isVisible(); ++i) QTest::qWait(20);
    EXPECT_TRUE(*seen);
    EXPECT_FALSE(w.window->isVisible());
    for (QWidget* top : QApplication::topLevelWidgets()) {
      EXPECT_FALSE(top->isVisible()) << top->objectName().toStdString();
    }
  }
};

// A window of the program by its control name.
QWidget* TopLevel(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == QLatin1String(name)) return top;
  return nullptr;
}

TEST(Closing, FromTheCaptureScreen) {
  ClosingGame g;
  const auto seen = g.CloseWhileUp([] { return TopLevel("frmSenryou"); });
  g.w.Click(45);
  g.w.Click(65);
  g.w.Click(65);  // confirmed on the city: the capture screen runs until the program closes
  g.ExpectClosed(seen);
  EXPECT_EQ(g.w.s.StopRequested, kTrue);
}

TEST(Closing, FromThePersonsBattleScreen) {
  ClosingGame g;
  const auto seen = g.CloseWhileUp([&g] { return static_cast<QWidget*>(g.screens.Battle()); });
  g.w.Click(45);
  g.w.Click(45);  // stays: the enemy beside it is a target
  ASSERT_EQ(g.w.s.SelectedUnit, 1001);
  g.w.Click(44);  // the battle screen waits for the person
  g.ExpectClosed(seen);
}

TEST(Closing, FromAMessage) {
  ClosingGame g;
  g.w.view.AnswerForTests = nullptr;  // a real message box
  const auto seen = g.CloseWhileUp([] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<QMessageBox*>(top) != nullptr) return top;
    return static_cast<QWidget*>(nullptr);
  });
  g.w.view.ShowMessage("セーブしました");
  g.ExpectClosed(seen);
}

TEST(Closing, FromTheVersionBox) {
  ClosingGame g;
  const auto seen = g.CloseWhileUp([] { return TopLevel("frmVersion"); });
  g.screens.ShowVersionBox();
  g.ExpectClosed(seen);
}

}  // namespace
}  // namespace vorq::testing
