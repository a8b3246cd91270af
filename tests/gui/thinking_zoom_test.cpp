// The computer players' windows and the politics scenes open at the board's zoom: at 100 % at
// their designed size, at 200 % twice as large with everything in them, as far as the screen
// holds them.

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <functional>
#include <memory>

#include "core/board_zoom.h"
#include "core/gui/zoom_tree.h"
#include "gui/gui_fixture.h"
#include "players/dravel/gui/dravel_window.h"
#include "players/dravel/gui/dravel_window_setup.h"
#include "players/gui/thinking_window.h"
#include "players/miskel/gui/miskel_window.h"
#include "players/miskel/gui/politics_window.h"
#include "players/miskel/politics.h"
#include "players/planner/gui/planner_window.h"

namespace vorq::testing {
namespace {

// A main window and one computer window in front of it, opened for side 0.
struct Opened {
  QWidget main;
  std::unique_ptr<QtDravelView> dravel;
  std::unique_ptr<MiskelWindow> miskel;
  std::unique_ptr<QtPlannerView> planner;
};

struct WindowCase {
  const char* Name;
  std::function<QWidget*(Opened&)> Open;
  const char* Child;  // a control whose place and font are checked
};

const std::vector<WindowCase>& Windows() {
  static const std::vector<WindowCase> cases = {
      {"ドラベル",
       [](Opened& o) -> QWidget* {
         o.dravel = std::make_unique<QtDravelView>(&o.main);
         o.dravel->SetTask("生産");
         o.dravel->PlaceBelowMain(0);
         return o.dravel->Window();
       },
       "lblMas"},
      {"Miskel",
       [](Opened& o) -> QWidget* {
         o.miskel = std::make_unique<MiskelWindow>(&o.main);
         o.miskel->ShowWindow(0);
         return o.miskel.get();
       },
       "lblPanel1"},
      {"作戦参謀",
       [](Opened& o) -> QWidget* {
         o.planner = std::make_unique<QtPlannerView>(&o.main);
         o.planner->Begin(0, 100);
         return o.planner->Window();
       },
       "cmdStop"},
  };
  return cases;
}

QRect InWindow(const QWidget* w) {
  return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

TEST(ThinkingZoom, ComputerWindowsOpenAtTheBoardsZoomWithinHalfTheScreen) {
  const QSize half = QGuiApplication::primaryScreen()->availableGeometry().size() / 2;
  for (const WindowCase& c : Windows()) {
    Opened plain;
    QWidget* designed = c.Open(plain);
    ASSERT_NE(designed, nullptr) << c.Name;
    EXPECT_DOUBLE_EQ(ZoomOf(designed), 1.0) << c.Name;
    const QSize design = designed->size();
    auto* designChild = designed->findChild<QWidget*>(QString::fromLatin1(c.Child));
    ASSERT_NE(designChild, nullptr) << c.Name;
    const QRect childDesign = InWindow(designChild);
    EXPECT_TRUE(QRect(QPoint(0, 0), design).contains(childDesign)) << c.Name;
    const int fontDesign = QFontInfo(designChild->font()).pixelSize();

    Opened zoomed;
    MarkZoom(&zoomed.main, 2.0);
    QWidget* shown = c.Open(zoomed);
    ASSERT_NE(shown, nullptr) << c.Name;
    const double scale = std::max(
        1.0, std::min(2.0, FitScale(design.width(), design.height(), half.width(), half.height())));
    EXPECT_DOUBLE_EQ(ZoomOf(shown), scale) << c.Name;
    EXPECT_NEAR(shown->height(), design.height() * scale, 1) << c.Name;
    EXPECT_GE(shown->width(), design.width() * scale - 1) << c.Name;
    const QRect at = InWindow(shown->findChild<QWidget*>(QString::fromLatin1(c.Child)));
    EXPECT_NEAR(at.left(), childDesign.left() * scale, 2) << c.Name;
    EXPECT_NEAR(at.top(), childDesign.top() * scale, 2) << c.Name;
    EXPECT_NEAR(at.height(), childDesign.height() * scale, 2) << c.Name;
    if (scale > 1.2) {
      EXPECT_GT(
          QFontInfo(shown->findChild<QWidget*>(QString::fromLatin1(c.Child))->font()).pixelSize(),
          fontDesign)
          << c.Name;
    }
    EXPECT_LE(shown->height(), std::max(design.height(), half.height())) << c.Name;
  }
}

// ドラベル's map view grows with its window: every cell a block the zoom's size.
TEST(ThinkingZoom, DravelsMapFillsItsZoomedView) {
  QWidget main;
  MarkZoom(&main, 2.0);
  QtDravelView view(&main);
  std::array<int32_t, 300> terrain{};
  terrain[0] = BlueCity;
  view.DrawTerrainView(terrain);
  view.PlaceBelowMain(0);
  DravelWindow* w = view.Window();
  ASSERT_NE(w, nullptr);
  const double scale = ZoomOf(w);
  ASSERT_GT(scale, 1.5) << "half the test screen holds the window at 200 %";
  const QRect inner = w->Picture1->contentsRect();
  EXPECT_NEAR(inner.width(), 86 * scale, 3);
  EXPECT_NEAR(inner.height(), 68 * scale, 3);
  // Cell 0's box, 4 x 4 at the design, stands at the same place of the grown view.
  const ViewBox box = DravelViewBox(0);
  const QImage shot = w->Picture1->grab().toImage();
  const QPoint middle = inner.topLeft() + QPoint(static_cast<int>((box.X + 2) * scale),
                                                 static_cast<int>((box.Y + 2) * scale));
  EXPECT_EQ(shot.pixel(middle * shot.devicePixelRatio()) & 0xffffffu, 0x0000ffu);
  // The task label still ends inside the window.
  EXPECT_LE(InWindow(w->lblMas).right(), w->width() - 1);
  EXPECT_GT(w->lblMas->width(), 0);
}

// Miskel's panels take the zoom whole where the screen has room for them: the maps fill them.
TEST(ThinkingZoom, MiskelsPanelsFillTheirZoomedPlaces) {
  QWidget main;
  MiskelWindow w(&main);
  const QRect panel = w.picPanel[1]->geometry();
  ZoomWindow(&w, 2.0);
  EXPECT_EQ(w.picPanel[1]->geometry(), QRect(panel.topLeft() * 2, panel.size() * 2));
  MiskelPanelPicture p;
  p.Fill.fill(0x000000);
  p.PlaceOwner.fill(-1);
  p.UnitSide.fill(-1);
  p.Fill[150] = 0x804020;
  w.ShowPanel(1, p);
  const QImage shot = w.picPanel[1]->grab().toImage();
  EXPECT_EQ(shot.pixel(MiskelWindow::CellCentre(150) * 2 * shot.devicePixelRatio()) & 0xffffffu,
            0x804020u);
}

// The politics scenes open over the board at its zoom, the ceremony and the short event alike.
TEST(ThinkingZoom, PoliticsScenesOpenAtTheBoardsZoom) {
  WindowGame g;
  g.Show();
  MiskelPolitics politics([](int) {});
  const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size() - QSize(16, 40);
  for (const double zoom : {1.0, 2.0}) {
    PoliticsWindow w(politics, g.window.get());
    MarkZoom(g.window.get(), zoom);
    PoliticsScene ceremony;
    ceremony.Open = true;
    ceremony.NameShown.fill(true);
    w.ShowScene(ceremony);
    const double scale =
        std::max(1.0, std::min(zoom, FitScale(360, 236, room.width(), room.height())));
    EXPECT_DOUBLE_EQ(ZoomOf(&w), scale) << zoom;
    EXPECT_EQ(w.size(), QSize(Zoomed(360, scale), Zoomed(236, scale))) << zoom;
    EXPECT_NEAR(w.lblName[1]->x() - w.lblName[0]->x(), 40 * scale, 1) << "600 twips apart";
    EXPECT_NEAR(w.Cmd[0]->height(), 30 * scale, 1) << zoom;
    PoliticsScene event;
    event.Open = true;
    event.Event = true;
    w.ShowScene(event);
    EXPECT_EQ(w.size(), QSize(Zoomed(360, scale), Zoomed(100, scale))) << "1500 twips";
    w.hide();
  }
}

}  // namespace
}  // namespace vorq::testing
