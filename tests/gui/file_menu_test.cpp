// The File menu's save slots: labelled when the menu opens, saving and loading through it.

#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <filesystem>

#include "actions/save_slots.h"
#include "actions/turn_cycle.h"
#include "gui/gui_fixture.h"
#include "support/test_support.h"

namespace vorq::testing {
namespace {

// A program folder of its own, so the slots written here never touch the real ones.
class FileMenuTest : public ::testing::Test {
 protected:
  FileMenuTest() {
    std::filesystem::create_directories(folder.Path() / "data");
    std::filesystem::copy_file(ProgramFolder() / "data" / "chrdat.dat",
                               folder.Path() / "data" / "chrdat.dat");
    w = std::make_unique<WindowGame>(0, folder.Path());
    InstallSlotHooks(w->game);
    w->StartBoard(PlainBoard(), {{45, 0, 0}, {250, 1, 1}});
  }
  QStringList Labels(QMenu* menu) {
    emit w->window->Menus().mnuFile->aboutToShow();
    QStringList out;
    for (QAction* a : menu->actions()) out << a->text();
    return out;
  }
  TempFolder folder;
  std::unique_ptr<WindowGame> w;
};

TEST_F(FileMenuTest, SaveAndLoadGoThroughTheTenSlotItems) {
  ASSERT_NE(w->window->Menus().mnuFSave, nullptr);
  ASSERT_NE(w->window->Menus().mnuFLoad, nullptr);
  EXPECT_EQ(w->window->Menus().mnuFSave->title(), QStringLiteral("セーブ"));
  EXPECT_EQ(w->window->Menus().mnuFLoad->title(), QStringLiteral("ロード"));
  QStringList save = Labels(w->window->Menus().mnuFSave);
  ASSERT_EQ(save.size(), 10);
  // Each entry carries the slot's number, the one --load takes.
  for (int k = 0; k < 10; ++k) EXPECT_EQ(save[k], QStringLiteral("%1  <none>").arg(k));

  w->window->Menus().mnuFSave->actions()[3]->trigger();
  EXPECT_TRUE(std::filesystem::exists(SlotPath(w->game, 3)));
  save = Labels(w->window->Menus().mnuFSave);
  EXPECT_TRUE(save[3].startsWith(QStringLiteral("3  "))) << save[3].toStdString();
  EXPECT_TRUE(save[3].contains(QStringLiteral("テスト平原"))) << save[3].toStdString();
  EXPECT_EQ(Labels(w->window->Menus().mnuFLoad)[3], save[3]);
  EXPECT_EQ(save[2], QStringLiteral("2  <none>"));

  EndTurn(w->game);
  ASSERT_EQ(w->s.CurrentSide, 1);
  w->window->Menus().mnuFLoad->actions()[3]->trigger();
  EXPECT_EQ(w->s.CurrentSide, 0);
  EXPECT_EQ(w->s.Units[0][1].Cell, 45);
  EXPECT_EQ(w->Board().Unit(UnitId(0, 1)).Cell, 45);
  EXPECT_EQ(w->window->windowTitle(), QStringLiteral("Vorq：テスト平原"));
}

TEST_F(FileMenuTest, PlayerListsFollowALoadedSlotEvenWhenTheLoadWaitedForATurn) {
  w->s.PlayerChoice = {Person, BaseComputer};
  SaveSlot(w->game, 5);
  w->s.PlayerChoice = {Person, Person};
  w->window->SyncPlayerLists();
  // Asked for while the computer plays: the load runs when the next turn is handed over.
  w->s.PlayerChoice = {BaseComputer, Person};
  LoadSlot(w->game, 5);
  ASSERT_EQ(w->s.PendingLoad, 6);
  w->s.PlayerChoice = {Person, Person};
  HandOverTurn(w->game);
  EXPECT_EQ(w->s.PlayerChoice[kRed], BaseComputer);
  EXPECT_EQ(w->Panel().cmbPlayer[1]->currentIndex(), BaseComputer);
  EXPECT_EQ(w->Panel().cmbPlayer[0]->currentIndex(), Person);
}

}  // namespace
}  // namespace vorq::testing
