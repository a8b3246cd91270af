// The screens of a battle follow the board's zoom: at 100 % they keep their designed size, at
// 200 % everything in them is twice as large, as far as the screen holds them.

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>

#include "core/board_zoom.h"
#include "core/gui/zoom_tree.h"
#include "gui/screens_fixture.h"
#include "players/gui/thinking_window.h"
#include "rules/gui/battle_screen.h"
#include "rules/gui/results_report.h"
#include "rules/gui/unit_data_panel.h"
#include "rules/victory.h"

namespace vorq {
namespace {

using testing::ScreenGame;

BattleSetUpData TwoUnits() {
  BattleSetUpData d;
  d.Type = {1, 6};
  d.TerrainCode = {0, 1};
  d.Strength = {7, 10};
  d.Name = {"戦車", "移動砲"};
  d.Gap = true;
  return d;
}

struct ScreenCase {
  const char* Name;
  std::function<QWidget*(ScreenGame&)> Open;
  const char* Button;  // a child whose place is checked
};

// Where a widget stands inside its window, in its window's pixels.
QRect InWindow(QWidget* w) {
  return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

TEST(ScreensZoom, BattleScreensGrowWithTheBoard) {
  const std::vector<ScreenCase> cases = {
      {"battle",
       [](ScreenGame& g) {
         g.screens.BattleOpen(TwoUnits());
         return static_cast<QWidget*>(g.screens.Battle());
       },
       "Command1"},
      {"unit data",
       [](ScreenGame& g) {
         g.screens.ShowUnitData(2, 10, 0, 5);
         return static_cast<QWidget*>(g.screens.UnitData());
       },
       "Command1"},
      {"results",
       [](ScreenGame& g) {
         g.s.MapName = "半島での戦い";
         vorq::ShowResults(g.game, 0);
         return static_cast<QWidget*>(g.screens.Results());
       },
       "Command1"},
  };
  const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size() - QSize(16, 40);
  for (const ScreenCase& c : cases) {
    ScreenGame plain;
    QWidget* designed = c.Open(plain);
    ASSERT_NE(designed, nullptr) << c.Name;
    const QSize design = designed->size();
    auto* designButton = designed->findChild<QWidget*>(QString::fromLatin1(c.Button));
    ASSERT_NE(designButton, nullptr) << c.Name;
    const QRect buttonDesign = InWindow(designButton);
    const int fontDesign = QFontInfo(designButton->font()).pixelSize();

    ScreenGame zoomed;
    MarkZoom(&zoomed.main, 2.0);
    QWidget* shown = c.Open(zoomed);
    ASSERT_NE(shown, nullptr) << c.Name;
    const double scale = std::max(
        1.0, std::min(2.0, FitScale(design.width(), design.height(), room.width(), room.height())));
    EXPECT_GT(scale, 1.0) << c.Name;
    EXPECT_DOUBLE_EQ(ZoomOf(shown), scale) << c.Name;
    EXPECT_NEAR(shown->width(), design.width() * scale, 1) << c.Name;
    EXPECT_NEAR(shown->height(), design.height() * scale, 1) << c.Name;
    auto* button = shown->findChild<QWidget*>(QString::fromLatin1(c.Button));
    const QRect at = InWindow(button);
    EXPECT_NEAR(at.left(), buttonDesign.left() * scale, 2) << c.Name;
    EXPECT_NEAR(at.top(), buttonDesign.top() * scale, 2) << c.Name;
    EXPECT_NEAR(at.width(), buttonDesign.width() * scale, 2) << c.Name;
    EXPECT_GT(QFontInfo(button->font()).pixelSize(), fontDesign) << c.Name;
    // Still inside the screen's room.
    EXPECT_LE(shown->width(), room.width()) << c.Name;
    EXPECT_LE(shown->height(), room.height()) << c.Name;
  }
}

// The base computer player's thinking window grows with the board too, within half the screen.
TEST(ScreensZoom, TheThinkingWindowFollowsTheZoom) {
  const QSize half = QGuiApplication::primaryScreen()->availableGeometry().size() / 2;
  ScreenGame plain;
  plain.screens.BaseWindow().Open(0);
  const QSize design = plain.screens.Thinking()->size();
  ScreenGame zoomed;
  MarkZoom(&zoomed.main, 2.0);
  zoomed.screens.BaseWindow().Open(0);
  const double scale = std::max(
      1.0, std::min(2.0, FitScale(design.width(), design.height(), half.width(), half.height())));
  EXPECT_DOUBLE_EQ(ZoomOf(zoomed.screens.Thinking()), scale);
  EXPECT_NEAR(zoomed.screens.Thinking()->width(), design.width() * scale, 1);
  EXPECT_NEAR(zoomed.screens.Thinking()->height(), design.height() * scale, 1);
  plain.screens.BaseWindow().Hide();
  zoomed.screens.BaseWindow().Hide();
}

// A screen opened again after the zoom went back is at its designed size again.
TEST(ScreensZoom, BackToOneHundredPercentGivesTheDesignAgain) {
  ScreenGame g;
  g.screens.ShowUnitData(1, 10, 0, 0);
  const QSize design = g.screens.UnitData()->size();
  g.screens.UnitData()->hide();
  MarkZoom(&g.main, 1.5);
  g.screens.ShowUnitData(1, 10, 0, 0);
  EXPECT_GT(g.screens.UnitData()->width(), design.width());
  g.screens.UnitData()->hide();
  MarkZoom(&g.main, 1.0);
  g.screens.ShowUnitData(1, 10, 0, 0);
  EXPECT_EQ(g.screens.UnitData()->size(), design);
  g.screens.UnitData()->hide();
}

// The capture screen's framed picture comes from the finer set the zoom asks for: at two device
// pixels per design pixel (200 %, or 100 % at a screen's pixel ratio of 2) it is the 2x drawing
// pixel for pixel, at one the 1x drawing; it fills its zoomed frame. The marching infantryman
// likewise.
TEST(ScreensZoom, TheCapturePicturesAreDrawnFromTheFinerSets) {
  for (const int k : {1, 2}) {
    ScreenGame g;
    MarkZoom(&g.main, k);
    const auto drawn = [&g](const std::string& name, int ratio) {
      const std::string set = ratio == 1 ? "" : "@" + std::to_string(ratio) + "x";
      return QImage(QString::fromStdString(
                        (g.game.DataDir() / "img" / (name + set + ".png")).string()))
          .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    bool seen = false;
    g.screens.CaptureStarting = [&](QWidget* screen) {
      seen = true;
      EXPECT_DOUBLE_EQ(ZoomOf(screen), k);
      const auto* frame = screen->findChild<QLabel*>("imgTikei");
      const auto* soldier = screen->findChild<QLabel*>("imgHohei");
      ASSERT_NE(frame, nullptr);
      ASSERT_NE(soldier, nullptr);
      const QPixmap place = frame->pixmap();
      EXPECT_EQ(place.deviceIndependentSize().toSize(), QSize(160 * k, 120 * k));
      EXPECT_LE(place.deviceIndependentSize().width(), frame->contentsRect().width());
      EXPECT_EQ(soldier->pixmap().deviceIndependentSize().toSize(), QSize(40 * k, 56 * k));
      const int ratio = static_cast<int>(k * frame->devicePixelRatioF());
      if (ratio <= 3) {
        const QImage city = drawn("capture_city", ratio);
        const QImage man = drawn("capture_soldier_0", ratio);
        ASSERT_FALSE(city.isNull() || man.isNull());
        const QImage shownCity =
            place.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage shownMan =
            soldier->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (const QPoint at : {QPoint(40, 30), QPoint(82, 68)}) {
          EXPECT_EQ(shownCity.pixel(at * ratio), city.pixel(at * ratio)) << ratio << "x";
        }
        EXPECT_EQ(shownMan.pixel(QPoint(20, 30) * ratio), man.pixel(QPoint(20, 30) * ratio))
            << ratio << "x";
      }
      QTimer::singleShot(0, screen, [screen] { QTest::keyClick(screen, Qt::Key_Return); });
    };
    g.screens.CaptureScreen(5, 0, true, {});
    EXPECT_TRUE(seen);
  }
}

// The battle screen's pictures are drawn for the zoom: the arrow between groups that fire from
// afar from its shapes, its shaft as thick as the zoom makes it; the figures, their explosions
// and the ground from the finer sets, with as many device pixels as their zoomed places.
TEST(ScreensZoom, TheBattlePicturesAreDrawnForTheZoom) {
  for (const double zoom : {1.0, 2.0}) {
    ScreenGame g;
    MarkZoom(&g.main, zoom);
    g.screens.BattleOpen(TwoUnits());
    QWidget* battle = g.screens.Battle();
    ASSERT_NE(battle, nullptr);
    const auto* space = battle->findChild<QLabel*>("lblSpace");
    ASSERT_NE(space, nullptr);
    const double ratio = ZoomOf(battle) * space->devicePixelRatioF();
    if (zoom > 1) {
      EXPECT_GT(ratio, 1.0);
    }
    const auto device = [ratio](int design) {
      return static_cast<int>(std::ceil(design * ratio - 1e-6));
    };
    const QImage arrow = space->pixmap().toImage();
    EXPECT_EQ(arrow.size(), QSize(device(64), device(24))) << zoom;
    // The shaft in the middle column: a 3-pixel pen of the design, in device pixels.
    double cover = 0;
    for (int y = 0; y < arrow.height(); ++y) cover += qAlpha(arrow.pixel(arrow.width() / 2, y));
    EXPECT_NEAR(cover / 255.0, 3 * ratio, 0.6) << zoom;

    const auto* figure = battle->findChild<QLabel*>("imgUnit0");
    const auto* ground = battle->findChild<QLabel*>("imgTikei0");
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(figure->pixmap().toImage().size(), QSize(device(48), device(48))) << zoom;
    EXPECT_EQ(ground->pixmap().toImage().size(), QSize(device(56), 2 * device(56))) << zoom;
    if (zoom == 1.0 && ratio == 1.0) {
      // At the designed size the figure is its 1x drawing itself.
      const QImage drawn(
          QString::fromStdString((g.game.DataDir() / "img" / "battle_unit_0_1.png").string()));
      const auto premultiplied = QImage::Format_ARGB32_Premultiplied;
      EXPECT_EQ(figure->pixmap().toImage().convertToFormat(premultiplied),
                drawn.convertToFormat(premultiplied));
    }
    g.screens.BattleFigureFrame(0, 0, 2);
    EXPECT_EQ(figure->pixmap().toImage().size(), QSize(device(48), device(48))) << zoom;
    g.screens.BattleClose();
  }
}

// The unit data panel's and the results report's pictures are drawn for the zoom as well, each
// with as many device pixels as its zoomed place.
TEST(ScreensZoom, PanelPicturesAreDrawnForTheZoom) {
  struct PictureCase {
    const char* Label;
    int Design;  // the picture's designed size
  };
  const std::vector<std::pair<ScreenCase, std::vector<PictureCase>>> cases = {
      {{"unit data",
        [](ScreenGame& g) {
          g.screens.ShowUnitData(2, 10, 0, 5);
          return static_cast<QWidget*>(g.screens.UnitData());
        },
        ""},
       {{"imgMonita0", 96}, {"imgMonita1", 30}, {"imgTikei0", 32}, {"imgChr0", 32}}},
      {{"results",
        [](ScreenGame& g) {
          g.s.MapName = "半島での戦い";
          vorq::ShowResults(g.game, 0);
          return static_cast<QWidget*>(g.screens.Results());
        },
        ""},
       {{"imgChr0_0", 32}, {"imgChr6_1", 32}}},
  };
  for (const double zoom : {1.0, 2.0}) {
    for (const auto& [screen, pictures] : cases) {
      ScreenGame g;
      MarkZoom(&g.main, zoom);
      QWidget* shown = screen.Open(g);
      ASSERT_NE(shown, nullptr) << screen.Name;
      for (const PictureCase& p : pictures) {
        const auto* label = shown->findChild<QLabel*>(QString::fromLatin1(p.Label));
        ASSERT_NE(label, nullptr) << p.Label;
        const double ratio = ZoomOf(shown) * label->devicePixelRatioF();
        const int device = static_cast<int>(std::ceil(p.Design * ratio - 1e-6));
        EXPECT_EQ(label->pixmap().toImage().size(), QSize(device, device))
            << screen.Name << " " << p.Label << " at " << zoom;
      }
      shown->hide();
    }
  }
}

}  // namespace
}  // namespace vorq
