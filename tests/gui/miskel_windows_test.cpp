/*
 * Tests the Miskel computer player's windows on a board window with no screen: the thinking window
 * that draws two board panels, the politics window that plays the ceremony and the event, and the
 * turn-end timer that a closing scene must not fire early. MiskelWindowGame builds a WindowGame, a
 * ScreenSet on it, registers the screens with the game and installs the Miskel windows, which the
 * tests then find by object name under the board window. The politics tests step the scene by hand
 * through Advance and RunToEnd rather than waiting on a clock.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "gui/gui_fixture.h"
#include "gui/screen_set.h"
#include "players/miskel/gui/miskel_window.h"
#include "players/miskel/gui/miskel_windows.h"
#include "players/miskel/gui/politics_window.h"
#include "players/miskel/miskel_player.h"

namespace vorq {
namespace {

using testing::WindowGame;

// A board window game whose Miskel player has its windows.
struct MiskelWindowGame {
  WindowGame g;
  // Declared after g on purpose: members are built in declaration order, so g's pictures and
  // window exist when the ScreenSet is made from them.
  ScreenSet screens{g.game, *g.pictures, g.window.get()};
  // Null if the game's Miskel player is of another kind; each test asserts before using it.
  MiskelPlayer* player = dynamic_cast<MiskelPlayer*>(g.game.Players[Miskel]);
  MiskelWindow* thinking = nullptr;
  PoliticsWindow* politics = nullptr;
  MiskelWindowGame() {
    g.game.SetScreens(&screens);
    // Only a window actually returned is added, so CloseComputerWindows can later close it with
    // the other computer players' windows.
    if (QWidget* w = InstallMiskelWindows(g.game, *g.window)) screens.AddComputerWindow(w);
    // Null when no child of that name exists; the tests assert on these pointers.
    thinking = g.window->findChild<MiskelWindow*>("frmMiskelComp");
    politics = g.window->findChild<PoliticsWindow*>("frmMiskelInitial");
  }
  // Clears the game's pointer first, since screens is destroyed before g and the game would
  // otherwise keep a dangling pointer.
  ~MiskelWindowGame() { g.game.SetScreens(nullptr); }
};

// Hidden labels count as empty, so joining the letter labels gives only what is shown, e.g. the
// two comment labels joined as 就任.
QString Text(QLabel* label) {
  return label->isVisible() ? label->text() : QString();
}

TEST(MiskelWindows, ThinkingWindowDrawsTwoPanelsAndTheResultsCloseIt) {
  MiskelWindowGame m;
  ASSERT_NE(m.player, nullptr);
  ASSERT_NE(m.thinking, nullptr);
  MiskelWindow& w = *m.thinking;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ミスケル艦長代行"));
  EXPECT_EQ(w.lblPanel[0]->text(), QStringLiteral("歩兵"));
  EXPECT_EQ(w.lblPanel[1]->text(), QStringLiteral("移動砲発射用意"));
  EXPECT_LT(w.picPanel[0]->geometry().right(), w.picPanel[1]->geometry().left());

  // A known frame for the board window, so the thinking window's left edge can be compared with
  // it.
  m.g.window->setGeometry(100, 50, 300, 200);
  m.g.Show();
  w.ShowWindow(1);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.frameGeometry().left(), m.g.window->frameGeometry().left());

  // Every cell gets the same fill, no owners and no units; cells 0 and 299 get their own colours
  // to find the two corners.
  MiskelPanelPicture p;
  p.Fill.fill(0x804020);
  p.PlaceOwner.fill(-1);
  p.UnitSide.fill(-1);
  p.Fill[0] = 0x000080;
  p.Fill[299] = 0xffffff;
  w.ShowPanel(1, p);
  // Colours are masked with 0xffffff to drop the alpha byte.
  const QImage& image = w.PanelImage(1);
  // Cell 0 at the bottom right, cell 299 (column 19, odd) at the top left.
  const QPoint bottomRight = MiskelWindow::CellCentre(0);
  const QPoint topLeft = MiskelWindow::CellCentre(299);
  EXPECT_GT(bottomRight.x(), topLeft.x());
  EXPECT_GT(bottomRight.y(), topLeft.y());
  EXPECT_EQ(image.pixel(bottomRight) & 0xffffffu, 0x000080u);
  EXPECT_EQ(image.pixel(topLeft) & 0xffffffu, 0xffffffu);
  EXPECT_EQ(image.pixel(MiskelWindow::CellCentre(150)) & 0xffffffu, 0x804020u);
  // Panel 0 was never drawn, so its pixel there stays black.
  EXPECT_EQ(w.PanelImage(0).pixel(bottomRight) & 0xffffffu, 0u) << "the other panel untouched";
  // A unit's dot on its square.
  p.UnitSide[150] = kRed;
  // A RED unit on cell 150 draws pure red at the cell's centre instead of the fill.
  w.ShowPanel(0, p);
  EXPECT_EQ(w.PanelImage(0).pixel(MiskelWindow::CellCentre(150)) & 0xffffffu, 0xff0000u);

  // The results report's OK closes it with the other computer players' windows.
  m.screens.CloseComputerWindows();
  EXPECT_FALSE(w.isVisible());
}

TEST(MiskelWindows, PoliticsWindowShowsTheCeremonyAndTheEvent) {
  MiskelWindowGame m;
  ASSERT_NE(m.politics, nullptr);
  PoliticsWindow& w = *m.politics;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("就任式"));
  EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
  m.g.Show();

  MiskelPolitics& politics = m.player->Politics();
  politics.StartCeremony();
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.lblName[0]->isVisible());
  // The ceremony holds the turn end at 10000 ms; after it the interval drops to 10, and the event
  // sets 6200.
  EXPECT_EQ(m.g.window->TurnEndInterval(), 10000);
  // 3400 single steps of the scene, so the name and the buttons appear without waiting in real
  // time.
  for (int ms = 0; ms < 3400; ++ms) politics.Advance(1);  // the window's clock
  QString name;
  for (QLabel* letter : w.lblName) name += Text(letter);
  EXPECT_EQ(name, QStringLiteral("ミスケル艦長代行"));
  EXPECT_EQ(Text(w.lblCmt[0]) + Text(w.lblCmt[1]), QStringLiteral("就任"));
  // 600 twips at 15 twips per pixel gives 40 pixels.
  EXPECT_EQ(w.lblName[1]->x() - w.lblName[0]->x(), 40) << "600 twips apart";
  ASSERT_TRUE(w.Cmd[2]->isVisible() && w.Cmd[2]->isEnabled());
  EXPECT_EQ(w.Cmd[0]->text(), QStringLiteral("承認する"));
  EXPECT_EQ(w.Cmd[1]->text(), QStringLiteral("リコールする"));
  EXPECT_EQ(w.Cmd[2]->text(), QStringLiteral("反乱する"));
  QTest::mouseClick(w.Cmd[2], Qt::LeftButton);
  EXPECT_EQ(Text(w.lblMassage), QStringLiteral("指令系統が麻痺しました"));
  EXPECT_EQ(Text(w.lblCmt[0]) + Text(w.lblCmt[1]), QStringLiteral("失脚"));
  EXPECT_FALSE(w.Cmd[0]->isEnabled());
  politics.RunToEnd();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(m.player->Paralysed, 1);
  EXPECT_EQ(m.g.window->TurnEndInterval(), 10);

  politics.StartPoliticsEvent();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.height(), 100) << "1500 twips";
  EXPECT_EQ(m.g.window->TurnEndInterval(), 6200);
  EXPECT_EQ(Text(w.lblYORON), QStringLiteral("反乱のため戦線は大混乱です"));
  EXPECT_FALSE(w.lblName[1]->isVisible() || w.Cmd[1]->isVisible() || w.lblMassage->isVisible());
  EXPECT_EQ(w.CmdTAIDO[0]->text(), QStringLiteral("鎮圧する"));
  QTest::mouseClick(w.CmdTAIDO[0], Qt::LeftButton);
  EXPECT_EQ(Text(w.lblYORON), QStringLiteral("軍は機能を回復した"));
  EXPECT_EQ(m.player->Paralysed, 0);
  politics.RunToEnd();
  EXPECT_FALSE(w.isVisible());
}

// The ceremony may close while the Miskel player is still playing its first turn: that only
// shortens the wait, and the turn ends once the player has returned.
TEST(MiskelWindows, TurnNeverEndsBeforeThePlayerHasReturned) {
  MiskelWindowGame m;
  m.g.StartBoard(testing::PlainBoard(), {{45, kBlue, kInfantry}, {250, kRed, kInfantry}});
  // Plays the real Miskel turn, then closes the still-open scene inside the turn and records
  // whether that armed the turn-end timer there.
  struct SceneClosesDuringTurn : ComputerPlayer {
    MiskelPlayer* miskel = nullptr;
    BoardWindow* board = nullptr;
    bool armedInside = true;
    void PlayTurn(Game& game, int side) override {
      miskel->PlayTurn(game, side);
      EXPECT_TRUE(miskel->Politics().Scene().Open);
      miskel->Politics().RunToEnd();
      armedInside = board->TurnEndTimerArmed();
    }
  } closing;
  closing.miskel = m.player;
  closing.board = m.g.window.get();
  // BLUE is played by this wrapper, RED by a person.
  m.g.game.Players[Miskel] = &closing;
  m.g.s.PlayerChoice = {Miskel, Person};
  HandOverTurn(m.g.game);
  // Closing the scene inside the turn must not arm the timer; it is armed only once the player has
  // returned.
  EXPECT_FALSE(closing.armedInside);
  EXPECT_TRUE(m.g.window->TurnEndTimerArmed());
  EXPECT_EQ(m.g.window->TurnEndInterval(), 10);
  EXPECT_EQ(m.g.s.CurrentSide, kBlue) << "the turn ends from the timer, not before";
  // Disarmed so the pending end does not fire during the rest of the test.
  m.g.window->ArmTurnEndTimer(false);

  // A scene closing while no turn end is pending (a person's turn, a finished game) starts
  // nothing; one closing while an end is pending brings it 10 ms from now.
  m.g.window->SetTurnEndInterval(6200);
  // With no turn end pending, lowering the interval arms nothing.
  m.g.window->SetTurnEndInterval(10);
  EXPECT_FALSE(m.g.window->TurnEndTimerArmed());
  m.g.window->SetTurnEndInterval(6200);
  m.g.window->ArmTurnEndTimer(true);
  m.g.window->SetTurnEndInterval(10);
  EXPECT_TRUE(m.g.window->TurnEndTimerArmed());
  EXPECT_EQ(m.g.window->TurnEndInterval(), 10);
  m.g.window->ArmTurnEndTimer(false);
  // The real player goes back, since closing is a local that dies with the test.
  m.g.game.Players[Miskel] = m.player;
}

}  // namespace
}  // namespace vorq
