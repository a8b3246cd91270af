// General ドラベル's window: its layout, where it stands, its map view and heat map, and
// the general playing a turn in the game program's window.

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSettings>

#include "gui/gui_fixture.h"
#include "players/dravel/dravel_player.h"
#include "players/dravel/gui/dravel_window.h"
#include "players/dravel/gui/dravel_window_setup.h"
#include "rules/victory.h"

namespace vorq::testing {
namespace {

// A main window that counts the keys it is sent.
class KeyCounter : public QWidget {
 public:
  int Keys = 0;
  int LastKey = 0;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    ++Keys;
    LastKey = event->key();
  }
};

QRgb At(const QImage& image, int cell, int dx = 0, int dy = 0) {
  const ViewBox box = DravelViewBox(cell);
  return image.pixel(box.X + dx, box.Y + dy) & 0xffffffu;
}

TEST(DravelWindow, LayoutMapViewAndHeatMap) {
  KeyCounter main;
  QtDravelView view(&main);
  view.Open();
  DravelWindow* w = view.Window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->objectName(), QStringLiteral("frmDravelComp"));
  EXPECT_EQ(w->Label1->text(), QStringLiteral("作戦司令室"));
  EXPECT_EQ(w->lblMas->alignment() & Qt::AlignRight, Qt::AlignRight);
  EXPECT_EQ(w->palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_FALSE(w->windowIcon().isNull());

  // The view: 2 pixels below the title, 2 from the left, 86 x 68 inside; the window just
  // around it with 4 pixels to spare.
  const QRect label = w->Label1->geometry();
  const QRect pic = w->Picture1->geometry();
  EXPECT_EQ(w->Picture1->contentsRect().size(), QSize(86, 68));
  EXPECT_EQ(pic.topLeft(), QPoint(2, label.y() + label.height() + 2));
  EXPECT_EQ(w->height(), label.y() + label.height() + pic.height() + 4);
  EXPECT_GE(w->width(), pic.x() + pic.width() + 4);
  EXPECT_LE(w->lblMas->geometry().right(), w->width() - 1);

  // Terrain as the background, scores over it, cleared back to the terrain.
  std::array<int32_t, 300> terrain{};
  terrain[0] = BlueCity;
  terrain[299] = RedFactory;
  terrain[21] = Sea;
  view.DrawTerrainView(terrain);
  QImage shown = w->Picture1->Shown();
  EXPECT_EQ(shown.size(), QSize(86, 68));
  EXPECT_EQ(At(shown, 0), 0x0000ffu);
  EXPECT_EQ(At(shown, 299, 3, 3), 0x800000u);
  EXPECT_EQ(At(shown, 21, 1, 2), 0x0050ffu);
  EXPECT_EQ(At(shown, 150), 0x00c800u);
  EXPECT_EQ(shown.pixel(0, 0) & 0xffffffu, 0x004000u);  // dark green outside the board

  std::array<float, 300> scores{};
  scores[0] = 1;
  scores[299] = 4;
  scores[150] = 3;  // two thirds of the way up: yellow
  scores[21] = 2;   // one third: red
  view.DrawScoreView(scores);
  shown = w->Picture1->Shown();
  EXPECT_EQ(At(shown, 0), 0x000000u);
  EXPECT_EQ(At(shown, 21, 3, 0), 0xff4000u);
  EXPECT_EQ(At(shown, 150, 0, 3), 0xffff00u);
  EXPECT_EQ(At(shown, 299), 0xffffffu);
  view.ClearView();
  EXPECT_EQ(At(w->Picture1->Shown(), 0), 0x0000ffu);

  // Keys go on to the main window; the close box only hides.
  QTest::keyClick(w, Qt::Key_F6);
  EXPECT_EQ(main.Keys, 1);
  EXPECT_EQ(main.LastKey, Qt::Key_F6);
  view.Show();
  w->close();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(view.Window(), w);

  // Closed by the program it goes for good.
  QPointer<DravelWindow> gone = w;
  view.Close();
  EXPECT_EQ(view.Window(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull());
}

TEST(DravelWindow, StandsBesideTheMainWindowAndHasRoomForItsCaption) {
  QSettings(QStringLiteral("DravelSoft"), QStringLiteral("Vorq"))
      .remove(QStringLiteral("MadoIchi_frmDravelComp"));
  QWidget main;
  main.setGeometry(100, 50, 400, 200);
  main.show();
  QtDravelView view(&main);
  view.SetCaption("ドラベル将軍作戦行動中");
  view.PlaceBelowMain(1);  // RED: right of the main window, level with its foot
  DravelWindow* w = view.Window();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  QRect m = main.frameGeometry();
  EXPECT_EQ(w->frameGeometry().left(), m.right() + 1);
  EXPECT_EQ(w->frameGeometry().bottom(), m.bottom());
  view.PlaceBelowMain(0);  // BLUE: level with its top
  EXPECT_EQ(w->frameGeometry().top(), m.top());
  EXPECT_FALSE(w->frameGeometry().intersects(m));

  // The whole caption fits beside the title bar's icon and close box, and the task label
  // still ends at the widened window's edge.
  QFont bold = QApplication::font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  EXPECT_GT(w->width(), metrics.horizontalAdvance(w->windowTitle()) + 3 * metrics.height());
  EXPECT_EQ(w->lblMas->geometry().right(), w->width() - 3);

  // A main window as wide as the screen and near its foot: no side has room, so below it,
  // its foot on the screen's foot.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  main.setGeometry(screen.left(), screen.bottom() - 220, screen.width(), 200);
  m = main.frameGeometry();
  view.PlaceBelowMain(1);
  EXPECT_EQ(w->frameGeometry().left(), m.left());
  EXPECT_EQ(w->frameGeometry().bottom(), screen.bottom());
  view.Hide();
  EXPECT_FALSE(w->isVisible());
}

// In the program's window: the general plays BLUE, his window shows the end of his turn,
// and the results report's OK closes it.
TEST(DravelWindow, GeneralPlaysATurnInTheProgramsWindow) {
  WindowGame g;
  InstallDravelWindow(g.game, g.window.get());
  auto* general = dynamic_cast<DravelPlayer*>(g.game.Players[Dravel]);
  ASSERT_NE(general, nullptr);
  EXPECT_TRUE(static_cast<bool>(general->SeedAtLoad));
  general->SeedAtLoad = nullptr;  // the test keeps its fixed sequence
  auto* view = dynamic_cast<QtDravelView*>(&general->View());
  ASSERT_NE(view, nullptr);

  g.s.BattleDisplay = false;
  g.StartBoard(PlainBoard(), {{45, 0, 0}, {47, 0, 1}, {250, 1, 0}});
  g.s.PlayerChoice = {Dravel, Person};
  HandOverTurn(g.game);
  DravelWindow* w = view->Window();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("｢さてどう来る？｣"));
  EXPECT_EQ(w->lblMas->text(), QStringLiteral(" "));
  EXPECT_EQ(At(w->Picture1->Shown(), 0), 0x0000ffu);  // BLUE's city, the heat map cleared
  EXPECT_EQ(g.s.Units[kBlue][1].Acted, 1);

  ResultsOk(g.game);
  EXPECT_FALSE(general->Loaded());
  EXPECT_EQ(view->Window(), nullptr);
}

}  // namespace
}  // namespace vorq::testing
