#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_file.h"
#include "present/ending.h"
#include "support/test_support.h"

namespace vorq {
namespace {

// Lines of 20 pixels, one every 24 pixels from the top of the canvas.
EndingRoll Roll(const std::vector<EndingLine>& lines, int viewHeight = 200) {
  const std::vector<int> heights(lines.size(), 20);
  return EndingRoll(lines, LineTops(0, 20, heights), 20, viewHeight);
}

TEST(Ending, RecordsOfTextSizeAndColour) {
  const auto lines = ParseEnding(
      "\"そして、戦いは終わった。\",14,255,255,255\r\n"
      "\" \",10,0,0,3\r\n"
      "\"製作, Dravel Software\",12,200,180,40\r\n"
      "\"\",10,0,0,0\r\n"
      "\"最後\",16,1,2\r\n"
      "\r\n\r\n");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].Text, "そして、戦いは終わった。");
  EXPECT_EQ(lines[0].Size, 14);
  EXPECT_FALSE(lines[0].IsSpeedMark());
  EXPECT_TRUE(lines[1].IsSpeedMark());
  EXPECT_EQ(lines[1].Blue, 3);
  EXPECT_EQ(lines[2].Text, "製作, Dravel Software");
  EXPECT_EQ(lines[2].Green, 180);
  // An empty text is an empty line, not a speed mark.
  EXPECT_FALSE(lines[3].IsSpeedMark());
  // Items missing at the end read as 0.
  EXPECT_EQ(lines[4].Green, 2);
  EXPECT_EQ(lines[4].Blue, 0);
  EXPECT_TRUE(ParseEnding("").empty());
  EXPECT_TRUE(ParseEnding("\r\n").empty());
}

// A hand-edited file's numbers are bounded where they are read: colours to 0..255, sizes to
// the points a line can be drawn at, a speed mark's speed to kMaxScrollSpeed; the fade of
// such a line stays a colour (its arithmetic overflowed before).
TEST(Ending, NumbersBeyondWhatCanBeShownAreBoundedWhereRead) {
  auto lines = ParseEnding(
      "\"x\",99999,-5,300,999999999\r\n"
      "\" \",-7,0,0,999999999\r\n"
      "\"y\",0,255,255,255\r\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].Size, kMaxLinePoints);
  EXPECT_EQ((Rgb{lines[0].Red, lines[0].Green, lines[0].Blue}), (Rgb{0, 255, 255}));
  EXPECT_EQ(lines[1].Size, 1);
  EXPECT_EQ(lines[1].Blue, kMaxScrollSpeed);
  EXPECT_EQ(lines[2].Size, 1);

  lines.resize(8, lines[0]);
  EndingRoll roll = Roll(lines);
  for (int tick = 0; tick < 10000 && roll.CurrentPhase() != EndingRoll::Phase::Done; ++tick) {
    roll.ScrollTick();
    roll.FinaleTick();
    for (size_t j = 0; j < roll.LineCount(); ++j) {
      const Rgb c = roll.Colour(j);
      for (int v : {c.Red, c.Green, c.Blue}) ASSERT_TRUE(v >= 0 && v <= 255) << j;
    }
  }
  EXPECT_EQ(roll.CurrentPhase(), EndingRoll::Phase::Done);
}

TEST(Ending, AMissingOrEmptyFileIsNamedInTheMessage) {
  testing::TempFolder dir;
  std::string error;
  EXPECT_FALSE(LoadEnding(dir.Path(), error));
  EXPECT_NE(error.find("ending.dll"), std::string::npos);
  ASSERT_TRUE(WriteTextFileAtomic(dir.Path() / "ending.dll", "\r\n"));
  error.clear();
  EXPECT_FALSE(LoadEnding(dir.Path(), error));
  EXPECT_NE(error.find("ending.dll"), std::string::npos);
  ASSERT_TRUE(WriteTextFileAtomic(dir.Path() / "ending.dll", "\"終\",12,255,255,255\r\n"));
  const auto lines = LoadEnding(dir.Path(), error);
  ASSERT_TRUE(lines);
  EXPECT_EQ((*lines)[0].Text, "終");
}

TEST(Ending, LinesStandOneAndAFifthOfTheLineBeforeApart) {
  EXPECT_EQ(LineTops(100, 20, {10, 30, 20}), (std::vector<int>{124, 136, 172}));
}

TEST(Ending, SpeedMarksChangeTheSpeedWhenTheyReachTheTop) {
  // Line 3 (top 96) speeds the roll up to 3 pixels a tick, line 8 (top 216) slows it to 1.
  std::vector<EndingLine> lines(40, EndingLine{"x", 12, 255, 255, 255});
  lines[3] = {" ", 12, 0, 0, 3};
  lines[8] = {" ", 12, 0, 0, 1};
  EndingRoll roll = Roll(lines);
  std::vector<int> speeds;
  for (int tick = 1; tick <= 150; ++tick) {
    roll.ScrollTick();
    speeds.push_back(roll.Speed());
  }
  // 96 ticks of 1 pixel bring line 3 to the top, and that tick sets the new speed.
  EXPECT_EQ(speeds[94], 1);
  EXPECT_EQ(speeds[95], 3);
  // Line 8 reaches the top at -216: 96 + 3 × 40 after tick 136.
  EXPECT_EQ(speeds[134], 3);
  EXPECT_EQ(speeds[135], 1);
  EXPECT_EQ(roll.CanvasTop(), -96 - 3 * 40 - 14);
  EXPECT_EQ(roll.CurrentPhase(), EndingRoll::Phase::Scroll);
}

TEST(Ending, ASpeedMarkOfZeroCannotStopTheRoll) {
  std::vector<EndingLine> lines(40, EndingLine{"x", 12, 255, 255, 255});
  lines[0] = {" ", 12, 0, 0, 0};
  EndingRoll roll = Roll(lines);
  for (int tick = 0; tick < 30; ++tick) roll.ScrollTick();
  EXPECT_EQ(roll.Speed(), 1);
  EXPECT_EQ(roll.CanvasTop(), -30);
}

TEST(Ending, TheFinalePausesFadesTheLastSixLinesAndFadesTheEndIn) {
  std::vector<EndingLine> lines(8, EndingLine{"x", 12, 200, 100, 50});
  lines[0] = {"first", 12, 255, 255, 255};
  lines[1] = {"second", 12, 255, 255, 255};
  EndingRoll roll = Roll(lines);
  // The last line (top 192) rises past the middle, (200 - 20) / 2 = 90: the canvas at -103.
  int ticks = 0;
  while (roll.CurrentPhase() == EndingRoll::Phase::Scroll && ticks < 1000) {
    roll.ScrollTick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 103);
  EXPECT_FALSE(roll.Closable());
  roll.ScrollTick();  // the scroll has stopped
  EXPECT_EQ(roll.CanvasTop(), -103);

  struct Step {
    int finaleTicks;  // in all, since the finale began
    Rgb faded;        // lines 2 to 7
    Rgb last;         // line 7
    bool theEnd;
  };
  const Step steps[] = {
      {20, {200, 100, 50}, {200, 100, 50}, false},  // one second's pause, nothing changed
      {21, {200, 100, 50}, {200, 100, 50}, false},  // t = 1: factor 1
      {46, {100, 50, 25}, {100, 50, 25}, false},    // t = 1.5
      {70, {4, 2, 1}, {4, 2, 1}, false},            // t = 1.98
      {71, {0, 0, 0}, {0, 0, 0}, true},             // t = 2: black, "The End" in black
      {96, {0, 0, 0}, {128, 128, 128}, true},       // t = 2.5: 127.5 to the even 128
      {121, {0, 0, 0}, {255, 255, 255}, true},      // t = 3: white, and the end
  };
  int done = 0;
  for (const Step& s : steps) {
    while (done < s.finaleTicks) {
      EXPECT_FALSE(roll.Closable()) << done;
      roll.FinaleTick();
      ++done;
    }
    EXPECT_EQ(roll.Colour(2), s.faded) << s.finaleTicks;
    EXPECT_EQ(roll.Colour(7), s.last) << s.finaleTicks;
    EXPECT_EQ(roll.Line(7).Text == kTheEnd, s.theEnd) << s.finaleTicks;
  }
  EXPECT_TRUE(roll.Closable());
  // Lines before the last six keep their colour; "The End" is large and takes the place of
  // the line before it.
  EXPECT_EQ(roll.Colour(1), (Rgb{255, 255, 255}));
  EXPECT_EQ(roll.Line(7).Size, 24);
  EXPECT_EQ(roll.Top(7), roll.Top(6));
}

}  // namespace
}  // namespace vorq
