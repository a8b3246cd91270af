#pragma once

// What a person watching the board sees of a computer player's turn beyond the board itself:
// the banner that opens each turn and the glide of a unit along its way. The board window
// shows them at the pace the person chose and may wait for them; a game without a window (the
// arena, the tests of the rules, the planner's simulations) has no watch at all, works out no
// path and never waits.

#include <vector>

namespace vorq {

class WatchView {
 public:
  virtual ~WatchView() = default;
  // A side's turn begins (turn number as the panel shows it).
  virtual void TurnBegins(int /*side*/, int /*turn*/) {}
  // A computer player's unit (id) is about to go along path (its own cell first, the cell it
  // takes last); the picture is put onto the last cell right after.
  virtual void UnitGlides(int /*id*/, const std::vector<int>& /*path*/) {}
};

}  // namespace vorq
