// "ネット対戦" in the wizard's first step: hosting chooses the army and the map as a single
// battle does, then waits for the other player; joining goes to the guest's dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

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

}  // namespace
}  // namespace vorq::testing
