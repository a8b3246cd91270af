#include "core/board_zoom.h"

#include <algorithm>
#include <cmath>

namespace vorq {

namespace {

std::string_view Trimmed(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

// A whole number of at most four plain digits, nothing else.
std::optional<int> SmallNumber(std::string_view t) {
  if (t.empty() || t.size() > 4) return std::nullopt;
  int value = 0;
  for (const char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// A scale taken as the percentage it shows, so that 1.4999 and 1.5 are the same step.
int Percent(double scale) {
  return static_cast<int>(std::lround(scale * 100.0));
}

}  // namespace

int ReadZoom(const std::optional<std::string>& text) {
  if (!text) return kSmallestZoom;
  const auto value = SmallNumber(Trimmed(*text));
  if (!value) return kSmallestZoom;
  if (*value == kZoomFit) return kZoomFit;
  return std::find(kZoomSteps.begin(), kZoomSteps.end(), *value) != kZoomSteps.end()
             ? *value
             : kSmallestZoom;
}

std::string ZoomText(int zoom) {
  return std::to_string(zoom);
}

int ZoomIn(double shownScale) {
  const int shown = Percent(shownScale);
  for (const int step : kZoomSteps) {
    if (step > shown) return step;
  }
  return kZoomSteps.back();
}

int ZoomOut(double shownScale) {
  const int shown = Percent(shownScale);
  for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it) {
    if (*it < shown) return *it;
  }
  return kZoomSteps.front();
}

std::optional<int> ZoomFromArgument(std::string_view text) {
  const auto value = SmallNumber(Trimmed(text));
  if (!value || *value < kSmallestZoom || *value > kLargestZoom) return std::nullopt;
  return value;
}

double FitScale(int designWidth, int designHeight, int roomWidth, int roomHeight) {
  if (designWidth < 1 || designHeight < 1) return 1.0;
  const double scale = std::min(static_cast<double>(roomWidth) / designWidth,
                                static_cast<double>(roomHeight) / designHeight);
  return std::max(kSmallestScale, scale);
}

int Zoomed(int designLength, double scale) {
  // A half pixel goes down: the pixel whose centre lies on an edge belongs to what starts
  // there, as the painter fills it, and as Unzoomed finds it.
  return static_cast<int>(std::ceil(designLength * scale - 0.5));
}

int Unzoomed(int pixel, double scale) {
  if (scale <= 0) return pixel;
  return static_cast<int>(std::floor((pixel + 0.5) / scale));
}

ZoomFrame FrameFor(int zoom, int designWidth, int designHeight, int roomWidth, int roomHeight) {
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
