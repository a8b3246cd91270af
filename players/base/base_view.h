#pragma once

// What the base computer player shows of its thinking: the window "COMPUTER" beside the main
// window with the cell scores of the unit it moves as a colour map. The player talks to its
// window only through this interface; the Qt window implements it in players/gui, the
// headless view below serves the tests.

#include <string>
#include <vector>

namespace vorq {

class BaseView {
 public:
  virtual ~BaseView() = default;

  // The turn of side begins with the thinking shown: the window goes beside the main window
  // (flush left for RED, flush right for BLUE) and is shown.
  virtual void Open(int /*side*/) {}
  // The 300 cell scores as a colour map; a hidden window is first placed for side as Open
  // places it.
  virtual void DrawScores(int /*side*/, const float* /*scores300*/) {}
  // The thinking is not shown (switched off, or the turn was stopped).
  virtual void Hide() {}
};

// The window without a screen. When recording, it keeps one line per call so a test can see
// what the player showed.
class HeadlessBaseView : public BaseView {
 public:
  bool Recording = false;
  std::vector<std::string> Log;

  void Open(int side) override;
  void DrawScores(int side, const float* scores300) override;
  void Hide() override;
};

}  // namespace vorq
