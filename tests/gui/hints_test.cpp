// The board's hints: the forecast frame of the side panel, the shading of the cells in reach
// of enemy fire, and resuming the autosave from the File menu.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>
#include <QTimer>

#include "actions/save_slots.h"
#include "core/autosave.h"
#include "core/slot_format.h"
#include "core/text_file.h"
#include "gui/entry_fixture.h"
#include "gui/gui_fixture.h"
#include "rules/danger_zone.h"
#include "rules/forecast.h"
#include "setup/gui/map_select_screen.h"
#include "support/test_support.h"

namespace vorq::testing {
namespace {

// With VORQ_SHOT_DIR set, the window is kept as a picture there (for a look by eye).
void Shot(WindowGame& w, const char* name) {
  const QString dir = qEnvironmentVariable("VORQ_SHOT_DIR");
  if (!dir.isEmpty()) w.window->grab().save(dir + QStringLiteral("/") + QString::fromUtf8(name));
}

void Settle() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// The mouse comes to rest on a cell: the move is given to the board at once, so the test
// does not depend on how a platform delivers pointer moves.
void Hover(WindowGame& w, int cell) {
  BoardWidget* board = w.window->Board();
  const QPointF at = w.Board().CellCentre(cell);
  QMouseEvent move(QEvent::MouseMove, at, board->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(board, &move);
  Settle();
}

int Count(const CellSet& c) {
  return static_cast<int>(c.count());
}

// Sea with one corridor of plain up column 10, and the two cities.
std::vector<std::string> CorridorBoard() {
  std::vector<std::string> rows(15, std::string(20, '3'));
  for (auto& r : rows) r[19 - 10] = '0';
  rows[0][0] = '7';
  rows[14][19] = '6';
  return rows;
}

TEST(Hints, DangerZoneShadesWhatTheRulesWorkOutWhenTheBoardChanges) {
  WindowGame w;
  // RED infantry three cells below a BLUE one in the corridor: the BLUE unit holds it back,
  // until it moves away.
  w.StartBoard(CorridorBoard(), {{10, kRed, kInfantry}, {70, kBlue, kInfantry}});
  RingTable rings;
  Settle();
  EXPECT_EQ(Count(w.Board().Danger()), 0);  // off until asked for

  w.window->activateWindow();
  (void)QTest::qWaitForWindowActive(w.window.get());
  QTest::keyClick(w.window.get(), Qt::Key_F9);
  Settle();
  ASSERT_TRUE(w.s.DangerShown);
  EXPECT_TRUE(w.window->Menus().mnuHKiken->isChecked());
  const CellSet threat = ShownDanger(w.game, rings);
  EXPECT_GT(Count(threat), 0);
  EXPECT_EQ(w.Board().Danger(), threat);
  EXPECT_EQ(w.window->DangerComputations(), 1);
  Shot(w, "danger-zone.png");

  // Moving the mouse over the board changes nothing under the shading.
  for (int cell : {44, 10, 70, 90, 130, 299}) Hover(w, cell);
  EXPECT_EQ(w.window->DangerComputations(), 1);

  // A selected unit is judged over its move area: its own danger there.
  w.Click(70);
  Settle();
  ASSERT_EQ(w.s.SelectedUnit, 1);
  EXPECT_EQ(w.Board().Danger(), ShownDanger(w.game, rings));
  EXPECT_FALSE(threat.test(90));             // the board as it stands
  EXPECT_TRUE(w.Board().Danger().test(90));  // once the unit has left its cell
  EXPECT_EQ(w.window->DangerComputations(), 2);
  Shot(w, "danger-zone-selected.png");
  w.Click(70, Qt::RightButton);
  Settle();
  EXPECT_EQ(w.Board().Danger(), threat);

  // RED's turn shows BLUE's reach; a computer's turn shows nothing.
  EndTurn(w.game);
  Settle();
  EXPECT_EQ(w.Board().Danger(), ShownDanger(w.game, rings));
  w.s.PlayerChoice[kRed] = BaseComputer;
  w.window->RefreshHints();
  EXPECT_EQ(Count(w.Board().Danger()), 0);
  w.s.PlayerChoice[kRed] = Person;

  QTest::keyClick(w.window.get(), Qt::Key_F9);
  Settle();
  EXPECT_EQ(Count(w.Board().Danger()), 0);
  EXPECT_EQ(QSettings(QStringLiteral("DravelSoft"), QStringLiteral("Vorq")).value("KougekiHani"),
            QStringLiteral("False"));
}

TEST(Hints, ForecastFrameFollowsTheWayToTheAttack) {
  WindowGame w;
  w.StartBoard(PlainBoard(), {{45, kBlue, kTank}, {85, kRed, kInfantry}, {245, kRed, kTank}});
  ForecastBox& box = *w.Panel().fraYosoku;
  Hover(w, 85);
  EXPECT_FALSE(box.isVisible());  // nothing selected

  w.Click(45);
  Hover(w, 85);
  ASSERT_TRUE(box.isVisible());
  EXPECT_EQ(box.lblReach->text(), QStringLiteral("ここから攻撃できます"));
  EXPECT_EQ(box.lblHangeki->text(), QStringLiteral("反撃不能"));  // infantry at two cells
  Hover(w, 245);
  EXPECT_EQ(box.lblReach->text(), QStringLiteral("ここからは届きません\n移動しても届きません"));
  EXPECT_FALSE(box.lblHangeki->isVisible());

  // Up next to the infantry and confirmed: the unit waits to attack.
  w.Click(65);
  w.Click(65);
  ASSERT_EQ(w.s.SelectedUnit, 1001);
  Hover(w, 85);
  ASSERT_TRUE(box.isVisible());
  const BattleForecast f = ForecastBattle(w.s, kBlue, 1, 65, IndexOfId(w.s.Occupant[85]), 1);
  const int own[3] = {f.Attacker.Lowest, f.Attacker.MostLikely, f.Attacker.Highest};
  const int enemy[3] = {f.Defender.Lowest, f.Defender.MostLikely, f.Defender.Highest};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(box.lblOwnLoss[k]->text(), QString::number(own[k]));
    EXPECT_EQ(box.lblEnemyLoss[k]->text(), QString::number(enemy[k]));
  }
  EXPECT_EQ(box.lblHangeki->text(), QStringLiteral("反撃あり"));
  EXPECT_GT(f.Defender.Highest, f.Attacker.Highest);  // the tank is the stronger
  Shot(w, "forecast.png");

  w.window->Menus().mnuHYosoku->trigger();
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(QSettings(QStringLiteral("DravelSoft"), QStringLiteral("Vorq")).value("Yosoku"),
            QStringLiteral("False"));
  w.window->Menus().mnuHYosoku->trigger();
  EXPECT_TRUE(box.isVisible());

  // The attack is made: the frame goes with the attack wait.
  w.Click(85);
  Settle();
  EXPECT_FALSE(box.isVisible());
}

TEST(Hints, TheFileMenuResumesTheAutosave) {
  TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "data");
  std::filesystem::copy_file(ProgramFolder() / "data" / "chrdat.dat",
                             folder.Path() / "data" / "chrdat.dat");
  WindowGame w(0, folder.Path());
  InstallSlotHooks(w.game);
  w.StartBoard(PlainBoard(), {{45, kBlue, kInfantry}, {250, kRed, kInfantry}});
  emit w.window->Menus().mnuFile->aboutToShow();
  EXPECT_FALSE(w.window->Menus().mnuFAutoLoad->isEnabled());

  EndTurn(w.game);  // RED's turn starts: written
  ASSERT_TRUE(std::filesystem::exists(AutosavePath(w.game)));
  emit w.window->Menus().mnuFile->aboutToShow();
  EXPECT_TRUE(w.window->Menus().mnuFAutoLoad->isEnabled());

  w.Click(250);
  w.Click(230);
  w.Click(230);
  ASSERT_EQ(w.s.Units[kRed][1].Cell, 230);
  w.window->Menus().mnuFAutoLoad->trigger();
  EXPECT_EQ(w.s.CurrentSide, kRed);
  EXPECT_EQ(w.s.Units[kRed][1].Cell, 250);
  EXPECT_EQ(w.Board().Unit(UnitId(kRed, 1)).Cell, 250);
  EXPECT_EQ(w.s.Units[kRed][1].Acted, 0);
}

// Vorq --load auto: the autosave of the program's data folder, loaded like a slot.
TEST(Hints, TheCommandLineResumesTheAutosave) {
  TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "data");
  std::filesystem::copy_file(ProgramFolder() / "data" / "chrdat.dat",
                             folder.Path() / "data" / "chrdat.dat");
  WindowGame w(0, folder.Path());
  StartOptions options;
  QString message;
  const QStringList refused[] = {{"Vorq", "--load", "10"}, {"Vorq", "--load", "autosave"}};
  for (const QStringList& args : refused) {
    EXPECT_EQ(ParseStartOptions(args, w.game, options, message), StartParse::Error);
    EXPECT_TRUE(message.contains(QStringLiteral("auto"))) << message.toStdString();
  }
  ASSERT_EQ(ParseStartOptions({"Vorq", "--load", "auto"}, w.game, options, message),
            StartParse::Run);
  EXPECT_EQ(options.LoadSlot, kAutosaveSlot);
  EXPECT_FALSE(options.AtTitle);

  slot::SlotItems it = slot::ItemsFromState(w.s, w.s);
  it.TurnNumber = 21;
  it.CurrentSide = kRed;
  it.PlayerChoice = {Person, Person};
  it.MapName = "中断した戦い";
  ASSERT_TRUE(WriteTextFileAtomic(AutosavePath(w.game), slot::WriteSlotText(it)));
  PrepareGame(w.game, *w.window, options);
  BeginPlay(w.game, *w.window, options);
  EXPECT_EQ(w.s.TurnNumber, 21);
  EXPECT_EQ(w.s.CurrentSide, kRed);
  EXPECT_EQ(w.s.MapName, "中断した戦い");
}

// The wizard's save list begins with the autosave, which resumes like any slot; a new game
// with a person on BLUE is autosaved from its first turn on.
TEST(Hints, TheWizardOffersTheAutosaveFirst) {
  EntryGame e;
  InstallSlotHooks(e.game);
  e.Begin();
  slot::SlotItems it = slot::ItemsFromState(e.s, e.s);
  it.PlayerChoice = {Person, Person};
  it.TurnNumber = 12;
  ASSERT_TRUE(WriteTextFileAtomic(SlotPath(e.game, 2), slot::WriteSlotText(it)));
  it.TurnNumber = 13;
  ASSERT_TRUE(WriteTextFileAtomic(AutosavePath(e.game), slot::WriteSlotText(it)));
  e.LeaveTitle();
  e.Click(e.W().cmdLoad[2]);
  ASSERT_EQ(e.W().cmbSelectLoad->count(), 11);
  EXPECT_EQ(e.W().cmbSelectLoad->currentIndex(), 0);
  EXPECT_EQ(e.W().cmbSelectLoad->itemText(0),
            QStringLiteral("オートセーブ：半島での戦い  第13ターン"));
  EXPECT_EQ(e.W().cmbSelectLoad->itemText(3), QStringLiteral("2  半島での戦い  第12ターン"));
  e.Click(e.W().cmdPlayLoad);
  EXPECT_EQ(e.s.TurnNumber, 13);
  EXPECT_TRUE(e.s.WindowEnabled);
}

TEST(Hints, ANewGameForAPersonIsAutosavedAtOnce) {
  EntryGame e;
  InstallSlotHooks(e.game);
  e.Begin();
  e.LeaveTitle();
  e.Click(e.W().cmdLoad[1]);          // 単発戦
  e.Click(e.W().cmdSelectPlayer[2]);  // 二人で対戦
  e.Click(e.W().cmdSelectMap[2]);     // 既定マップ
  e.ChooseMap(QStringLiteral("河川の攻防"));
  e.Click(e.W().cmdMapOk);
  ASSERT_FALSE(std::filesystem::exists(AutosavePath(e.game)));
  e.Click(e.W().Command1);  // 開   戦
  const auto text = ReadTextFile(AutosavePath(e.game));
  ASSERT_TRUE(text.has_value());
  const auto saved = slot::ReadSlot(*text);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->Items.TurnNumber, 1);
  EXPECT_EQ(saved->Items.MapName, "河川の攻防");
}

// A campaign battle begun on the campaign screen is autosaved from its first turn, and the
// autosave resumes it as a campaign battle.
TEST(Hints, ACampaignBattleIsAutosavedAndResumesAsOne) {
  EntryGame e;
  InstallSlotHooks(e.game);
  e.Begin();
  e.LeaveTitle();
  QTimer::singleShot(0, [] {
    auto* screen = qobject_cast<MapSelectScreen*>(QApplication::activeModalWidget());
    ASSERT_NE(screen, nullptr);
    // Region 10's map, the story, then the battle.
    QTest::keyClick(screen, Qt::Key_Return);
    QTest::keyClick(screen, Qt::Key_Return);
    while (screen->StoryScrolling()) screen->StoryTick();
    if (screen->isVisible()) QTest::keyClick(screen, Qt::Key_Space);
  });
  e.Click(e.W().cmdLoad[0]);  // キャンペーン
  Settle();
  ASSERT_EQ(e.s.CampaignGame, 1);
  const auto text = ReadTextFile(AutosavePath(e.game));
  ASSERT_TRUE(text.has_value());
  const auto saved = slot::ReadSlot(*text);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->Items.CampaignGame, 1);
  EXPECT_EQ(saved->Items.RegionIndex, 10);

  e.s.CampaignGame = 0;
  e.s.RegionIndex = 0;
  e.s.PlayerChoice = {Person, Person};
  e.flow.Board()->Menus().mnuFAutoLoad->trigger();
  EXPECT_EQ(e.s.CampaignGame, 1);
  EXPECT_EQ(e.s.RegionIndex, 10);
  EXPECT_EQ(e.s.PlayerChoice, (std::array<int32_t, 2>{Person, Dravel}));
  EXPECT_EQ(e.flow.Board()->windowTitle(), "Vorq 因縁の戦い：決戦の火蓋は切られた");
}

// The board's two hints start as the player left them.
TEST(Hints, TheSwitchesComeFromTheSettings) {
  EntryGame e({"Yosoku", "False", "KougekiHani", "True"});
  e.Begin();
  e.LeaveTitle();
  EXPECT_FALSE(e.s.ForecastShown);
  EXPECT_TRUE(e.s.DangerShown);
  EXPECT_FALSE(e.flow.Board()->Menus().mnuHYosoku->isChecked());
  EXPECT_TRUE(e.flow.Board()->Menus().mnuHKiken->isChecked());
}

}  // namespace
}  // namespace vorq::testing
