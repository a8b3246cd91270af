// The zoom of the board window: the stored setting, the command-line value, the steps of
// Ctrl++ / Ctrl+-, the frame in the window's room, and the way a pixel of the zoomed board
// finds its cell.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "core/board_layout.h"
#include "core/board_zoom.h"

namespace vorq {
namespace {

TEST(BoardZoom, StoredSettingReadsAMenuStepOrFitAndElseOneHundred) {
  const std::vector<std::pair<std::optional<std::string>, int>> cases = {
      {std::nullopt, 100}, {"100", 100}, {"150", 150},  {" 250 ", 250}, {"300", 300},
      {"0", kZoomFit},     {"175", 100}, {"400", 100},  {"-150", 100},  {"", 100},
      {"2x", 100},         {"abc", 100}, {"99999", 100}};
  for (const auto& [text, zoom] : cases) EXPECT_EQ(ReadZoom(text), zoom) << text.value_or("<none>");
  for (const int step : kZoomSteps) EXPECT_EQ(ReadZoom(ZoomText(step)), step);
  EXPECT_EQ(ReadZoom(ZoomText(kZoomFit)), kZoomFit);
}

TEST(BoardZoom, CommandLineTakesAWholeNumberFromOneHundredToThreeHundred) {
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"100", 100}, {"200", 200}, {"175", 175}, {"300", 300},  {"99", {}},
      {"301", {}},  {"0", {}},    {"-200", {}}, {"", {}},      {"200%", {}},
      {"1.5", {}},  {"zwei", {}}, {"2e2", {}},  {"00200", {}}, {"999999999999", {}}};
  for (const auto& [text, zoom] : cases) EXPECT_EQ(ZoomFromArgument(text), zoom) << text;
}

TEST(BoardZoom, StepsGoToTheNextMenuPercentageFromWhatIsShown) {
  EXPECT_EQ(ZoomIn(1.0), 150);
  EXPECT_EQ(ZoomIn(1.5), 200);
  EXPECT_EQ(ZoomIn(1.4999), 200);  // a fitted 150 % is 150 %
  EXPECT_EQ(ZoomIn(1.7), 200);
  EXPECT_EQ(ZoomIn(3.0), 300);
  EXPECT_EQ(ZoomIn(0.6), 100);
  EXPECT_EQ(ZoomOut(3.0), 250);
  EXPECT_EQ(ZoomOut(1.7), 150);
  EXPECT_EQ(ZoomOut(1.0), 100);
  EXPECT_EQ(ZoomOut(4.2), 300);
}

TEST(BoardZoom, FramesFitTheRoomCentredAndKeepTheProportions) {
  // 784 x 504 is the client at the full tile.
  struct Case {
    int Zoom, RoomW, RoomH;
    ZoomFrame Want;
  };
  const std::vector<Case> cases = {
      {100, 784, 504, {1.0, 0, 0, 784, 504}},
      {200, 1568, 1008, {2.0, 0, 0, 1568, 1008}},
      {150, 1176, 756, {1.5, 0, 0, 1176, 756}},
      // A larger room: the board grows as far as the height allows, centred across.
      {100, 1920, 1008, {2.0, 176, 0, 1568, 1008}},
      // A room too small for the percentage: it scrolls from the top left.
      {300, 1000, 600, {3.0, 0, 0, 2352, 1512}},
      // Fit: the largest size the room holds, even below the design.
      {kZoomFit, 392, 400, {0.5, 0, 74, 392, 252}},
      {kZoomFit, 1920, 1020, {1020.0 / 504, 166, 0, 1587, 1020}},
      // No room at all: a quarter of the size, not nothing.
      {kZoomFit, 0, 0, {0.25, 0, 0, 196, 126}},
  };
  for (const Case& c : cases) {
    const ZoomFrame f = FrameFor(c.Zoom, 784, 504, c.RoomW, c.RoomH);
    EXPECT_DOUBLE_EQ(f.Scale, c.Want.Scale) << c.Zoom << " in " << c.RoomW << "x" << c.RoomH;
    EXPECT_EQ(std::tie(f.Left, f.Top, f.Width, f.Height),
              std::tie(c.Want.Left, c.Want.Top, c.Want.Width, c.Want.Height))
        << c.Zoom << " in " << c.RoomW << "x" << c.RoomH;
    // Proportions: width and height grow alike to within the rounding of one pixel.
    EXPECT_NEAR(f.Width * 504.0 / 784.0, f.Height, 1.0);
  }
}

TEST(BoardZoom, CellFindingMatchesTheTilesAtTheDesignedSize) {
  // The closed form agrees with a search of every tile at each tile size, at every point.
  for (const int tumeru : {0, 1, 2, 7, -3, -10}) {
    const BoardLayout b(tumeru);
    for (int y = -2; y < b.ClientHeight(); ++y) {
      for (int x = -2; x < b.PanelLeft() + 4; ++x) {
        int want = -1;
        for (int c = 0; c < 300 && want < 0; ++c) {
          const int l = b.CellLeft(c), t = b.CellTop(c);
          if (x >= l && x < l + b.Tile && y >= t && y < t + b.Tile) want = c;
        }
        ASSERT_EQ(b.CellAt(x, y), want) << "Tumeru " << tumeru << " at " << x << "," << y;
      }
    }
  }
}

// A press, a hover or the keyboard cursor at any zoom: every pixel the zoomed tile of a cell
// covers finds that cell, and the centre of the cell drawn at the zoom is inside it.
TEST(BoardZoom, EveryZoomedPixelOfACellFindsThatCell) {
  const std::vector<int> cells = {0, 1, 19, 20, 21, 150, 151, 280, 298, 299};
  for (const int tumeru : {0, 2, -3}) {
    const BoardLayout b(tumeru);
    for (const double scale : {1.0, 1.5, 2.0, 2.5, 3.0, 1.3, 2.0238}) {
      for (const int cell : cells) {
        const int left = b.CellLeft(cell), top = b.CellTop(cell);
        // The zoomed tile covers these whole pixels (its edges are shared by rounding).
        const int x0 = Zoomed(left, scale), x1 = Zoomed(left + b.Tile, scale);
        const int y0 = Zoomed(top, scale), y1 = Zoomed(top + b.Tile, scale);
        for (const auto& [x, y] :
             std::vector<std::pair<int, int>>{{x0, y0},
                                              {x1 - 1, y0},
                                              {x0, y1 - 1},
                                              {x1 - 1, y1 - 1},
                                              {(x0 + x1) / 2, (y0 + y1) / 2}}) {
          EXPECT_EQ(b.CellAt(Unzoomed(x, scale), Unzoomed(y, scale)), cell)
              << "Tumeru " << tumeru << " scale " << scale << " cell " << cell << " at " << x << ","
              << y;
        }
      }
      // The background left of the board and above the top row finds no cell.
      EXPECT_EQ(b.CellAt(Unzoomed(Zoomed(3, scale), scale), Unzoomed(Zoomed(3, scale), scale)), -1);
    }
  }
}

}  // namespace
}  // namespace vorq
