// The title's sparkle and page scroll on a fake clock.

#include <gtest/gtest.h>

#include "present/title_clock.h"
#include "present/unit_guide.h"

namespace vorq {
namespace {

TEST(TitleClock, SparkleRunsAlongTheUnderlineAndBlinksAtItsLeftEnd) {
  // An underline from 100 to 510: 410 pixels long.
  struct Case {
    int N;
    bool Show, Hide;
    std::optional<int> Left, Frame;
    bool Scroll;
  };
  const Case cases[] = {
      {0, true, false, std::nullopt, 0, false},
      {1, false, false, 510 - 16 - 10, std::nullopt, false},
      {20, false, false, 510 - 16 - 200, std::nullopt, false},
      {40, false, false, 510 - 16 - 400, std::nullopt, false},
      {41, false, false, 100 - 16, 1, false},
      {42, false, false, std::nullopt, std::nullopt, false},
      {43, false, false, std::nullopt, 2, false},
      {45, false, false, std::nullopt, 1, false},
      {47, false, false, std::nullopt, 0, false},
      {49, false, true, std::nullopt, std::nullopt, false},
      {120, false, false, std::nullopt, std::nullopt, false},
      {200, false, false, std::nullopt, std::nullopt, true},
  };
  for (const Case& c : cases) {
    const SparkleTick t = SparkleAt(c.N, 100, 510);
    EXPECT_EQ(t.Show, c.Show) << c.N;
    EXPECT_EQ(t.Hide, c.Hide) << c.N;
    EXPECT_EQ(t.Left, c.Left) << c.N;
    EXPECT_EQ(t.Frame, c.Frame) << c.N;
    EXPECT_EQ(t.StartScroll, c.Scroll) << c.N;
  }
}

// Runs the clock as the window's timers would, keeping the time in milliseconds.
struct FakeTitle {
  TitleClock clock;
  long long now = 0;
  int nextScroll = -1;                           // ms until the next scroll tick, -1 while stopped
  std::vector<std::pair<long long, int>> pages;  // (time, page) whenever a page is whole

  void RunFor(long long ms) {
    const long long end = now + ms;
    while (now < end) {
      if (clock.Sparkling()) {
        now += kSparkleMs;
        if (clock.Sparkle(0, 100).StartScroll) nextScroll = kScrollStepMs;
      } else if (clock.Scrolling()) {
        now += nextScroll;
        const ScrollTick t = clock.Scroll();
        nextScroll = t.NextMs;
        if (!t.Back && t.Step % kStepsPerPage == 0) pages.push_back({now, t.Step / 20});
      } else {
        return;
      }
    }
  }
};

TEST(TitleClock, PagesSlideInOverTwentyStepsRestFourSecondsAndComeBack) {
  FakeTitle f;
  f.RunFor(201 * kSparkleMs);  // sparkle ticks 0 to 200
  EXPECT_TRUE(f.clock.Scrolling());
  EXPECT_EQ(f.clock.ScrollStep(), 0);
  f.RunFor(8 * (kPageRestMs + 20 * kScrollStepMs));
  ASSERT_EQ(f.pages.size(), 8u);
  for (size_t i = 0; i < f.pages.size(); ++i) {
    EXPECT_EQ(f.pages[i].second, static_cast<int>(i) + 1);
    // Page i + 1 is whole after the sparkle, its own 20 steps and i rests, each followed by
    // the 19 steps that remain of the next slide.
    EXPECT_EQ(f.pages[i].first, 8040 + 200 + static_cast<long long>(i) * (4000 + 190));
  }
  EXPECT_TRUE(f.clock.Sparkling());  // the last page rested: the name page again
  EXPECT_EQ(f.clock.ScrollStep(), 0);
  EXPECT_EQ(TitleClock::CanvasTop(30, 400), -600);
}

TEST(TitleClock, AKeyOnAGuidePageReturnsToTheNamePageAndASecondOpensTheWizard) {
  FakeTitle f;
  f.RunFor(8040 + 200 + 2 * 4190);  // page 3 of the guide is in view
  ASSERT_EQ(f.clock.ScrollStep(), 60);
  EXPECT_FALSE(f.clock.Press());
  EXPECT_EQ(f.clock.ScrollStep(), 0);
  EXPECT_TRUE(f.clock.Sparkling());
  EXPECT_FALSE(f.clock.Scrolling());
  EXPECT_EQ(f.clock.SparkleCount(), 0);
  EXPECT_TRUE(f.clock.Press());
}

TEST(UnitGuide, DescriptionsAreFiveLinesEachEnded) {
  EXPECT_EQ(
      GuideDescription(2),
      "  序盤の戦闘に欠かせないユニット。\n特に道路で大変足が早く、その快速を行かした活用が重要。"
      "\n\n歩兵に強く、\n戦車に弱い。\n");
  EXPECT_STREQ(kUnitGuide[6].Name, "移動砲");
  EXPECT_EQ(GuideDescription(7), "");
}

}  // namespace
}  // namespace vorq
