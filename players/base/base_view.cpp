/*
 * Each headless view call appends one line to Log, but only while Recording is set.
 */
#include "players/base/base_view.h"

namespace vorq {

void HeadlessBaseView::Open(int side) {
  if (Recording) Log.push_back("open " + std::to_string(side));
}

// The scores themselves go unlogged; only the side is kept.
void HeadlessBaseView::DrawScores(int side, const float* /*scores300*/) {
  if (Recording) Log.push_back("scores " + std::to_string(side));
}

void HeadlessBaseView::Hide() {
  if (Recording) Log.push_back("hide");
}

}  // namespace vorq
