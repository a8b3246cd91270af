#pragma once

// What the operations staff shows while it thinks: the small window "作戦参謀 思考中" with
// how much of the turn's budget of simulations is spent and the score of the best plan found
// so far, and a STOP button that plays that plan at once. The player talks to its window
// only through this interface; the Qt window implements it in players/planner/gui, the
// headless view below serves the arena and the tests.

#include <string>
#include <vector>

namespace vorq {

// The window's caption.
inline constexpr const char* kPlannerCaption = "作戦参謀 思考中";

// The line that tells the search's progress, e.g. "検討 120 / 600 手  最良 +1520".
std::string PlannerProgressText(int simulations, int budget, double bestScore);

class PlannerView {
 public:
  virtual ~PlannerView() = default;

  // The thinking starts for a side: the window is placed beside the board and shown.
  virtual void Begin(int /*side*/, int /*budget*/) {}
  // After every generation of plans.
  virtual void Progress(int /*simulations*/, int /*budget*/, double /*bestScore*/) {}
  // The thinking is over; the plan is being played.
  virtual void End() {}
  // The window is hidden for good (the game is over or the thinking is not to be shown).
  virtual void Hide() {}
  // STOP was pressed since Begin: play the best plan found so far.
  virtual bool StopPressed() { return false; }
};

// The window without a screen. When recording, it keeps one line per call so a test can see
// what the staff showed; PressStopAfter presses STOP after that many progress reports.
class HeadlessPlannerView : public PlannerView {
 public:
  bool Recording = false;
  std::vector<std::string> Log;
  int PressStopAfter = -1;
  int Reports = 0;

  void Begin(int side, int budget) override;
  void Progress(int simulations, int budget, double bestScore) override;
  void End() override;
  void Hide() override;
  bool StopPressed() override;
};

}  // namespace vorq
