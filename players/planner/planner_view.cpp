/*
 * Formats the progress line and implements the screenless view, which counts progress reports and,
 * when recording, logs one line per call.
 */
#include "players/planner/planner_view.h"

#include <cmath>
#include <cstdio>

namespace vorq {

std::string PlannerProgressText(int simulations, int budget, double bestScore) {
  char line[96];
  // A non-finite best score prints as 0, and a score of 1520.4 prints as +1520.
  std::snprintf(line, sizeof line, "検討 %d / %d 手  最良 %+.0f", simulations, budget,
                std::isfinite(bestScore) ? bestScore : 0.0);
  return line;
}

void HeadlessPlannerView::Begin(int side, int budget) {
  Reports = 0;
  if (Recording) Log.push_back("Begin " + std::to_string(side) + " " + std::to_string(budget));
}

void HeadlessPlannerView::Progress(int simulations, int budget, double bestScore) {
  ++Reports;
  if (Recording) Log.push_back(PlannerProgressText(simulations, budget, bestScore));
}

void HeadlessPlannerView::End() {
  if (Recording) Log.push_back("End");
}

void HeadlessPlannerView::Hide() {
  if (Recording) Log.push_back("Hide");
}

// Begin zeroes Reports, so with PressStopAfter 3, STOP reads as pressed from a turn's third report
// on, and -1 never presses it.
bool HeadlessPlannerView::StopPressed() {
  return PressStopAfter >= 0 && Reports >= PressStopAfter;
}

}  // namespace vorq
