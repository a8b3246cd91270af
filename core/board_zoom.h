#pragma once

// The zoom of the board window (表示 → 拡大表示): the board and the side panel drawn larger than
// their designed size, together and in proportion. A zoom is a percentage, or
// "ウィンドウに合わせる", where they take the largest size the window holds. Tumeru still chooses
// the designed tile size; the zoom multiplies it. Menus and dialogs keep their own size.
//
// A percentage is the smallest size the board is shown at: the window opens at that size, and a
// larger window (maximised, or pulled wider) shows the board as large as it holds. A window too
// small for the percentage scrolls.

#include <algorithm>
#include <array>
#include <cmath>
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
inline int ReadZoom(const std::optional<std::string>& text);
inline std::string ZoomText(int zoom);

// Ctrl++ and Ctrl+-: the next percentage of the menu above or below the scale shown now (from
// ウィンドウに合わせる as well); at either end the zoom stays.
inline int ZoomIn(double shownScale);
inline int ZoomOut(double shownScale);

// `--zoom PERCENT`: a whole number from 100 to 300; nullopt for anything else.
inline std::optional<int> ZoomFromArgument(std::string_view text);

// Where the zoomed client area stands in the room the window gives it.
struct ZoomFrame {
  double Scale = 1.0;
  int Left = 0, Top = 0;  // centred in a larger room; at 0 where it scrolls
  int Width = 0, Height = 0;
  bool operator==(const ZoomFrame&) const = default;
};

// The largest scale at which a design of designWidth x designHeight fits the room.
inline double FitScale(int designWidth, int designHeight, int roomWidth, int roomHeight);
// The frame for a zoom (a percentage or kZoomFit) in a room.
inline ZoomFrame FrameFor(int zoom, int designWidth, int designHeight, int roomWidth,
                          int roomHeight);
// A length (or a position) of the design at a scale, in whole pixels.
inline int Zoomed(int designLength, double scale);
// The point of the design under a pixel of the zoomed picture (pixel coordinates relative to the
// zoomed picture's top-left corner).
inline int Unzoomed(int pixel, double scale);

// Header-only, so that the map editor, which links nothing of the game, zooms by the same rules.

namespace zoom_detail {

inline std::string_view Trimmed(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

// A whole number of at most four plain digits, nothing else.
inline std::optional<int> SmallNumber(std::string_view t) {
  if (t.empty() || t.size() > 4) return std::nullopt;
  int value = 0;
  for (const char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// A scale taken as the percentage it shows, so that 1.4999 and 1.5 are the same step.
inline int Percent(double scale) {
  return static_cast<int>(std::lround(scale * 100.0));
}

}  // namespace zoom_detail

inline int ReadZoom(const std::optional<std::string>& text) {
  if (!text) return kSmallestZoom;
  const auto value = zoom_detail::SmallNumber(zoom_detail::Trimmed(*text));
  if (!value) return kSmallestZoom;
  if (*value == kZoomFit) return kZoomFit;
  return std::find(kZoomSteps.begin(), kZoomSteps.end(), *value) != kZoomSteps.end()
             ? *value
             : kSmallestZoom;
}

inline std::string ZoomText(int zoom) {
  return std::to_string(zoom);
}

inline int ZoomIn(double shownScale) {
  const int shown = zoom_detail::Percent(shownScale);
  for (const int step : kZoomSteps) {
    if (step > shown) return step;
  }
  return kZoomSteps.back();
}

inline int ZoomOut(double shownScale) {
  const int shown = zoom_detail::Percent(shownScale);
  for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it) {
    if (*it < shown) return *it;
  }
  return kZoomSteps.front();
}

inline std::optional<int> ZoomFromArgument(std::string_view text) {
  const auto value = zoom_detail::SmallNumber(zoom_detail::Trimmed(text));
  if (!value || *value < kSmallestZoom || *value > kLargestZoom) return std::nullopt;
  return value;
}

inline double FitScale(int designWidth, int designHeight, int roomWidth, int roomHeight) {
  if (designWidth < 1 || designHeight < 1) return 1.0;
  const double scale = std::min(static_cast<double>(roomWidth) / designWidth,
                                static_cast<double>(roomHeight) / designHeight);
  return std::max(kSmallestScale, scale);
}

inline int Zoomed(int designLength, double scale) {
  // A half pixel goes down: the pixel whose centre lies on an edge belongs to what starts
  // there, as the painter fills it, and as Unzoomed finds it.
  return static_cast<int>(std::ceil(designLength * scale - 0.5));
}

inline int Unzoomed(int pixel, double scale) {
  if (scale <= 0) return pixel;
  return static_cast<int>(std::floor((pixel + 0.5) / scale));
}

inline ZoomFrame FrameFor(int zoom, int designWidth, int designHeight, int roomWidth,
                          int roomHeight) {
  const double fit = FitScale(designWidth, designHeight, roomWidth, roomHeight);
  ZoomFrame f;
  f.Scale = zoom == kZoomFit ? fit : std::max(zoom / 100.0, fit);
  f.Width = Zoomed(designWidth, f.Scale);
  f.Height = Zoomed(designHeight, f.Scale);
  f.Left = std::max(0, (roomWidth - f.Width) / 2);
  f.Top = std::max(0, (roomHeight - f.Height) / 2);
  return f;
}

}  // namespace vorq
