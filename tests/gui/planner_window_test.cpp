// The operations staff's window "作戦参謀 思考中": its bar, line and STOP, and the staff
// thinking a turn in the game program's window, stopped there or not.

#include <gtest/gtest.h>
#include <QTimer>

#include "gui/gui_fixture.h"
#include "players/planner/gui/planner_window.h"
#include "players/planner/planner_player.h"

namespace vorq::testing {
namespace {

TEST(PlannerWindow, BarLineStopAndCloseBox) {
  QWidget main;
  QtPlannerView view(&main);
  EXPECT_EQ(view.Window(), nullptr);
  EXPECT_FALSE(view.StopPressed());
  view.Begin(kRed, 100);
  PlannerWindow* w = view.Window();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("作戦参謀 思考中"));
  EXPECT_EQ(w->prgKentou->maximum(), 100);
  EXPECT_EQ(w->prgKentou->value(), 0);

  view.Progress(40, 100, 512.3);
  EXPECT_EQ(w->prgKentou->value(), 40);
  EXPECT_EQ(w->lblKentou->text(), QStringLiteral("検討 40 / 100 手  最良 +512"));

  w->cmdStop->click();
  EXPECT_TRUE(view.StopPressed());
  EXPECT_FALSE(w->cmdStop->isEnabled());
  view.End();

  // The close box hides it; the next turn brings it back with STOP ready again.
  w->close();
  EXPECT_FALSE(w->isVisible());
  view.Begin(kBlue, 50);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(view.StopPressed());
  EXPECT_TRUE(w->cmdStop->isEnabled());
}

struct StaffGame : WindowGame {
  PlannerPlayer* staff = nullptr;
  PlannerWindow* Window() {
    auto* v = dynamic_cast<QtPlannerView*>(&staff->View());
    return v ? v->Window() : nullptr;
  }
  explicit StaffGame(int budget) {
    InstallPlannerWindow(game, window.get());
    staff = dynamic_cast<PlannerPlayer*>(game.Players[Planner]);
    staff->SetBudget(budget);
    staff->SetThreads(1);
    s.BattleDisplay = false;
    StartBoard(PlainBoard(), {{45, 0, 0}, {47, 0, 1}, {250, 1, 0}, {230, 1, 1}});
    s.PlayerChoice = {Planner, Person};
  }
};

TEST(PlannerWindow, StaffThinksATurnInTheProgramsWindow) {
  StaffGame g(60);
  ASSERT_NE(g.staff, nullptr);
  HandOverTurn(g.game);
  PlannerWindow* w = g.Window();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(g.staff->LastSearch.Simulations, 60);
  EXPECT_EQ(w->prgKentou->value(), 60);
  EXPECT_FALSE(w->cmdStop->isEnabled());
  EXPECT_EQ(g.s.Units[kBlue][1].Acted, 1);
  EXPECT_EQ(g.s.Units[kBlue][2].Acted, 1);
}

TEST(PlannerWindow, StopPlaysTheBestPlanFoundSoFar) {
  StaffGame g(5000);
  // Pressed once the staff first lets the window's events run, after its first generation.
  QTimer::singleShot(0, [&g] {
    if (PlannerWindow* w = g.Window()) w->cmdStop->click();
  });
  HandOverTurn(g.game);
  EXPECT_LT(g.staff->LastSearch.Simulations, 5000);
  EXPECT_EQ(g.staff->LastSearch.Generations, 1);
  EXPECT_EQ(g.s.Units[kBlue][1].Acted, 1);
  EXPECT_EQ(g.s.Units[kBlue][2].Acted, 1);
}

}  // namespace
}  // namespace vorq::testing
