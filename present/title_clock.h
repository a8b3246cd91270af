#pragma once

// The title's two clocks. The sparkle ticks every 40 ms along the underline of the name and
// blinks at its left end; after tick 200 it hands over to the page scroll, which slides the
// canvas one page in 20 steps of 10 ms, rests 4 s on every page and comes back to the name
// page after the last one. Both are driven by ticks only, so a test runs them on a fake clock.

#include <optional>

namespace vorq {

// What one sparkle tick asks of the window.
struct SparkleTick {
  bool Show = false;
  bool Hide = false;
  std::optional<int> Left;   // the sparkle's new left, in pixels
  std::optional<int> Frame;  // 0, 1 or 2
  bool StartScroll = false;  // the sparkle timer stops and the page scroll starts
};

// Tick n of the sparkle along an underline from underlineLeft to underlineRight.
SparkleTick SparkleAt(int n, int underlineLeft, int underlineRight);

// What one scroll tick asks of the window.
struct ScrollTick {
  int Step = 0;       // k after the tick: the canvas top is -k × viewport height ÷ 20
  int NextMs = 0;     // when the next tick comes; 0 when the scroll has stopped
  bool Back = false;  // the scroll stopped on the name page and the sparkle starts again
};

inline constexpr int kSparkleMs = 40;
inline constexpr int kScrollStepMs = 10;
inline constexpr int kPageRestMs = 4000;
inline constexpr int kStepsPerPage = 20;
inline constexpr int kGuidePages = 8;  // pages 1 to 8 after the name page
inline constexpr int kLastStep = kStepsPerPage * kGuidePages;

// The title's counters: the sparkle tick n and the scroll step k.
class TitleClock {
 public:
  int SparkleCount() const { return m_n; }
  int ScrollStep() const { return m_k; }
  bool Sparkling() const { return m_sparkling; }
  bool Scrolling() const { return m_scrolling; }

  // A fresh load: the name page, the sparkle from its start.
  void Restart();
  SparkleTick Sparkle(int underlineLeft, int underlineRight);
  ScrollTick Scroll();
  // A click or key: while the guide scrolls or shows (k not 0) it jumps back to the name page
  // and answers false; on the name page it answers true, the way on to the wizard.
  bool Press();
  // The canvas top for step k, with a viewport of the given height.
  static int CanvasTop(int k, int viewportHeight) { return -k * viewportHeight / kStepsPerPage; }

 private:
  int m_n = 0;
  int m_k = 0;
  bool m_sparkling = true;
  bool m_scrolling = false;
};

}  // namespace vorq
