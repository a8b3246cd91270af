#pragma once

// Where a computer player's thinking window stands: beside the main window, never over the
// board when the screens leave room elsewhere. Plain arithmetic on screen rectangles, so the
// rule is the same for every thinking window and is tried without a screen.

#include <optional>
#include <vector>

namespace vorq {

// A rectangle on the desktop, in pixels; Left/Top is its first pixel.
struct ScreenRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  int Right() const { return Left + Width; }   // one past the last column
  int Bottom() const { return Top + Height; }  // one past the last row
  bool Contains(const ScreenRect& r) const {
    return r.Left >= Left && r.Top >= Top && r.Right() <= Right() && r.Bottom() <= Bottom();
  }
  bool Intersects(const ScreenRect& r) const {
    return r.Left < Right() && Left < r.Right() && r.Top < Bottom() && Top < r.Bottom();
  }
  bool operator==(const ScreenRect&) const = default;
};

struct ScreenPoint {
  int X = 0, Y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// Which edge of the main window the window went to; Old when no side had room and the
// classic rule (below the main window, moved up to fit the screen) placed it.
enum class PlaceSide { Right, Below, Left, Old, Remembered };

struct WindowPlace {
  ScreenPoint At;  // top left corner of the window's frame
  PlaceSide Side = PlaceSide::Old;
};

// The frame's top left corner for a thinking window of `size` (its frame) shown for `side`
// (0 BLUE, 1 RED), given the main window's frame and the screens' available areas.
//
// Right of the main window, else below it, else left of it, on whichever screen has room
// there (the main window's screen first). Beside the main window BLUE's window stands level
// with its top and RED's with its foot, and below it RED's is flush left and BLUE's flush
// right, so that both sides' windows can be seen at once in a game of two computers. Only when
// no side has room does the classic rule apply: below the main window, moved up to fit its
// screen. A position the person chose by moving the window (`remembered`) wins over all of
// this, pulled just far enough to lie wholly on a screen when the screens have shrunk since.
WindowPlace PlaceThinkingWindow(const ScreenRect& main, const std::vector<ScreenRect>& screens,
                                int width, int height, int side,
                                std::optional<ScreenPoint> remembered = std::nullopt);

}  // namespace vorq
