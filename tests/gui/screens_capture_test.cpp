// The capture screen: its animation tick by tick, the restart for a person, the close for a
// computer, the captions, and closing by a click or a key.

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "gui/screens_fixture.h"
#include "rules/gui/capture_screen.h"

namespace vorq {
namespace {

using testing::ScreenGame;

// W 360, w 40, Y1 20, Y2 120: the middle is at 160, each flag step 10 pixels.
CaptureLayout Layout() {
  CaptureLayout l;
  l.Width = 360;
  l.FigureWidth = 40;
  l.FlagHighest = 20;
  l.FlagLowest = 120;
  return l;
}

// Runs the animation up to tick n.
void RunTo(CaptureAnimation& a, int n) {
  while (a.TickCount() < n) ASSERT_EQ(a.Tick(), CaptureTickResult::None) << a.TickCount();
}

struct WalkCase {
  int side;
  int tick;
  int left;
};

TEST(CaptureAnimation, FigureWalksInStepsToTheMiddle) {
  // BLUE starts at W (right), RED at -w (left); moves only on ticks n mod 4 in {0, 1}.
  const WalkCase cases[] = {
      {0, 0, 360}, {0, 1, 350}, {0, 2, 350},  {0, 3, 350},  {0, 4, 320},
      {0, 5, 310}, {0, 6, 310}, {0, 20, 160}, {0, 24, 160}, {1, 0, -40},
      {1, 1, -30}, {1, 3, -30}, {1, 4, 0},    {1, 5, 10},   {1, 20, 160},
  };
  for (const WalkCase& c : cases) {
    CaptureAnimation a(5, c.side, true, Layout());
    RunTo(a, c.tick);
    EXPECT_EQ(a.FigureLeft(), c.left) << "side " << c.side << " tick " << c.tick;
    EXPECT_TRUE(a.FigureVisible());
  }
}

TEST(CaptureAnimation, FigureGoesInAtTick25) {
  CaptureAnimation a(8, 0, true, Layout());
  RunTo(a, 24);
  EXPECT_TRUE(a.FigureVisible());
  a.Tick();
  EXPECT_FALSE(a.FigureVisible());
}

struct FlagCase {
  int oldCode;
  int side;
  int tick;
  int top;
  FlagColour colour;
};

TEST(CaptureAnimation, FlagComesDownAndGoesUp) {
  const auto B = FlagColour::Blue, R = FlagColour::Red;
  const FlagCase cases[] = {
      // RED city taken by BLUE: the red flag comes down, the blue one goes up.
      {7, 0, 0, 20, R},
      {7, 0, 25, 20, R},
      {7, 0, 26, 20, R},
      {7, 0, 31, 70, R},
      {7, 0, 36, 120, R},
      {7, 0, 37, 120, B},
      {7, 0, 38, 120, B},
      {7, 0, 43, 70, B},
      {7, 0, 48, 20, B},
      {7, 0, 100, 20, B},
      // BLUE factory taken by RED.
      {9, 1, 0, 20, B},
      {9, 1, 31, 70, B},
      {9, 1, 37, 120, R},
      {9, 1, 48, 20, R},
      // Neutral places: the capturer's flag goes up from the foot at once.
      {5, 0, 0, 120, B},
      {5, 0, 26, 120, B},
      {5, 0, 31, 70, B},
      {5, 0, 36, 20, B},
      {5, 0, 37, 20, B},
      {5, 0, 43, 20, B},
      {5, 0, 48, 20, B},
      {8, 1, 0, 120, R},
      {8, 1, 31, 70, R},
      {8, 1, 36, 20, R},
      {8, 1, 37, 20, R},
  };
  for (const FlagCase& c : cases) {
    CaptureAnimation a(c.oldCode, c.side, false, Layout());
    RunTo(a, c.tick);
    EXPECT_EQ(a.FlagTop(), c.top) << "code " << c.oldCode << " tick " << c.tick;
    EXPECT_EQ(a.Flag(), c.colour) << "code " << c.oldCode << " tick " << c.tick;
  }
}

TEST(CaptureAnimation, PlaceKinds) {
  const struct {
    int code;
    bool factory;
    bool owned;
  } cases[] = {{5, false, false}, {6, false, true}, {7, false, true},
               {8, true, false},  {9, true, true},  {10, true, true}};
  for (const auto& c : cases) {
    CaptureAnimation a(c.code, 0, false, Layout());
    EXPECT_EQ(a.IsFactory(), c.factory) << c.code;
    EXPECT_EQ(a.HadOwner(), c.owned) << c.code;
  }
}

TEST(CaptureAnimation, AfterTick100APersonSeesItAgainAComputerCloses) {
  CaptureAnimation person(7, 0, true, Layout());
  RunTo(person, 100);
  EXPECT_EQ(person.Tick(), CaptureTickResult::Restart);
  // Back at the start: figure outside, old flag at the top.
  EXPECT_EQ(person.TickCount(), 0);
  EXPECT_EQ(person.FigureLeft(), 360);
  EXPECT_TRUE(person.FigureVisible());
  EXPECT_EQ(person.FlagTop(), 20);
  EXPECT_EQ(person.Flag(), FlagColour::Red);
  RunTo(person, 100);
  EXPECT_EQ(person.Tick(), CaptureTickResult::Restart);

  CaptureAnimation computer(7, 0, false, Layout());
  RunTo(computer, 100);
  EXPECT_EQ(computer.Tick(), CaptureTickResult::Close);
}

TEST(CaptureScreen, CaptionsAndPictures) {
  ScreenGame g;
  CaptureScreen factory(g.pics, &g.main, 10, 0, true, {});
  EXPECT_EQ(factory.windowTitle(), QStringLiteral("工場占領"));
  CaptureScreen city(g.pics, &g.main, 5, 1, true, {});
  EXPECT_EQ(city.windowTitle(), QStringLiteral("都市占領") + QString(15, QChar(' ')));
  EXPECT_TRUE(city.windowFlags().testFlag(Qt::Tool));
  EXPECT_FALSE(ScreenGame::Find(&city, "imgHohei")->pixmap().isNull());
  EXPECT_FALSE(ScreenGame::Find(&city, "imgTikei")->pixmap().isNull());
}

TEST(CaptureScreen, RestartsForAPersonWithTheTuneAndClosesForAComputer) {
  ScreenGame g;
  int restarts = 0;
  CaptureScreen person(g.pics, &g.main, 6, 1, true, [&] { ++restarts; });
  person.show();
  for (int n = 0; n < 100; ++n) person.Tick();
  EXPECT_EQ(restarts, 0);
  person.Tick();
  EXPECT_EQ(restarts, 1);
  EXPECT_TRUE(person.isVisible());
  // RED comes in again from the left.
  EXPECT_EQ(ScreenGame::Find(&person, "imgHohei")->x(), -CaptureScreen::Layout().FigureWidth);

  CaptureScreen computer(g.pics, &g.main, 6, 1, false, [&] { ++restarts; });
  computer.show();
  for (int n = 0; n < 100; ++n) computer.Tick();
  EXPECT_TRUE(computer.isVisible());
  computer.Tick();
  EXPECT_FALSE(computer.isVisible());
  EXPECT_EQ(restarts, 1);
}

TEST(CaptureScreen, WidgetsFollowTheTicks) {
  ScreenGame g;
  CaptureScreen screen(g.pics, &g.main, 7, 0, true, {});
  screen.show();
  const CaptureLayout l = CaptureScreen::Layout();
  QLabel* figure = ScreenGame::Find(&screen, "imgHohei");
  QLabel* flag = ScreenGame::Find(&screen, "lblFlag");
  for (int n = 1; n <= 20; ++n) screen.Tick();
  EXPECT_EQ(figure->x(), (l.Width - l.FigureWidth) / 2);
  for (int n = 21; n <= 25; ++n) screen.Tick();
  EXPECT_FALSE(figure->isVisible());
  for (int n = 26; n <= 36; ++n) screen.Tick();
  EXPECT_EQ(flag->y(), l.FlagLowest);
  EXPECT_TRUE(flag->styleSheet().contains("#ff0000"));
  screen.Tick();
  EXPECT_TRUE(flag->styleSheet().contains("#0000ff"));
}

TEST(CaptureScreen, AKeyOrAClickClosesTheRunningScreen) {
  for (const bool byKey : {true, false}) {
    ScreenGame g;
    bool started = false;
    g.screens.CaptureStarting = [&](QWidget* screen) {
      started = true;
      QTimer::singleShot(120, screen, [screen, byKey] {
        if (byKey)
          QTest::keyClick(screen, Qt::Key_Return);
        else
          QTest::mouseClick(screen->findChild<QLabel*>("imgTikei"), Qt::LeftButton);
      });
    };
    // Returns only once the screen has closed.
    g.screens.CaptureScreen(7, 0, true, {});
    EXPECT_TRUE(started);
  }
}

}  // namespace
}  // namespace vorq
