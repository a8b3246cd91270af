// "ネット対戦" in the wizard's first step: hosting chooses the army and the map as a single
// battle does, then waits for the other player; joining goes to the guest's dialog.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "actions/save_slots.h"
#include "actions/turn_cycle.h"
#include "gui/entry_fixture.h"
#include "gui/net_dialogs.h"
#include "gui/net_wait_dialog.h"

namespace vorq::testing {
namespace {

// Runs answer on the first top-level window of type T once one is shown.
template <typename T>
void WhenShown(std::function<void(T&)> answer) {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* t = dynamic_cast<T*>(w); t != nullptr && t->isVisible()) {
        timer->stop();
        timer->deleteLater();
        answer(*t);
        return;
      }
    }
  });
  timer->start(20);
}

TEST(EntryNetwork, HostingChoosesTheArmyAndMapThenWaitsAndACancelLeadsToTheTitle) {
  EntryGame e;
  e.Begin();
  e.LeaveTitle();
  EXPECT_TRUE(e.W().cmdNetwork->isEnabled());
  EXPECT_EQ(e.W().cmdNetwork->text(), QStringLiteral("ネット対戦"));
  e.W().AskHostOrJoin = [] { return 0; };
  e.Click(e.W().cmdNetwork);
  ASSERT_EQ(e.W().Step(), wizard::kArmy);
  e.Click(e.W().cmdSelectArmy[0]);  // RED軍
  e.Click(e.W().cmdSelectMap[2]);   // 既定マップ
  e.ChooseMap(QStringLiteral("河川の攻防"));
  e.Click(e.W().cmdMapOk);
  ASSERT_EQ(e.W().Step(), wizard::kReady);
  const std::string map = e.s.MapName;

  bool offered = false;
  bool waited = false;
  WhenShown<NetHostDialog>([&](NetHostDialog& d) {
    offered = d.Offers->count() == 1 &&
              d.Offers->currentText().contains(QString::fromStdString(map)) &&
              d.Side->currentIndex() == kRed;
    d.Port->setText(QStringLiteral("0"));
    WhenShown<NetWaitDialog>([&](NetWaitDialog& wait) {
      waited = true;
      wait.CancelButton()->click();
    });
    d.Ok->click();
  });
  e.Click(e.W().Command1);
  QTest::qWait(100);
  EXPECT_TRUE(offered);
  EXPECT_TRUE(waited);
  EXPECT_EQ(e.flow.Net(), nullptr);
  ASSERT_NE(e.flow.Title(), nullptr);
  EXPECT_TRUE(e.flow.Title()->isVisible());
}

TEST(EntryNetwork, JoiningOpensTheGuestsDialogAndACancelKeepsTheWizard) {
  EntryGame e;
  e.Begin();
  e.LeaveTitle();
  e.W().AskHostOrJoin = [] { return 1; };
  bool asked = false;
  WhenShown<NetJoinDialog>([&](NetJoinDialog& d) {
    asked = d.Port->text() == QStringLiteral("28642");
    d.reject();
  });
  e.Click(e.W().cmdNetwork);
  EXPECT_TRUE(asked);
  ASSERT_NE(e.flow.Wizard(), nullptr);
  EXPECT_TRUE(e.W().isVisible());
  EXPECT_EQ(e.W().Step(), wizard::kChooseStart);
}

// The games a host can offer as they stand: the board's while a person is to move with
// nothing selected, and a save slot's with its turn and funds; never a campaign battle's.
TEST(EntryNetwork, TheBoardsGameAndASlotsAreOfferedAsTheyStand) {
  EntryGame e;
  e.Begin();
  EXPECT_FALSE(e.flow.PositionOnBoard());  // the title's board belongs to nobody
  e.LeaveTitle();
  e.Click(e.W().cmdLoad[1]);
  e.Click(e.W().cmdSelectPlayer[2]);  // 二人で対戦
  e.Click(e.W().cmdSelectMap[2]);
  e.ChooseMap(QStringLiteral("河川の攻防"));
  e.Click(e.W().cmdMapOk);
  e.Click(e.W().Command1);
  QTest::qWait(20);
  EndTurn(e.game);  // RED to move in the first turn
  e.s.Funds = {1234, 4321};
  const auto board = e.flow.PositionOnBoard();
  ASSERT_TRUE(board);
  EXPECT_EQ(board->Side, kRed);
  EXPECT_EQ(board->Funds, (std::array<int32_t, 2>{1234, 4321}));
  EXPECT_EQ(board->MapName, "河川の攻防");
  e.s.SelectedUnit = UnitId(kRed, 1);  // a unit chosen, its move not done
  EXPECT_FALSE(e.flow.PositionOnBoard());
  e.s.SelectedUnit = 0;

  ASSERT_TRUE(SaveSlot(e.game, 4));
  std::string error;
  const auto slot = e.flow.PositionOfSlot(4, error);
  ASSERT_TRUE(slot) << error;
  EXPECT_EQ(slot->Side, kRed);
  EXPECT_EQ(slot->Funds, board->Funds);
  EXPECT_EQ(slot->Units, board->Units);
  EXPECT_EQ(slot->Terrain, board->Terrain);
  EXPECT_FALSE(e.flow.PositionOfSlot(5, error));  // empty
  EXPECT_NE(error.find("セーブデータがありません"), std::string::npos) << error;

  e.s.CampaignGame = 1;
  EXPECT_FALSE(e.flow.PositionOnBoard());
  ASSERT_TRUE(SaveSlot(e.game, 6));
  EXPECT_FALSE(e.flow.PositionOfSlot(6, error));
  EXPECT_NE(error.find("キャンペーン"), std::string::npos) << error;
  e.s.CampaignGame = 0;
}

// A whole way there and back: the program flow hosts a generated map, another program joins
// it, and leaving the network game brings the title back with the link let go and the File
// menu as any game has it.
TEST(EntryNetwork, AHostedGameGoesBackToTheTitleLikeAnyOther) {
  EntryGame e;
  e.Begin();
  QTemporaryDir guestHome;
  QProcess guest;
  WhenShown<NetWaitDialog>([&](NetWaitDialog&) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("DISPLAY"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), guestHome.path());
    guest.setProcessEnvironment(env);
    guest.start(QStringLiteral(VORQ_PROGRAM),
                {"--join", "127.0.0.1:" + QString::number(e.flow.Net()->Port()), "--code",
                 "HJKMNPQR23", "--screenshot", guestHome.filePath("board.png")});
  });
  NetStartOptions n;
  n.Host = true;
  n.Code = "HJKMNPQR23";
  n.Name = "ホスト";
  std::string error;
  n.Position = e.flow.PositionOfGenerated(450, 321, error);
  ASSERT_TRUE(n.Position) << error;
  n.MapName = n.Position->MapName;
  ASSERT_EQ(e.flow.PlayNetwork(n, error), StartFlow::NetStart::Playing) << error;
  ASSERT_NE(e.flow.Net(), nullptr);
  EXPECT_EQ(e.flow.Net()->PeerName().empty(), false);
  auto* board = e.flow.Board();
  auto item = [&](const char* name) {
    return board->findChild<QAction*>(QString::fromLatin1(name));
  };
  EXPECT_FALSE(item("mnuFTitle")->isVisible());
  EXPECT_FALSE(board->Menus().mnuFLoad->menuAction()->isVisible());
  EXPECT_TRUE(item("mnuFNetLeave")->isVisible());
  QTest::qWait(50);  // BLUE's first turn begins
  EXPECT_EQ(e.s.MapName, n.MapName);
  EXPECT_EQ(e.s.PlayerChoice, (std::array<int, 2>{Person, net::kPeerKind}));

  e.flow.LeaveNetwork();
  EXPECT_EQ(e.flow.Net(), nullptr);
  ASSERT_NE(e.flow.Title(), nullptr);
  EXPECT_TRUE(e.flow.Title()->isVisible());
  EXPECT_TRUE(item("mnuFTitle")->isVisible());
  EXPECT_TRUE(board->Menus().mnuFLoad->menuAction()->isVisible());
  EXPECT_FALSE(item("mnuFNetLeave")->isVisible());
  EXPECT_TRUE(item("mnuFNetHost")->isVisible());
  ASSERT_TRUE(guest.waitForFinished(30000));
  EXPECT_EQ(guest.exitCode(), 0) << guest.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace vorq::testing
