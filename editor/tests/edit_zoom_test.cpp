// The editor's zoom: the menu and its keys, the stored setting and --zoom, clicks and drags
// finding their cells at every zoom, and the tiles drawn from the finer picture sets.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <vector>

#include "editor/edit_options.h"
#include "editor/form1.h"

namespace vorq {
namespace {

void Press(QWidget* w, QPoint p, Qt::MouseButtons held) {
  QMouseEvent e(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, held,
                Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}
void Move(QWidget* w, QPoint p, Qt::MouseButtons held) {
  QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, held, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

QSettings Store() {
  return QSettings{QLatin1String(kEditOrganisation), QLatin1String(kEditApplication)};
}

TEST(EditZoom, MenuKeysAndTheStoredSetting) {
  Store().remove(QLatin1String(kZoomKey));
  Form1 form;
  ASSERT_NE(form.mnuHyouji, nullptr);
  EXPECT_EQ(form.mnuHyouji->title(), QStringLiteral("表示"));
  EXPECT_EQ(form.Zooming().Menu()->title(), QStringLiteral("拡大表示"));
  const QStringList texts = {"100 %", "150 %", "200 %", "250 %", "300 %", "ウィンドウに合わせる"};
  for (size_t k = 0; k < form.Zooming().Steps().size(); ++k) {
    EXPECT_EQ(form.Zooming().Steps()[k]->text(), texts[static_cast<qsizetype>(k)]);
  }
  EXPECT_EQ(form.Zoom(), 100);
  EXPECT_TRUE(form.Zooming().Steps()[0]->isChecked());
  EXPECT_EQ(form.Zooming().Steps()[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+0")));
  EXPECT_EQ(form.Zooming().In()->shortcut(), QKeySequence(QStringLiteral("Ctrl++")));
  EXPECT_EQ(form.Zooming().Out()->shortcut(), QKeySequence(QStringLiteral("Ctrl+-")));

  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.activateWindow();
  QTest::keyClick(form.imgMap, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(form.Zoom(), 150);
  EXPECT_TRUE(form.Zooming().Steps()[1]->isChecked());
  form.Zooming().Steps()[4]->trigger();
  EXPECT_EQ(form.Zoom(), 300);
  QTest::keyClick(form.imgMap, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(form.Zoom(), 250);
  QTest::keyClick(form.imgMap, Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(form.Zoom(), 100);
  EXPECT_EQ(form.CurrentTerrain(), 0) << "Ctrl+0 is not the terrain key 0";
  form.Zooming().Steps()[2]->trigger();

  // Kept for the next start; a zoom for one start only is not.
  EXPECT_EQ(Store().value(QLatin1String(kZoomKey)).toString(), QStringLiteral("200"));
  Form1 next;
  EXPECT_EQ(next.Zoom(), 200);
  next.SetZoom(300, false);
  EXPECT_EQ(Form1().Zoom(), 200);
}

// Everything grows with the zoom: the board, the side's controls and their fonts.
TEST(EditZoom, TheWholeWindowGrows) {
  Form1 form;
  form.SetZoom(100, false);
  const QRect save = form.Command2->geometry();
  const QSize board = form.imgMap->size();
  const double font = QFontInfo(form.Command2->font()).pixelSize();
  form.SetZoom(200, false);
  EXPECT_DOUBLE_EQ(form.ShownScale(), 2.0);
  EXPECT_EQ(form.imgMap->size(), board * 2);
  EXPECT_EQ(form.Command2->geometry(), QRect(save.topLeft() * 2, save.size() * 2));
  EXPECT_GT(QFontInfo(form.Command2->font()).pixelSize(), 1.6 * font);
  EXPECT_EQ(form.imgTikei[3]->pixmap().deviceIndependentSize().toSize(), QSize(64, 64));
  form.SetZoom(100, false);
  EXPECT_EQ(form.imgMap->size(), board);
  EXPECT_EQ(form.Command2->geometry(), save);
}

// A click paints the cell under it and a drag every cell it crosses, at every zoom and in a
// window too small for the board, where it is shown smaller than designed.
TEST(EditZoom, ClicksAndDragsFindTheirCellsAtEveryZoom) {
  const std::vector<int> cells = {0, 1, 19, 20, 21, 150, 281, 298, 299};
  for (const int zoom : {100, 150, 200, 250, 300, kZoomFit}) {
    Form1 form;
    form.ShowMessage = [](const QString&) {};
    form.SetZoom(zoom, false);
    if (zoom == kZoomFit) form.resize(420, 300);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const double scale = zoom == kZoomFit ? form.ShownScale() : zoom / 100.0;
    if (zoom == kZoomFit) {
      EXPECT_LT(scale, 1.0);
    }
    EXPECT_DOUBLE_EQ(form.imgMap->Scale(), scale) << zoom;
    int code = 1;
    for (const int cell : cells) {
      const QRect r = form.imgMap->ShownCellRect(cell);
      // The cell's own pixels from edge to edge, found from its centre and its corners.
      for (const QPoint p : {r.center(), r.topLeft(), r.bottomRight()}) {
        form.ChooseTerrain(code);
        Press(form.imgMap, p, Qt::LeftButton);
        EXPECT_EQ(form.Terrain()[cell], code) << zoom << " % cell " << cell;
        code = code % 11 + 1;
      }
    }
    // A drag from cell 140 to 159 along a row paints the twenty cells of that row.
    form.ChooseTerrain(3);
    const QPoint from = form.imgMap->ShownCellRect(140).center();
    const QPoint to = form.imgMap->ShownCellRect(159).center();
    Press(form.imgMap, from, Qt::LeftButton);
    Move(form.imgMap, QPoint(to.x(), from.y()), Qt::LeftButton);
    for (int cell = 140; cell < 160; cell += 2) {
      EXPECT_EQ(form.Terrain()[cell], 3) << zoom << " % cell " << cell;
    }
  }
}

// Two device pixels per design pixel (200 %, or 100 % on a screen whose pixel ratio is 2) show
// a tile's 2x drawing pixel for pixel, on the board and in the palette.
TEST(EditZoom, TilesComeFromTheFinerSets) {
  Form1 form;
  const QImage sea2x(QString::fromStdString((form.Dirs.Data / "img" / "tile_03@2x.png").string()));
  ASSERT_FALSE(sea2x.isNull());
  const double screen = form.imgMap->devicePixelRatioF();
  ASSERT_TRUE(screen == 1.0 || screen == 2.0) << screen;
  form.SetZoom(screen == 2.0 ? 100 : 200, false);
  form.SetCell(0, 3);
  const QImage board = form.imgMap->grab().toImage();
  const QRect shown = form.imgMap->ShownCellRect(0);
  EXPECT_EQ(shown.size() * screen, QSize(64, 64));
  for (const QPoint at : {QPoint(5, 7), QPoint(33, 40), QPoint(60, 20)}) {
    EXPECT_EQ(board.pixel(shown.topLeft() * screen + at), sea2x.pixel(at))
        << at.x() << "," << at.y();
  }
  const QImage palette = form.imgTikei[3]->pixmap().toImage();
  EXPECT_EQ(palette.pixel(33, 40), sea2x.pixel(33, 40));
}

TEST(EditZoom, TheCommandLineZoomIsRefusedAsTheGameRefusesIt) {
  struct Case {
    QStringList Args;
    bool Ok;
    int Zoom;
  };
  const Case cases[] = {
      {{"--zoom", "200"}, true, 200},  {{"--zoom=150"}, true, 150},
      {{"-platform", "xcb"}, true, 0}, {{"--zoom", "400"}, false, 0},
      {{"--zoom", "99"}, false, 0},    {{"--zoom", "2x"}, false, 0},
      {{"--zoom", "150.5"}, false, 0}, {{"--zoom"}, false, 0},
  };
  for (const Case& c : cases) {
    EditOptions options;
    QString message;
    EXPECT_EQ(ReadEditOptions(c.Args, options, message), c.Ok) << c.Args.join(' ').toStdString();
    EXPECT_EQ(options.Zoom.value_or(0), c.Zoom) << c.Args.join(' ').toStdString();
    EXPECT_EQ(message.isEmpty(), c.Ok);
  }
  // The program itself, before any window.
  QProcess edit;
  edit.start(QStringLiteral(VORQ_EDIT), {QStringLiteral("--zoom"), QStringLiteral("400")});
  ASSERT_TRUE(edit.waitForFinished(30000));
  EXPECT_EQ(edit.exitCode(), 2);
  EXPECT_TRUE(QString::fromLocal8Bit(edit.readAllStandardError())
                  .contains(QStringLiteral("拡大率（--zoom）は 100 から 300 までの整数です: 400")));
}

}  // namespace
}  // namespace vorq
