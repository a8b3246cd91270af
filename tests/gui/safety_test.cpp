// Fewer ways to lose a turn or a game by accident: the pop-up menu opens with 何でもないです
// under the pointer, タイトルに戻る asks first, a save says so over the board and fades by
// itself, and a new player's empty board shows where to start.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include "actions/action_interface.h"
#include "actions/save_slots.h"
#include "core/board_notes.h"
#include "gui/gui_fixture.h"
#include "support/test_support.h"

namespace vorq::testing {
namespace {

void Settle() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

QSettings Store() {
  return QSettings(QStringLiteral("DravelSoft"), QStringLiteral("Vorq"));
}

TEST(Safety, ThePopUpMenuOpensWithNothingUnderThePointer) {
  WindowGame w;
  w.StartBoard(PlainBoard(), {{45, 0, 0}});
  const QPoint pointer(400, 300);
  QCursor::setPos(pointer);
  QMenu* menu = w.window->Menus().mnuPopUp;
  QRect under, turnEnd;
  bool checked = false;
  QTimer::singleShot(0, menu, [&] {
    checked = menu->isVisible();
    const QPoint at = menu->mapFromGlobal(pointer);
    under = menu->actionGeometry(w.window->Menus().mnuSNandemonai);
    turnEnd = menu->actionGeometry(w.window->Menus().mnuTTurnEnd);
    EXPECT_TRUE(under.contains(at)) << at.x() << "," << at.y();
    EXPECT_FALSE(turnEnd.contains(at));
    menu->close();
  });
  w.window->ShowBoardMenu();
  EXPECT_TRUE(checked);
  EXPECT_EQ(w.s.CurrentSide, 0);  // the turn goes on
}

TEST(Safety, TitleMenuAsksBeforeLeavingTheGame) {
  WindowGame w;
  int loads = 0;
  w.window->SetTitleReturn([&] { ++loads; });
  w.StartBoard(PlainBoard(), {{45, 0, 0}});
  bool answer = false;
  w.view.AnswerForTests = [&](const QString& text) {
    w.messages.push_back(text);
    return answer;
  };
  w.window->Menus().mnuFTitle->trigger();
  ASSERT_EQ(w.messages.size(), 1u);
  EXPECT_EQ(w.messages[0], QStringLiteral("ゲームを中断してタイトルに戻りますか？"));
  EXPECT_EQ(loads, 0);  // "いいえ": the game goes on
  EXPECT_EQ(w.s.MapName, "テスト平原");
  answer = true;
  w.window->Menus().mnuFTitle->trigger();
  EXPECT_EQ(loads, 1);
}

class SaveNoteTest : public ::testing::Test {
 protected:
  SaveNoteTest() {
    std::filesystem::create_directories(folder.Path() / "data");
    std::filesystem::copy_file(ProgramFolder() / "data" / "chrdat.dat",
                               folder.Path() / "data" / "chrdat.dat");
    w = std::make_unique<WindowGame>(0, folder.Path());
    InstallSlotHooks(w->game);
    w->StartBoard(PlainBoard(), {{45, 0, 0}, {250, 1, 1}});
  }
  TempFolder folder;
  std::unique_ptr<WindowGame> w;
};

TEST_F(SaveNoteTest, ASaveSaysSoAndTheNoteFadesByItself) {
  BoardNote* note = w->window->SavedNote();
  ASSERT_NE(note, nullptr);
  EXPECT_FALSE(note->isVisible());
  emit w->window->Menus().mnuFile->aboutToShow();
  w->window->Menus().mnuFSave->actions()[3]->trigger();
  EXPECT_TRUE(w->messages.empty());  // no box to click away
  EXPECT_TRUE(note->isVisible());
  EXPECT_EQ(note->text(), QStringLiteral("スロット3に保存しました"));
  EXPECT_TRUE(note->Fading());
  // Over the board, inside it.
  EXPECT_TRUE(w->window->Board()->rect().contains(note->geometry()));
  // Stepped by ticks: held, then fading, then gone.
  for (int t = 0; t < kNoteHoldTicks; ++t) note->Tick();
  EXPECT_EQ(note->Opacity(), 1.0);
  for (int t = 0; t < kNoteFadeTicks / 2; ++t) note->Tick();
  EXPECT_GT(note->Opacity(), 0.0);
  EXPECT_LT(note->Opacity(), 1.0);
  for (int t = 0; t < kNoteFadeTicks / 2; ++t) note->Tick();
  EXPECT_FALSE(note->isVisible());
  EXPECT_FALSE(note->Fading());

  // Overwriting asks; said no, nothing is saved and nothing is said.
  w->view.AnswerForTests = [this](const QString& text) {
    w->messages.push_back(text);
    return false;
  };
  w->window->Menus().mnuFSave->actions()[3]->trigger();
  EXPECT_EQ(w->messages.size(), 1u);
  EXPECT_FALSE(note->isVisible());
}

// A preset map without units: the hint shows until the first unit is built, and once its close
// box switched it off it never comes back, not even in the next game.
TEST(Safety, ANewPlayerOnAnEmptyBoardIsToldWhereToStart) {
  Store().remove(QStringLiteral("Hinto"));
  std::vector<std::string> rows = PlainBoard();
  rows[14][18] = '9';  // a BLUE factory beside the capital (cell 1)
  {
    WindowGame w;
    w.StartBoard(rows, {});
    Settle();
    BoardNote* hint = w.window->StartHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), QStringLiteral("工場をクリックすると部隊を生産できます"));
    EXPECT_TRUE(w.window->Board()->rect().contains(hint->geometry()));
    EXPECT_FALSE(hint->Fading());

    ASSERT_EQ(Produce(w.game, 1, 0), 0);
    Settle();
    EXPECT_FALSE(hint->isVisible());
  }
  {
    WindowGame w;
    w.StartBoard(rows, {});
    Settle();
    BoardNote* hint = w.window->StartHint();
    ASSERT_TRUE(hint->isVisible());
    EXPECT_TRUE(w.window->Menus().mnuHHint->isChecked());
    hint->cmdClose->click();
    EXPECT_FALSE(hint->isVisible());
    EXPECT_FALSE(w.window->Menus().mnuHHint->isChecked());
    EXPECT_EQ(Store().value(QStringLiteral("Hinto")).toString(), QStringLiteral("False"));
  }
  {
    WindowGame w;
    w.StartBoard(rows, {});
    Settle();
    EXPECT_FALSE(w.window->StartHint()->isVisible());
    // The menu brings it back.
    w.window->Menus().mnuHHint->trigger();
    EXPECT_TRUE(w.window->StartHint()->isVisible());
  }
  Store().remove(QStringLiteral("Hinto"));
}

}  // namespace
}  // namespace vorq::testing
