// Where the thinking windows stand on the common screens: beside the main window, never over
// it while any side has room, else by the classic rule; a place the person chose, kept on the
// screens there are now.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "players/window_place.h"

namespace vorq {
namespace {

// The main window is 784 x 530 (board, side panel and menu bar) and stands centred on its
// screen; the thinking windows' frames: the base player's, General ドラベル's and Miskel's.
constexpr int kMainWidth = 784, kMainHeight = 530;
ScreenRect Centred(const ScreenRect& screen) {
  return {screen.Left + (screen.Width - kMainWidth) / 2,
          screen.Top + (screen.Height - kMainHeight) / 2, kMainWidth, kMainHeight};
}
struct Size {
  int W, H;
};
constexpr Size kBase{273, 213}, kDravel{272, 110}, kMiskel{570, 235};

const ScreenRect k1024{0, 0, 1024, 768}, k1280{0, 0, 1280, 1024}, k1920{0, 0, 1920, 1080};

TEST(ThinkingWindowPlace, BesideTheMainWindowWhereTheScreensHaveRoom) {
  const struct Row {
    std::string name;
    std::vector<ScreenRect> screens;
    ScreenRect main;
    Size window;
    int side;
    ScreenPoint at;
    PlaceSide placed;
  } rows[] = {
      // 1920 x 1080: right of the board, BLUE's level with its top, RED's with its foot.
      {"1920 base BLUE", {k1920}, Centred(k1920), kBase, 0, {1352, 275}, PlaceSide::Right},
      {"1920 base RED", {k1920}, Centred(k1920), kBase, 1, {1352, 805 - 213}, PlaceSide::Right},
      // Miskel's wide window misses the right side by two pixels and goes below.
      {"1920 Miskel RED", {k1920}, Centred(k1920), kMiskel, 1, {568, 805}, PlaceSide::Below},
      // 1280 x 1024: 248 pixels on either side are too few, the 247 below are enough.
      {"1280 base BLUE", {k1280}, Centred(k1280), kBase, 0, {1032 - 273, 777}, PlaceSide::Below},
      {"1280 base RED", {k1280}, Centred(k1280), kBase, 1, {248, 777}, PlaceSide::Below},
      {"1280 Dravel RED", {k1280}, Centred(k1280), kDravel, 1, {248, 777}, PlaceSide::Below},
      {"1280 Miskel BLUE",
       {k1280},
       Centred(k1280),
       kMiskel,
       0,
       {1032 - 570, 777},
       PlaceSide::Below},
      // A main window moved to the top left leaves room right of it.
      {"1280 main at the top left",
       {k1280},
       {0, 0, kMainWidth, kMainHeight},
       kBase,
       1,
       {784, 530 - 213},
       PlaceSide::Right},
      {"1280 main in the top right corner",
       {k1280},
       {496, 0, kMainWidth, kMainHeight},
       kBase,
       0,
       {496 + 784 - 273, 530},
       PlaceSide::Below},
      // 1024 x 768: no room on any side, so below the board, its foot on the screen's foot.
      {"1024 base BLUE", {k1024}, Centred(k1024), kBase, 0, {904 - 273, 768 - 213}, PlaceSide::Old},
      {"1024 base RED", {k1024}, Centred(k1024), kBase, 1, {120, 768 - 213}, PlaceSide::Old},
      // The general's low window just fits below.
      {"1024 Dravel RED", {k1024}, Centred(k1024), kDravel, 1, {120, 649}, PlaceSide::Below},
      // A taskbar takes the foot of the screen: the available area counts, not the screen.
      {"1280 over a taskbar",
       {{0, 0, 1280, 980}},
       Centred(k1280),
       kBase,
       0,
       {1032 - 273, 980 - 213},
       PlaceSide::Old},
      // Two screens: the window crosses to the other one when the main window's has no room.
      {"two screens, main at the first's right edge",
       {k1280, {1280, 0, 1920, 1080}},
       {496, 0, kMainWidth, kMainHeight},
       kBase,
       0,
       {1280, 0},
       PlaceSide::Right},
      {"two screens, the other set lower: the window slides down onto it",
       {k1280, {1280, 200, 1920, 1080}},
       {496, 0, kMainWidth, kMainHeight},
       kBase,
       0,
       {1280, 200},
       PlaceSide::Right},
      {"two screens, the other on the left",
       {k1024, {-1920, 0, 1920, 1080}},
       {0, 119, kMainWidth, kMainHeight},
       kBase,
       1,
       {-273, 649 - 213},
       PlaceSide::Left},
      {"two screens, main on the second",
       {k1280, {1280, 0, 1920, 1080}},
       Centred({1280, 0, 1920, 1080}),
       kBase,
       0,
       {1280 + 1352, 275},
       PlaceSide::Right},
      {"two small screens one above the other",
       {k1024, {0, 768, 1024, 768}},
       {120, 238, kMainWidth, kMainHeight},
       kBase,
       1,
       {120, 768},
       PlaceSide::Below},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const WindowPlace p =
        PlaceThinkingWindow(row.main, row.screens, row.window.W, row.window.H, row.side);
    EXPECT_EQ(p.At, row.at);
    EXPECT_EQ(p.Side, row.placed);
    const ScreenRect r{p.At.X, p.At.Y, row.window.W, row.window.H};
    if (p.Side != PlaceSide::Old) {
      EXPECT_FALSE(r.Intersects(row.main));
      bool onScreen = false;
      for (const ScreenRect& s : row.screens) onScreen = onScreen || s.Contains(r);
      EXPECT_TRUE(onScreen);
    }
  }
}

TEST(ThinkingWindowPlace, APlaceThePersonChoseStaysWhollyOnTheScreensThereAreNow) {
  const struct Row {
    std::string name;
    std::vector<ScreenRect> screens;
    ScreenPoint remembered, at;
  } rows[] = {
      {"kept as it was", {k1920}, {100, 90}, {100, 90}},
      {"over the board, as the person wanted", {k1920}, {700, 400}, {700, 400}},
      {"from a larger screen", {k1280}, {1700, 900}, {1280 - 273, 1024 - 213}},
      {"half off the top left", {k1280}, {-50, -20}, {0, 0}},
      {"on a second screen that is gone", {k1280}, {2000, 100}, {1280 - 273, 100}},
      {"on a second screen still there", {k1280, {1280, 0, 1920, 1080}}, {2000, 100}, {2000, 100}},
      {"across two screens: onto the one holding most of it",
       {k1280, {1280, 0, 1920, 1080}},
       {1200, 100},
       {1280, 100}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const WindowPlace p = PlaceThinkingWindow(Centred(row.screens[0]), row.screens, kBase.W,
                                              kBase.H, 0, row.remembered);
    EXPECT_EQ(p.At, row.at);
    EXPECT_EQ(p.Side, PlaceSide::Remembered);
  }
}

}  // namespace
}  // namespace vorq
