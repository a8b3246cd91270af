// The ending text (data/ending.dll): it loads or is refused with a message, and the roll it
// gives shows colours of a byte, moves down the canvas and ends (scroll, then the finale) in
// a bounded number of ticks. Line heights are taken as the window gives them, roughly 1.4
// pixels per point.

#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "present/ending.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorq;
  fuzz::Match m;
  fuzz::WriteFile(m.game.DataFile(kEndingFile), data, size);
  std::string error;
  const auto lines = LoadEnding(m.game.DataDir(), error);
  if (!lines) {
    if (error.empty()) fuzz::Fail("an ending refused without a message");
    return 0;
  }
  std::vector<int> heights;
  for (const EndingLine& l : *lines) {
    if (l.Size < 1 || l.Size > kMaxLinePoints) fuzz::Fail("a size out of range");
    heights.push_back(l.Size * 7 / 5 + 2);
  }
  constexpr int kView = 400;
  const std::vector<int> tops = LineTops(kView - 30, 25, heights);
  for (size_t j = 1; j < tops.size(); ++j)
    if (tops[j] <= tops[j - 1]) fuzz::Fail("lines do not stand below each other");
  EndingRoll roll(*lines, tops, heights.back(), kView);

  // Each tick moves the canvas at least a pixel: the scroll ends within the canvas' height.
  const long long scrollBound = static_cast<long long>(tops.back()) + kView + 2;
  long long ticks = 0;
  int canvas = roll.CanvasTop();
  while (roll.CurrentPhase() == EndingRoll::Phase::Scroll) {
    if (++ticks > scrollBound) fuzz::Fail("the scroll does not end");
    roll.ScrollTick();
    if (roll.CanvasTop() >= canvas) fuzz::Fail("the canvas stood still");
    canvas = roll.CanvasTop();
  }
  for (int tick = 0; roll.CurrentPhase() == EndingRoll::Phase::Finale; ++tick) {
    if (tick > 200) fuzz::Fail("the finale does not end");
    roll.FinaleTick();
    for (size_t j = 0; j < roll.LineCount(); ++j) {
      const Rgb c = roll.Colour(j);
      for (int v : {c.Red, c.Green, c.Blue})
        if (v < 0 || v > 255) fuzz::Fail("a colour beyond a byte");
    }
  }
  if (!roll.Closable()) fuzz::Fail("the roll ended but cannot be closed");
  return 0;
}
