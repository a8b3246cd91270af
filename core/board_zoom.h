#pragma once

// The zoom of the board window (表示 → 拡大表示): the board and the side panel drawn larger than
// their designed size, together and in proportion. A zoom is a percentage, or
// "ウィンドウに合わせる", where they take the largest size the window holds. Tumeru still chooses
// the designed tile size; the zoom multiplies it. Menus and dialogs keep their own size.
//
// A percentage is the smallest size the board is shown at: the window opens at that size, and a
// larger window (maximised, or pulled wider) shows the board as large as it holds. A window too
// small for the percentage scrolls.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vorq {

// The stored setting "Kakudai": the percentage, or "0" for ウィンドウに合わせる.
inline constexpr const char* kZoomKey = "Kakudai";
inline constexpr int kZoomFit = 0;
inline constexpr std::array<int, 5> kZoomSteps{100, 150, 200, 250, 300};
inline constexpr int kSmallestZoom = 100;
inline constexpr int kLargestZoom = 300;
// No window is so small that the board goes below a quarter of its size.
inline constexpr double kSmallestScale = 0.25;

// "Kakudai": one of the menu's percentages or "0" (blanks around it allowed); anything else,
// none included, is 100.
int ReadZoom(const std::optional<std::string>& text);
std::string ZoomText(int zoom);

// Ctrl++ and Ctrl+-: the next percentage of the menu above or below the scale shown now (from
// ウィンドウに合わせる as well); at either end the zoom stays.
int ZoomIn(double shownScale);
int ZoomOut(double shownScale);

// `--zoom PERCENT`: a whole number from 100 to 300; nullopt for anything else.
std::optional<int> ZoomFromArgument(std::string_view text);

// Where the zoomed client area stands in the room the window gives it.
struct ZoomFrame {
  double Scale = 1.0;
  int Left = 0, Top = 0;  // centred in a larger room; at 0 where it scrolls
  int Width = 0, Height = 0;
  bool operator==(const ZoomFrame&) const = default;
};

// The largest scale at which a design of designWidth x designHeight fits the room.
double FitScale(int designWidth, int designHeight, int roomWidth, int roomHeight);
// The frame for a zoom (a percentage or kZoomFit) in a room.
ZoomFrame FrameFor(int zoom, int designWidth, int designHeight, int roomWidth, int roomHeight);
// A length (or a position) of the design at a scale, in whole pixels.
int Zoomed(int designLength, double scale);
// The point of the design under a pixel of the zoomed picture (pixel coordinates relative to the
// zoomed picture's top-left corner).
int Unzoomed(int pixel, double scale);

}  // namespace vorq
