// The way into a game through the real windows: the title, the wizard's steps to "開   戦",
// loading a saved game, and the way back to the title.

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>

#include "actions/gui/side_panel.h"
#include "actions/save_slots.h"
#include "actions/turn_cycle.h"
#include "actions/unit_actions.h"
#include "core/music.h"
#include "core/slot_format.h"
#include "core/text_file.h"
#include "gui/entry_fixture.h"
#include "rules/victory.h"
#include "setup/title_board.h"
#include "setup/wizard_start.h"

namespace vorq::testing {
namespace {

void DoDeferredDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Single game, one player or watching, through to the map list.
void ToPresetMaps(EntryGame& e, QPushButton* gameType, QPushButton* army) {
  e.Click(e.W().cmdLoad[1]);  // 単発戦
  e.Click(gameType);
  if (army != nullptr) e.Click(army);
  e.Click(e.W().cmdSelectMap[2]);  // 既定マップ
  ASSERT_EQ(e.W().Step(), 4);
}

TEST(EntryFlow, TheTitleStandsOverThePeninsulaAndAKeyOpensTheWizard) {
  EntryGame e;
  e.Begin();
  ASSERT_NE(e.flow.Title(), nullptr);
  EXPECT_TRUE(e.flow.Title()->isVisible());
  EXPECT_TRUE(e.flow.Board()->isVisible());
  EXPECT_EQ(e.s.MapName, "半島での戦い");
  EXPECT_FALSE(e.s.WindowEnabled);  // nobody plays the title's board
  EXPECT_TRUE(e.flow.Title()->SparkleTimer().isActive());
  EXPECT_FALSE(e.s.MusicTimerRunning);
  EXPECT_EQ(e.flow.Wizard(), nullptr);

  e.LeaveTitle();
  EXPECT_FALSE(e.flow.Title()->isVisible());
  EXPECT_TRUE(e.W().isVisible());
  EXPECT_EQ(e.W().Step(), -1);
  EXPECT_EQ(e.W().windowTitle(), QStringLiteral("開戦前夜"));
  EXPECT_EQ(e.W().lblPlayer0->text(), QStringLiteral("新たな戦いですか ? ロードしますか ?"));
  EXPECT_TRUE(e.W().cmdLoad[0]->isEnabled());  // the campaign screen
  EXPECT_TRUE(e.W().cmdLoad[1]->isEnabled());
  EXPECT_FALSE(e.W().Command1->isEnabled());
  EXPECT_EQ(e.s.BgmFile, kTitleTune);
  EXPECT_TRUE(e.s.MusicTimerRunning);
  // Both lists offer every kind and begin with the computer's first choice.
  for (QComboBox* list : e.W().cmbPlayer) {
    EXPECT_EQ(list->count(), kPlayerKindCount);
    EXPECT_EQ(list->currentIndex(), DefaultComputerKind(e.game));
  }
}

TEST(EntryFlow, OnePlayerAsRedHandsBlueToTheComputer) {
  struct Case {
    const char* What;
    std::optional<int> PanelBlue;  // the kind chosen in the hidden panel for BLUE
  };
  for (const Case& c : {Case{"default", std::nullopt}, Case{"panel", BaseComputer}}) {
    SCOPED_TRACE(c.What);
    EntryGame e;
    e.Begin();
    e.LeaveTitle();
    if (c.PanelBlue) {
      e.W().TogglePanel();
      e.W().cmbPlayer[kBlue]->setCurrentIndex(*c.PanelBlue);
    }
    ToPresetMaps(e, e.W().cmdSelectPlayer[1], e.W().cmdSelectArmy[0]);
    e.ChooseMap(QStringLiteral("河川の攻防"));
    EXPECT_EQ(e.s.MapName, "河川の攻防");  // the choice shows on the board at once
    e.Click(e.W().cmdMapOk);
    ASSERT_EQ(e.W().Step(), 6);
    EXPECT_EQ(e.W().lblPlayer0->text(), QStringLiteral("戦場：\"河川の攻防\""));
    e.Click(e.W().Command1);
    const int blue = c.PanelBlue.value_or(DefaultComputerKind(e.game));
    EXPECT_EQ(e.s.PlayerChoice, (std::array<int, 2>{blue, Person}));
    EXPECT_TRUE(e.s.WindowEnabled);
    EXPECT_EQ(e.s.CampaignGame, 0);
    EXPECT_EQ(e.s.BgmFile, kBlueTune);
    DoDeferredDeletes();
    EXPECT_EQ(e.flow.Title(), nullptr);
    EXPECT_EQ(e.flow.Wizard(), nullptr);
    // BLUE's computer player takes its turn and hands over to the person.
    for (int i = 0; i < 6000 && e.s.CurrentSide == kBlue; ++i) QTest::qWait(10);
    EXPECT_EQ(e.s.CurrentSide, kRed);
    EXPECT_EQ(e.s.TurnNumber, 1);
  }
}

TEST(EntryFlow, WatchingLetsTheDefaultKindPlayBothSidesAndTwoPlayersArePersons) {
  struct Case {
    int GameType;
    bool Computers;
  };
  for (const Case& c : {Case{0, true}, Case{2, false}}) {
    EntryGame e;
    e.Begin();
    e.LeaveTitle();
    ToPresetMaps(e, e.W().cmdSelectPlayer[static_cast<size_t>(c.GameType)], nullptr);
    e.ChooseMap(QStringLiteral("半島での戦い"));
    e.Click(e.W().cmdMapOk);
    e.Click(e.W().Command1);
    const int kind = c.Computers ? DefaultComputerKind(e.game) : Person;
    EXPECT_EQ(e.s.PlayerChoice, (std::array<int, 2>{kind, kind})) << c.GameType;
    e.s.StopRequested = kTrue;  // the watched game need not run on
    QTest::qWait(20);
  }
}

TEST(EntryFlow, HoverMarksAndBackFollowTheMarkedButtons) {
  EntryGame e;
  e.Begin();
  e.LeaveTitle();
  StartupWizard& w = e.W();
  e.Click(w.cmdLoad[1]);
  // Over "二人で対戦", then a click on "一人で遊ぶ": only the clicked one stays marked.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(w.cmdSelectPlayer[2], &enter);
  EXPECT_TRUE(w.cmdSelectPlayer[2]->isChecked());
  e.Click(w.cmdSelectPlayer[1]);
  EXPECT_TRUE(w.cmdSelectPlayer[1]->isChecked());
  EXPECT_FALSE(w.cmdSelectPlayer[2]->isChecked());
  EXPECT_EQ(w.Step(), 2);
  e.Click(w.cmdSelectArmy[1]);
  e.Click(w.cmdSelectMap[2]);
  e.ChooseMap(QStringLiteral("半島での戦い"));
  e.Click(w.cmdMapOk);
  ASSERT_EQ(w.Step(), 6);
  // Esc is 戻る: after a listed map back to the list, then to the source, the army...
  const int steps[] = {4, 3, 2, 0, -1};
  for (int step : steps) {
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(w.Step(), step);
  }
  EXPECT_FALSE(w.cmdSelectPlayer[1]->isChecked());  // the marks went with their steps
  // On the first step 戻る brings the title back, without loading it, and silence.
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(e.flow.Title()->isVisible());
  EXPECT_FALSE(e.s.MusicTimerRunning);
  StartupWizard* first = &w;
  e.LeaveTitle();
  EXPECT_EQ(e.flow.Wizard(), first);  // the same wizard, shown again
}

TEST(EntryFlow, ClosingTheHiddenPanelSetsBothListsBack) {
  EntryGame e;
  e.Begin();
  e.LeaveTitle();
  StartupWizard& w = e.W();
  const int closedHeight = w.height();
  QTest::mouseDClick(w.lblPlayer0, Qt::LeftButton);
  EXPECT_TRUE(w.PanelOpen());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("思考ルーチンを変更"));
  EXPECT_GT(w.height(), closedHeight);
  w.cmbPlayer[kBlue]->setCurrentIndex(BaseComputer);
  w.cmbPlayer[kRed]->setCurrentIndex(Person);
  QTest::mouseDClick(w.lblPlayer2, Qt::LeftButton);  // "BLUE軍有利" toggles it too
  EXPECT_FALSE(w.PanelOpen());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("開戦前夜"));
  EXPECT_EQ(w.height(), closedHeight);
  for (QComboBox* list : w.cmbPlayer) EXPECT_EQ(list->currentIndex(), DefaultComputerKind(e.game));
}

TEST(EntryFlow, PastMapsWithNoneKeptSayVerySoAndStay) {
  EntryGame e;
  e.Begin();
  e.LeaveTitle();
  e.Click(e.W().cmdLoad[1]);
  e.Click(e.W().cmdSelectPlayer[2]);
  e.Click(e.W().cmdSelectMap[0]);
  EXPECT_EQ(e.W().Step(), 3);
  ASSERT_FALSE(e.messages.empty());
  EXPECT_EQ(e.messages.back(), QStringLiteral("過去のマップは一つもありません"));
  // A confirm with nothing chosen only beeps.
  e.Click(e.W().cmdSelectMap[2]);
  e.Click(e.W().cmdMapOk);
  EXPECT_EQ(e.W().Step(), 4);
}

TEST(EntryFlow, TheSaveListLoadsAChosenGameAndBeepsOnAnEmptySlot) {
  EntryGame e;
  e.Begin();
  // A game on the peninsula in turn 12, kept in slot 2.
  slot::SlotItems it = slot::ItemsFromState(e.s, e.s);
  it.TurnNumber = 12;
  it.PlayerChoice = {Person, Person};
  ASSERT_TRUE(WriteTextFileAtomic(SlotPath(e.game, 2), slot::WriteSlotText(it)));
  e.LeaveTitle();
  e.Click(e.W().cmdLoad[2]);
  ASSERT_EQ(e.W().Step(), -2);
  ASSERT_EQ(e.W().cmbSelectLoad->count(), 10);
  EXPECT_EQ(e.W().cmbSelectLoad->currentIndex(), 0);
  // Each slot with the number the File menu shows beside it, the one --load takes.
  EXPECT_EQ(e.W().cmbSelectLoad->itemText(0), QStringLiteral("0  <none>"));
  EXPECT_EQ(e.W().cmbSelectLoad->itemText(2), QStringLiteral("2  半島での戦い  第12ターン"));
  EXPECT_EQ(e.W().cmbSelectLoad->itemText(9), QStringLiteral("9  <none>"));
  e.Click(e.W().cmdPlayLoad);  // "<none>": a beep, nothing else
  EXPECT_EQ(e.W().Step(), -2);
  EXPECT_TRUE(e.W().isVisible());
  e.W().cmbSelectLoad->setCurrentIndex(2);
  e.Click(e.W().cmdPlayLoad);
  EXPECT_EQ(e.s.TurnNumber, 12);
  EXPECT_TRUE(e.s.WindowEnabled);
  DoDeferredDeletes();
  EXPECT_EQ(e.flow.Wizard(), nullptr);
  EXPECT_EQ(e.flow.Title(), nullptr);
}

TEST(EntryFlow, AfterAGameTheTitleComesBackWithAFreshWizard) {
  EntryGame e;
  e.Begin();
  e.LeaveTitle();
  ToPresetMaps(e, e.W().cmdSelectPlayer[2], nullptr);
  e.ChooseMap(QStringLiteral("河川の攻防"));
  e.Click(e.W().cmdMapOk);
  e.Click(e.W().Command1);
  DoDeferredDeletes();
  // The game is over and the report's OK is pressed.
  LockBoard(e.game);
  e.s.StopRequested = kTrue;
  e.s.Winner = kBlue;
  ResultsOk(e.game);
  ASSERT_NE(e.flow.Title(), nullptr);
  EXPECT_TRUE(e.flow.Title()->isVisible());
  EXPECT_EQ(e.s.MapName, "半島での戦い");
  EXPECT_EQ(e.s.TurnNumber, 1);
  EXPECT_EQ(e.s.StopRequested, 0);
  EXPECT_FALSE(e.s.BoardLocked);
  EXPECT_FALSE(e.s.WindowEnabled);
  e.LeaveTitle();
  EXPECT_EQ(e.W().Step(), -1);
  EXPECT_FALSE(e.W().cmdSelectPlayer[2]->isChecked());
}

}  // namespace
}  // namespace vorq::testing
