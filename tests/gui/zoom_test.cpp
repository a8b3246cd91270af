// The zoom of the board window: presses, hover and the keyboard find the right cell at every
// zoom, the side panel grows with the board, the window can be pulled larger and the board
// follows, and 表示 → 拡大表示 with its keys and the stored setting.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <cmath>

#include "core/board_layout.h"
#include "core/board_zoom.h"
#include "core/settings.h"
#include "gui/gui_fixture.h"

namespace vorq::testing {
namespace {

QSettings Store() {
  return QSettings(QStringLiteral("DravelSoft"), QStringLiteral("Vorq"));
}

void Settle() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// The middle of a cell as the zoomed board shows it, worked out from the designed layout.
QPoint ZoomedCentre(int tumeru, int cell, double scale) {
  const BoardLayout b(tumeru);
  return {static_cast<int>(std::floor((b.CellLeft(cell) + b.Tile / 2.0) * scale)),
          static_cast<int>(std::floor((b.CellTop(cell) + b.Tile / 2.0) * scale))};
}

void MoveTo(BoardWidget* board, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, QPointF(at), board->mapToGlobal(QPointF(at)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(board, &move);
  Settle();
}

struct ZoomCase {
  int Tumeru;
  int Zoom;
};

class ZoomedPlay : public ::testing::TestWithParam<ZoomCase> {};

// BLUE infantry on 45: a press selects it, the hover follows every cell of the table, a press
// within the area moves it there, and the keyboard cursor is drawn over the cell it stands on.
TEST_P(ZoomedPlay, PressesHoverAndKeysFindTheirCells) {
  const ZoomCase c = GetParam();
  Store().remove(QString::fromLatin1(kZoomKey));
  WindowGame w(c.Tumeru);
  w.StartBoard(PlainBoard(), {{45, 0, 0}, {250, 1, 1}});
  w.window->SetZoom(c.Zoom, false);
  Settle();
  const double scale = c.Zoom / 100.0;
  ASSERT_DOUBLE_EQ(w.window->Frame().Scale, scale);
  BoardWidget* board = w.window->Board();
  const BoardLayout b(c.Tumeru);
  EXPECT_EQ(board->size(), QSize(Zoomed(b.PanelLeft(), scale), Zoomed(b.ClientHeight(), scale)));

  for (const int cell : {0, 1, 19, 20, 150, 151, 280, 298, 299}) {
    MoveTo(board, ZoomedCentre(c.Tumeru, cell, scale));
    EXPECT_EQ(w.s.HoverCell, cell) << "zoom " << c.Zoom << " cell " << cell;
    EXPECT_EQ(w.Board().CursorCell(), cell);
  }
  // The corners of a zoomed tile belong to it too.
  const QRect shown = board->Shown(board->Geometry().CellRect(150));
  for (const QPoint p :
       {shown.topLeft(), shown.bottomRight(), shown.topRight(), shown.bottomLeft()}) {
    EXPECT_EQ(board->CellAt(p), 150) << "zoom " << c.Zoom;
  }
  MoveTo(board, ZoomedCentre(c.Tumeru, 45, scale));
  EXPECT_EQ(w.s.HoverCell, kHoverUnitOffset + UnitId(0, 1));

  QTest::mouseClick(board, Qt::LeftButton, {}, ZoomedCentre(c.Tumeru, 45, scale));
  ASSERT_EQ(w.s.SelectedUnit, 1);
  const int target = 45 + 40 + 1;
  QTest::mouseClick(board, Qt::LeftButton, {}, ZoomedCentre(c.Tumeru, target, scale));
  EXPECT_EQ(w.Board().Unit(UnitId(0, 1)).Cell, target);
  QTest::mouseClick(board, Qt::RightButton, {}, ZoomedCentre(c.Tumeru, target, scale));

  // The keyboard: the cursor moves a cell to the left and is drawn over that cell's tile.
  const QImage before = board->grab().toImage();
  QTest::keyClick(board, Qt::Key_Left);
  Settle();
  const int at = w.Board().CursorCell();
  ASSERT_GE(at, 0);
  const QImage after = board->grab().toImage();
  const QRect tile = board->Shown(board->Geometry().CellRect(at)).intersected(board->rect());
  int changed = 0;
  for (int y = tile.top(); y <= tile.bottom(); ++y)
    for (int x = tile.left(); x <= tile.right(); ++x)
      changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
  EXPECT_GT(changed, 0) << "zoom " << c.Zoom << " cursor on " << at;
}

INSTANTIATE_TEST_SUITE_P(Zooms, ZoomedPlay,
                         ::testing::Values(ZoomCase{0, 100}, ZoomCase{0, 150}, ZoomCase{0, 200},
                                           ZoomCase{0, 250}, ZoomCase{0, 300}, ZoomCase{2, 150},
                                           ZoomCase{-3, 250}),
                         [](const ::testing::TestParamInfo<ZoomCase>& info) {
                           const int t = info.param.Tumeru;
                           return "Tumeru" + (t < 0 ? std::string("Minus") : std::string()) +
                                  std::to_string(t < 0 ? -t : t) + "Zoom" +
                                  std::to_string(info.param.Zoom);
                         });

TEST(Zoom, APulledWindowShowsBoardAndPanelLargerTogetherCentred) {
  Store().remove(QString::fromLatin1(kZoomKey));
  WindowGame w;
  w.StartBoard(PlainBoard(), {{45, 0, 0}});
  const QSize design = w.window->Geometry().ClientSize();
  EXPECT_EQ(w.window->Client()->size(), design);
  const QRect turnEnd = w.Panel().cmdTurnEnd->geometry();
  const int fontBefore = QFontInfo(w.Panel().lblTurn->font()).pixelSize();

  // Twice as wide and a bit more than twice as high: the height allows exactly twice the size.
  auto* area = qobject_cast<QScrollArea*>(w.window->centralWidget());
  ASSERT_NE(area, nullptr);
  w.window->resize(w.window->size() + QSize(design.width() + 300, design.height()));
  Settle();
  const QSize room = area->maximumViewportSize();
  const ZoomFrame f = w.window->Frame();
  EXPECT_DOUBLE_EQ(f.Scale, FitScale(design.width(), design.height(), room.width(), room.height()));
  EXPECT_GT(f.Scale, 1.5);
  EXPECT_EQ(w.window->Client()->size(), QSize(f.Width, f.Height));
  // Centred across; the proportions kept.
  EXPECT_NEAR(w.window->Client()->x(), (room.width() - f.Width) / 2, 1);
  EXPECT_NEAR(f.Width * design.height(), f.Height * design.width(), design.width());
  // The side panel grew with the board and still stands beside it.
  EXPECT_EQ(w.Panel().x(), Zoomed(w.window->Geometry().PanelLeft(), f.Scale));
  EXPECT_EQ(w.Panel().x(), w.window->Board()->width());
  EXPECT_EQ(w.Panel().width(), Zoomed(BoardLayout::kPanelWidth, f.Scale));
  EXPECT_NEAR(w.Panel().cmdTurnEnd->width(), turnEnd.width() * f.Scale, 2);
  EXPECT_NEAR(w.Panel().cmdTurnEnd->y(), turnEnd.y() * f.Scale, 2);
  EXPECT_GT(QFontInfo(w.Panel().lblTurn->font()).pixelSize(), fontBefore * 3 / 2);
  // Still played by the same presses.
  QTest::mouseClick(w.window->Board(), Qt::LeftButton, {}, ZoomedCentre(0, 45, f.Scale));
  EXPECT_EQ(w.s.SelectedUnit, 1);

  // Smaller again: back to the designed size at 100 %.
  w.window->SetZoom(100);
  Settle();
  EXPECT_DOUBLE_EQ(w.window->Frame().Scale, 1.0);
  EXPECT_EQ(w.window->Client()->size(), design);
  EXPECT_EQ(w.Panel().cmdTurnEnd->geometry(), turnEnd);
  Store().remove(QString::fromLatin1(kZoomKey));
}

TEST(Zoom, MenuKeysAndTheStoredSetting) {
  Store().remove(QString::fromLatin1(kZoomKey));
  {
    WindowGame w;
    w.Show();
    BoardWindow& win = *w.window;
    ASSERT_NE(win.Zooming().Menu(), nullptr);
    EXPECT_EQ(win.Zooming().Menu()->title(), QStringLiteral("拡大表示"));
    const QStringList texts = {QStringLiteral("100 %"), QStringLiteral("150 %"),
                               QStringLiteral("200 %"), QStringLiteral("250 %"),
                               QStringLiteral("300 %"), QStringLiteral("ウィンドウに合わせる")};
    for (size_t k = 0; k < win.Zooming().Steps().size(); ++k) {
      EXPECT_EQ(win.Zooming().Steps()[k]->text(), texts[static_cast<qsizetype>(k)]);
    }
    EXPECT_TRUE(win.Zooming().Steps()[0]->isChecked());
    EXPECT_EQ(win.Zooming().Steps()[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+0")));
    EXPECT_EQ(win.Zooming().In()->shortcut(), QKeySequence(QStringLiteral("Ctrl++")));
    EXPECT_EQ(win.Zooming().Out()->shortcut(), QKeySequence(QStringLiteral("Ctrl+-")));

    // The keys, as pressed on the board.
    QTest::keyClick(win.Board(), Qt::Key_Plus, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(win.Zoom(), 150);
    EXPECT_TRUE(win.Zooming().Steps()[1]->isChecked());
    EXPECT_DOUBLE_EQ(win.Frame().Scale, 1.5);
    EXPECT_EQ(Store().value(QString::fromLatin1(kZoomKey)).toString(), QStringLiteral("150"));
    QTest::keyClick(win.Board(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(win.Board(), Qt::Key_Plus, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(win.Zoom(), 250);
    QTest::keyClick(win.Board(), Qt::Key_Minus, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(win.Zoom(), 200);
    QTest::keyClick(win.Board(), Qt::Key_0, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(win.Zoom(), 100);
    EXPECT_DOUBLE_EQ(win.Frame().Scale, 1.0);
    QTest::keyClick(win.Board(), Qt::Key_Minus, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(win.Zoom(), 100);  // the smallest stays

    win.Zooming().Steps()[5]->trigger();
    Settle();
    EXPECT_EQ(win.Zoom(), kZoomFit);
    EXPECT_EQ(Store().value(QString::fromLatin1(kZoomKey)).toString(), QStringLiteral("0"));
    win.Zooming().Steps()[2]->trigger();
    Settle();
    // A zoom for one start leaves the stored one alone.
    win.SetZoom(300, false);
    EXPECT_EQ(win.Zoom(), 300);
    EXPECT_TRUE(win.Zooming().Steps()[4]->isChecked());
    EXPECT_EQ(Store().value(QString::fromLatin1(kZoomKey)).toString(), QStringLiteral("200"));
  }
  // The next window starts at the stored zoom.
  WindowGame again;
  again.Show();
  Settle();
  EXPECT_EQ(again.window->Zoom(), 200);
  EXPECT_DOUBLE_EQ(again.window->Frame().Scale, 2.0);
  EXPECT_EQ(again.window->Client()->size(), again.window->Geometry().ClientSize() * 2);
  Store().remove(QString::fromLatin1(kZoomKey));
}

// At 200 % a tile of the board is the picture of the 2x set, pixel for pixel: drawn from the
// finer set, not the 1x picture enlarged. At 150 % the 2x set is brought down smoothly.
TEST(Zoom, TheBoardAtTwoHundredPercentShowsTheTwoTimesSetPixelForPixel) {
  Store().remove(QString::fromLatin1(kZoomKey));
  WindowGame w;
  w.StartBoard(PlainBoard(), {});
  const QImage set(QString::fromStdString((w.game.DataDir() / "img" / "tile_00@2x.png").string()));
  ASSERT_EQ(set.size(), QSize(64, 64));
  const QImage designed = w.pictures->Tile(0, false).toImage();
  w.window->SetZoom(200, false);
  Settle();
  BoardWidget* board = w.window->Board();
  const QImage shot = board->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect tile = board->Shown(board->Geometry().CellRect(150));
  ASSERT_EQ(tile.size(), QSize(64, 64));
  int differing = 0, blocky = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      differing += shot.pixel(tile.left() + x, tile.top() + y) != (set.pixel(x, y) | 0xff000000u);
      blocky += shot.pixel(tile.left() + x, tile.top() + y) ==
                (designed.pixel(x / 2, y / 2) | 0xff000000u);
    }
  }
  EXPECT_EQ(differing, 0);
  // The 1x picture enlarged would match everywhere; the finer drawing does not.
  EXPECT_LT(blocky, 64 * 64 * 9 / 10);

  const QPixmap between = w.pictures->TileAt(0, false, 1.5);
  EXPECT_EQ(between.size(), QSize(48, 48));
  EXPECT_DOUBLE_EQ(between.devicePixelRatio(), 1.5);
  EXPECT_EQ(w.pictures->TileAt(0, false, 1.0).toImage(), designed);
}

// --zoom takes the zoom for one start; it does not skip the title by itself.
TEST(Zoom, CommandLineZoomIsReadAndChecked) {
  WindowGame w;
  StartOptions options;
  QString message;
  ASSERT_EQ(ParseStartOptions({"Vorq", "--zoom", "250"}, w.game, options, message),
            StartParse::Run);
  EXPECT_EQ(options.Zoom, 250);
  EXPECT_TRUE(options.AtTitle);
  StartOptions plain;
  ASSERT_EQ(ParseStartOptions({"Vorq"}, w.game, plain, message), StartParse::Run);
  EXPECT_FALSE(plain.Zoom.has_value());
  for (const char* bad : {"301", "0", "abc", "", "-100"}) {
    StartOptions o;
    EXPECT_EQ(ParseStartOptions({"Vorq", "--zoom", bad}, w.game, o, message), StartParse::Error)
        << bad;
    EXPECT_TRUE(message.contains(QStringLiteral("100 から 300"))) << message.toStdString();
  }
}

}  // namespace
}  // namespace vorq::testing
