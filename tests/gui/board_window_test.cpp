// The board window itself: geometry for every tile size, the side panel, the menus, the
// star marks, the display switch and the closing sequence.

#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSettings>

#include "actions/unit_actions.h"
#include "gui/gui_fixture.h"
#include "gui/screen_set.h"
#include "rules/victory.h"
#include "setup/title_board.h"
#include "support/test_support.h"

namespace vorq::testing {
namespace {

// One row of expected measures per tile-size setting: where cell 0 and cell 299 start, the tile
// and sprite edge in pixels, and the client area's size. Across the four rows the tile edge is 32
// minus Tumeru (0 gives 32, 2 gives 30, -3 gives 35), and cell 299 always sits at (4, 4).
struct GeometryCase {
  int Tumeru;
  QPoint Cell0;
  QPoint Cell299;
  int Tile;
  int Sprite;
  QSize Client;
};

class GeometryTest : public ::testing::TestWithParam<GeometryCase> {};

// Checks the pure geometry first, then a real window built with the same Tumeru, so a change to
// either side alone shows up here.
TEST_P(GeometryTest, CellsPanelAndClientArea) {
  const GeometryCase& c = GetParam();
  const BoardGeometry g(c.Tumeru);
  EXPECT_EQ(g.CellPos(0), c.Cell0);
  EXPECT_EQ(g.CellPos(299), c.Cell299);
  EXPECT_EQ(g.Tile, c.Tile);
  EXPECT_EQ(g.Sprite, c.Sprite);
  EXPECT_EQ(g.ClientSize(), c.Client);
  // Odd columns sit half a tile higher; rows go up by a whole tile.
  EXPECT_EQ(g.CellPos(1), QPoint(c.Cell0.x() - c.Tile, c.Cell0.y() - c.Tile / 2));
  EXPECT_EQ(g.CellPos(20), QPoint(c.Cell0.x(), c.Cell0.y() - c.Tile));
  // Every point of a tile belongs to that cell and to no other.
  for (int cell : {0, 1, 19, 20, 150, 299}) {
    // Both corners are tried, so a tile that is one pixel too wide or too narrow makes a neighbour
    // claim the point.
    EXPECT_EQ(g.CellAt(g.CellRect(cell).topLeft()), cell);
    EXPECT_EQ(g.CellAt(g.CellRect(cell).bottomRight()), cell);
  }
  // (1, 1) lies above and left of cell 299 at (4, 4), the top-left of the board, so it belongs to
  // no cell.
  EXPECT_EQ(g.CellAt(QPoint(1, 1)), -1);
  // The panel starts 4 pixels right of cell 0's tile; for Tumeru 0 that is 612 + 32 + 4 = 648.
  EXPECT_EQ(g.PanelLeft(), c.Cell0.x() + c.Tile + 4);

  // The real window is built to the same measures.
  WindowGame w(c.Tumeru);
  w.Show();
  EXPECT_EQ(w.window->Client()->size(), c.Client);
  // The window shows the whole client area where the screen has room for it (a larger
  // board scrolls).
  const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
  // The check is skipped on screens too small for the client area with 16 pixels of width and 80
  // of height to spare, where the board scrolls instead.
  if (c.Client.width() + 16 <= room.width() && c.Client.height() + 80 <= room.height()) {
    EXPECT_EQ(w.window->centralWidget()->size(), c.Client);
  }
  EXPECT_EQ(w.window->Panel()->pos(), QPoint(g.PanelLeft(), 0));
  // Both the plain and the highlighted tile, units and number pictures must be scaled to this
  // Tumeru's tile and sprite edges.
  EXPECT_EQ(w.pictures->Tile(3, false).size(), QSize(c.Tile, c.Tile));
  EXPECT_EQ(w.pictures->Tile(3, true).size(), QSize(c.Tile, c.Tile));
  EXPECT_EQ(w.pictures->Unit(1, 4).size(), QSize(c.Sprite, c.Sprite));
  EXPECT_EQ(w.pictures->Number(7).size(), QSize(c.Sprite, c.Sprite));
  // A window pulled larger keeps its new size and shows the board at least as large as
  // designed, the side panel beside it.
  const QSize before = w.window->size();
  // The wait lets the resize and its layout run before the sizes are read back.
  w.window->resize(before + QSize(100, 50));
  QTest::qWait(20);
  EXPECT_EQ(w.window->size(), before + QSize(100, 50));
  // The frame's scale may grow with the window but never drop below the designed size.
  EXPECT_GE(w.window->Frame().Scale, 1.0);
  EXPECT_EQ(w.window->Panel()->x(), w.window->Board()->width());
}

// The instance names come from Tumeru, with a minus sign spelt out because a test name cannot hold
// one: -3 is named Minus3, 2 is named 2.
INSTANTIATE_TEST_SUITE_P(Tumeru, GeometryTest,
                         ::testing::Values(GeometryCase{0, {612, 468}, {4, 4}, 32, 32, {784, 504}},
                                           GeometryCase{2, {574, 439}, {4, 4}, 30, 31, {744, 473}},
                                           GeometryCase{1, {593, 453}, {4, 4}, 31, 32, {764, 488}},
                                           GeometryCase{
                                               -3, {669, 511}, {4, 4}, 35, 35, {844, 550}}),
                         [](const ::testing::TestParamInfo<GeometryCase>& info) {
                           const int t = info.param.Tumeru;
                           return (t < 0 ? std::string("Minus") : std::string()) +
                                  std::to_string(t < 0 ? -t : t);
                         });

// Each colour channel of the plain and the highlighted tile must add up to 255 at the same pixel,
// which holds only when one is the other's inverse.
TEST(Pictures, HighlightedTileIsTheInvertedTile) {
  WindowGame w;
  const QImage normal = w.pictures->Tile(0, false).toImage();
  const QImage lit = w.pictures->Tile(0, true).toImage();
  const QColor a = normal.pixelColor(10, 10), b = lit.pixelColor(10, 10);
  EXPECT_EQ(a.red() + b.red(), 255);
  EXPECT_EQ(a.green() + b.green(), 255);
  EXPECT_EQ(a.blue() + b.blue(), 255);
}

// A folder with no pictures still gives non-null images for every one of the 12 tile codes, units,
// numbers and explosions, and tile 3 differs from tile 0 so terrain stays distinguishable; only a
// direct Load of an absent file gives a null image.
TEST(Pictures, MissingFilesGiveVisibleStandIns) {
  TempFolder empty;
  const Pictures p(empty.Path(), 0);
  for (int code = 0; code < 12; ++code) EXPECT_FALSE(p.Tile(code, false).isNull());
  EXPECT_FALSE(p.Unit(0, 0).isNull());
  EXPECT_FALSE(p.Number(10).isNull());
  EXPECT_FALSE(p.Explosion(3).isNull());
  EXPECT_NE(p.Tile(3, false).toImage().pixel(5, 5), p.Tile(0, false).toImage().pixel(5, 5));
  EXPECT_TRUE(p.Load("nothing.png").isNull());
}

// The panel's controls must keep their top-to-bottom order: turn, turn-end button, money, turn
// number, then the frame with the stars.
TEST(BoardWindow, StartsAsDizWithThePanelInOrder) {
  WindowGame w;
  w.Show();
  EXPECT_EQ(w.window->windowTitle(), QStringLiteral("diz"));
  SidePanel& p = w.Panel();
  EXPECT_EQ(p.lblTurn->text(), QStringLiteral("BLUE"));
  EXPECT_EQ(p.cmdTurnEnd->text(), QStringLiteral("ターン終了  F5"));
  EXPECT_EQ(p.fraSenkyou->title(), QStringLiteral("戦況"));
  EXPECT_LT(p.lblTurn->y(), p.cmdTurnEnd->y());
  EXPECT_LT(p.cmdTurnEnd->y(), p.lblYosan->y());
  EXPECT_LT(p.lblYosan->y(), p.lblTurnNum->y());
  EXPECT_LT(p.lblTurnNum->y(), p.fraSenkyou->y());
  EXPECT_FALSE(p.findChild<QLabel*>() == nullptr);
  // The hidden controls stay hidden.
  for (QWidget* hidden :
       std::initializer_list<QWidget*>{p.chkHyouji, p.chkSentou, p.lblCommander, p.cmbPlayer[0],
                                       p.cmbPlayer[1], p.Command3, p.imgNega0}) {
    // The object name is printed so a failure tells which control showed up.
    EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
  }
  EXPECT_EQ(p.chkHyouji->text(), QStringLiteral("表示"));
  EXPECT_EQ(p.chkSentou->text(), QStringLiteral("戦闘の表示  F6"));
  EXPECT_EQ(p.lblCommander->text(), QStringLiteral("青軍指揮官"));
  EXPECT_EQ(p.Command3->text(), QStringLiteral("STOP"));
  const QStringList kinds{QStringLiteral("人間"), QStringLiteral("コンピュータ"),
                          QStringLiteral("ミスケル艦長代行"), QStringLiteral("ドラベル将軍"),
                          QStringLiteral("作戦参謀")};
  // Each hidden player list must hold exactly the five kinds, in the order the game's player
  // numbers use.
  for (QComboBox* list : p.cmbPlayer) {
    ASSERT_EQ(list->count(), kPlayerKindCount);
    for (int k = 0; k < kPlayerKindCount; ++k) EXPECT_EQ(list->itemText(k), kinds[k]);
  }
}

// Starting a map sets the caption from the map's title, the opening money and turn, BLUE's colours
// on the panel, and one tile code per cell equal to the terrain read.
TEST(BoardWindow, MapStartSetsCaptionPanelAndColours) {
  WindowGame w;
  w.StartMap("Hantou.tvm", "半島での戦い");
  EXPECT_EQ(w.window->windowTitle(), QStringLiteral("Vorq：半島での戦い"));
  EXPECT_EQ(w.Panel().lblYosan->text(), QStringLiteral("1000"));
  EXPECT_EQ(w.Panel().lblTurnNum->text(), QStringLiteral("1"));
  EXPECT_EQ(w.window->Client()->palette().color(QPalette::Window), QColor(0, 0, 160));
  EXPECT_EQ(w.Panel().lblTurn->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_EQ(w.Panel().lblTurn->palette().color(QPalette::Window), QColor(Qt::white));
  // ASSERT stops at the first cell that differs and names it, rather than reporting up to 300
  // failures.
  for (int c = 0; c < 300; ++c) ASSERT_EQ(w.Board().TileCode(c), w.s.Terrain[c]) << c;
}

// Each row pairs a menu item with its caption, shortcut key (empty where it has none) and whether
// it starts checked on a new window.
TEST(BoardWindow, MenusCarryTheirCaptionsAndKeys) {
  WindowGame w;
  BoardWindow& m = *w.window;
  struct Row {
    QAction* Item;
    const char* Text;
    QKeySequence Key;
    bool Checked;
  };
  const std::vector<Row> rows = {
      {m.Menus().mnuHSentou, "戦闘の表示", Qt::Key_F6, true},
      {m.Menus().mnuHBgm, "BGM", Qt::Key_F7, true},
      {m.Menus().mnuHSound, "効果音", Qt::Key_F8, true},
      {m.Menus().mnuHSikouRutine, "思考ルーチン", {}, true},
      {m.Menus().mnuHReadMe, "ReadMeファイルを読む", Qt::Key_F1, false},
      {m.Menus().mnuFEnd, "ゲームを終わる", {}, false},
      {m.Menus().mnuTTurnEnd, "ターン終了", Qt::Key_F5, false},
      {m.Menus().mnuSNandemonai, "何でもないです", {}, false},
      {m.Menus().mnuHDebug, "デバッグ", {}, false},
      {m.Menus().mnuHYosoku, "戦闘予測", {}, true},
      {m.Menus().mnuHKiken, "敵の攻撃範囲", Qt::Key_F9, false},
      {m.Menus().mnuHHint, "操作のヒント", {}, true},
      {m.Menus().mnuFAutoLoad, "オートセーブから再開", {}, false},
      {m.Menus().mnuHSakusenSikou[0], "短い", {}, false},
      {m.Menus().mnuHSakusenSikou[1], "普通", {}, true},
      {m.Menus().mnuHSakusenSikou[2], "長い", {}, false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.Item->text(), QString::fromUtf8(r.Text));
    EXPECT_EQ(r.Item->shortcut(), r.Key) << r.Text;
    EXPECT_EQ(r.Item->isChecked(), r.Checked) << r.Text;
  }
  EXPECT_EQ(m.Menus().mnuFile->title(), QStringLiteral("ファイル"));
  EXPECT_EQ(m.Menus().mnuHSakusen->title(), QStringLiteral("作戦参謀の思考"));
  EXPECT_EQ(m.Menus().mnuPopUp->actions().size(), 2);
  // The debug item exists from the start but stays hidden until the key chord shows it.
  EXPECT_FALSE(m.Menus().mnuHDebug->isVisible());
}

// F1 opens the guide with the system's viewer; where the system has none, a message tells
// where the guide lies.
TEST(BoardWindow, AGuideTheSystemCannotOpenIsNamedInAMessage) {
  WindowGame w;
  w.StartBoard(PlainBoard(), {});
  const QString guide = QString::fromStdString(w.game.DataFile("readme.html").string());
  std::vector<QUrl> asked;
  bool opens = true;
  // The window opens links through this hook, so the test records what was asked and chooses
  // whether the open succeeds.
  w.window->OpenUrl = [&](const QUrl& url) {
    asked.push_back(url);
    return opens;
  };
  w.window->Menus().mnuHReadMe->trigger();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], QUrl::fromLocalFile(guide));
  EXPECT_TRUE(w.messages.empty());
  // The second trigger fails to open the file, and the message must name the guide's full path.
  opens = false;
  w.window->Menus().mnuHReadMe->trigger();
  ASSERT_EQ(w.messages.size(), 1u);
  EXPECT_EQ(
      w.messages[0],
      QStringLiteral("「%1」を開けませんでした。ブラウザなどでこのファイルを直接開いてください。")
          .arg(guide));
}

TEST(BoardWindow, DebugChordShowsTheDebugItemWhichShowsTheControls) {
  WindowGame w;
  w.StartBoard(PlainBoard(), {});
  // Ctrl+Shift+D toggles both the debug item's visibility and the debug flag; a second press below
  // hides both again.
  QTest::keyClick(w.window.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(w.window->Menus().mnuHDebug->isVisible());
  // The debug messages follow the menu item, whether or not its controls are shown.
  EXPECT_TRUE(w.s.DebugVisible);
  // Triggering the item toggles the hidden debug controls without touching the flag, so the flag
  // stays on after the controls go.
  w.window->Menus().mnuHDebug->trigger();
  EXPECT_TRUE(w.Panel().cmbPlayer[0]->isVisible());
  EXPECT_TRUE(w.Panel().cmbPlayer[1]->isVisible());
  EXPECT_TRUE(w.Panel().Command3->isVisible());
  w.window->Menus().mnuHDebug->trigger();
  EXPECT_FALSE(w.Panel().Command3->isVisible());
  EXPECT_TRUE(w.s.DebugVisible);
  QTest::keyClick(w.window.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(w.window->Menus().mnuHDebug->isVisible());
  EXPECT_FALSE(w.s.DebugVisible);
}

TEST(BoardWindow, EveryPlaceHasAStarMarkInsideTheFrame) {
  // 25 cities and 10 factories, the most the editor allows, and a hand-made map with a city
  // on every cell.
  for (const bool crowded : {false, true}) {
    // The quiet map holds 25 cities across rows 0 and 1 and ten factories on row 5, 35 places in
    // all; the crowded one fills all 300 cells.
    SCOPED_TRACE(crowded ? "300 places" : "35 places");
    WindowGame w;
    std::vector<std::string> rows(15, std::string(20, crowded ? '5' : '0'));
    if (crowded) {
      rows[0][0] = '7';
      rows[14][19] = '6';
    } else {
      for (int i = 0; i < 25; ++i) rows[i / 20][i % 20] = i == 0 ? '7' : i == 1 ? '6' : '5';
      for (int i = 0; i < 10; ++i) rows[5][i] = i < 2 ? 'A' : '8';
    }
    w.StartBoard(rows, {});
    const size_t places = crowded ? 300 : 35;
    int shown = 0;
    QRect all;
    for (QLabel* star : w.Panel().lblStar) {
      if (!star->isVisible()) continue;
      ++shown;
      // Stars shrink to fit more places, but never below 18 pixels for 35 places or 4 for 300.
      EXPECT_GE(star->width(), crowded ? 4 : 18);
      all = all.united(star->geometry());
    }
    EXPECT_EQ(shown, static_cast<int>(places));
    // The united rectangle of all shown stars must fit in the frame; its position and size are
    // printed when it does not.
    EXPECT_TRUE(w.Panel().fraSenkyou->rect().contains(all))
        << all.x() << "," << all.y() << " " << all.width() << "x" << all.height();
    // RED's places come first, then the neutral ones in white; BLUE's last one is shown too.
    ASSERT_GE(w.Panel().lblStar.size(), places);
    EXPECT_TRUE(w.Panel().lblStar[0]->styleSheet().contains("#ff0000"));
    EXPECT_TRUE(w.Panel().lblStar[places - 1]->styleSheet().contains("#0000ff"));
    if (!crowded) {
      EXPECT_TRUE(w.Panel().lblStar[2]->styleSheet().contains("#ff0000"));
      EXPECT_TRUE(w.Panel().lblStar[3]->styleSheet().contains("#ffffff"));
    }
  }
}

// Minimising turns the display off, ticks the display box off and shows the turn in the caption;
// restoring undoes all three.
TEST(BoardWindow, MinimisingSwitchesTheDisplayAndRestoringShowsTheUnits) {
  WindowGame w;
  w.StartBoard(PlainBoard(), {{45, 0, 0}, {250, 1, 1}});
  w.window->setWindowState(Qt::WindowMinimized);
  QTest::qWait(20);
  EXPECT_FALSE(w.Panel().chkHyouji->isChecked());
  EXPECT_FALSE(w.s.DisplayOn);
  EXPECT_EQ(w.window->windowTitle(), QStringLiteral("1ターン：BLUE"));
  // Hiding the unit while minimised checks that restoring redraws units and their markers from the
  // game, not from what was last drawn.
  w.Board().ShowUnit(101, false);  // as if hidden while nothing was drawn
  w.window->setWindowState(Qt::WindowNoState);
  QTest::qWait(20);
  EXPECT_TRUE(w.Panel().chkHyouji->isChecked());
  EXPECT_TRUE(w.s.DisplayOn);
  EXPECT_TRUE(w.Board().Unit(101).Shown);
  EXPECT_TRUE(w.Board().Unit(101).MarkerShown);
  EXPECT_EQ(w.window->windowTitle(), QStringLiteral("Vorq：テスト平原"));
}

TEST(BoardWindow, CloseBoxStopsPlayStoresTheSwitchesAndClosesOnTheNextMusicTick) {
  {
    // The store is cleared first so that values left by earlier runs cannot make the checks below
    // pass.
    QSettings store(QStringLiteral("DravelSoft"), QStringLiteral("Vorq"));
    store.clear();
  }
  WindowGame w;
  w.StartBoard(PlainBoard(), {{45, 0, 0}});
  w.window->Menus().mnuHSound->trigger();  // sound effects off
  EXPECT_FALSE(w.s.SoundOn);
  // The close box does not close at once: it asks play to stop, marks the window as closing,
  // clears the music and keeps the music timer running.
  w.window->close();
  EXPECT_EQ(w.s.StopRequested, kTrue);
  EXPECT_EQ(w.s.Closing, -1);
  EXPECT_TRUE(w.s.BgmFile.empty());
  EXPECT_TRUE(w.window->isVisible());  // the close itself was cancelled
  EXPECT_TRUE(w.window->MusicTimerRunning());
  {
    QSettings store(QStringLiteral("DravelSoft"), QStringLiteral("Vorq"));
    // The switches are stored on the close box: sound off as toggled above, battle display still
    // on.
    EXPECT_EQ(store.value("Sound").toString(), QStringLiteral("False"));
    EXPECT_EQ(store.value("Battle").toString(), QStringLiteral("1"));
  }
  // Waits up to 100 rounds of 20 ms for the music timer to finish the close.
  for (int i = 0; i < 100 && w.window->isVisible(); ++i) QTest::qWait(20);
  EXPECT_FALSE(w.window->isVisible());
}

// Unlike the close box, the end-game item closes immediately and writes neither switch to the
// cleared store.
TEST(BoardWindow, EndGameMenuClosesAtOnceAndStoresNothing) {
  {
    QSettings store(QStringLiteral("DravelSoft"), QStringLiteral("Vorq"));
    store.clear();
  }
  WindowGame w;
  w.StartBoard(PlainBoard(), {});
  w.window->Menus().mnuFEnd->trigger();
  EXPECT_FALSE(w.window->isVisible());
  QSettings store(QStringLiteral("DravelSoft"), QStringLiteral("Vorq"));
  EXPECT_FALSE(store.contains("Sound"));
  EXPECT_FALSE(store.contains("Battle"));
}

TEST(BoardWindow, SwitchMenusFollowTheGameAndStoreTheirSettings) {
  WindowGame w;
  w.StartBoard(PlainBoard(), {});
  w.window->Menus().mnuHSentou->trigger();
  EXPECT_FALSE(w.s.BattleDisplay);
  EXPECT_FALSE(w.Panel().chkSentou->isChecked());
  EXPECT_FALSE(w.window->Menus().mnuHSentou->isChecked());
  w.window->Menus().mnuHSikouRutine->trigger();
  EXPECT_EQ(w.s.ThinkingRoutine, kFalse);
  EXPECT_FALSE(w.window->Menus().mnuHSikouRutine->isChecked());
  w.window->Menus().mnuHBgm->trigger();
  EXPECT_FALSE(w.s.BgmChecked);
  EXPECT_EQ(w.s.BgmState, "nobgm");
  // The staff's budgets: one of three, checked alone.
  w.window->Menus().mnuHSakusenSikou[2]->trigger();
  EXPECT_EQ(w.s.PlannerThinking, 2);
  EXPECT_TRUE(w.window->Menus().mnuHSakusenSikou[2]->isChecked());
  EXPECT_FALSE(w.window->Menus().mnuHSakusenSikou[1]->isChecked());
  QSettings store(QStringLiteral("DravelSoft"), QStringLiteral("Vorq"));
  EXPECT_EQ(store.value("SikouRutine").toString(), QStringLiteral("False"));
  EXPECT_EQ(store.value("Bgm").toString(), QStringLiteral("False"));
  EXPECT_EQ(store.value("SakusenSikou").toString(), QStringLiteral("2"));
  // Returns to the middle budget, the one the menu test expects checked on a new window.
  w.window->Menus().mnuHSakusenSikou[1]->trigger();
}

// Money and turn number always show the whole number; the font shrinks until the text fits the
// label and goes back to its normal pixel size once it fits again.
TEST(BoardWindow, LargeMoneyAndTurnNumbersFitTheirPlaces) {
  WindowGame w;
  w.StartBoard(PlainBoard(), {});
  QLabel* money = w.Panel().lblYosan;
  QLabel* turn = w.Panel().lblTurnNum;
  const int normal = money->font().pixelSize();
  for (int amount : {0, 1000, 98765, 1234567, 99999999}) {
    w.view.SetFunds(amount);
    EXPECT_EQ(money->text(), QString::number(amount));
    EXPECT_LE(QFontMetrics(money->font()).horizontalAdvance(money->text()), money->width())
        << amount;
  }
  w.view.SetFunds(1000);
  EXPECT_EQ(money->font().pixelSize(), normal);  // back to its size when it fits again
  for (int n : {1, 99, 1234, 100000}) {
    w.view.SetTurnNumber(n);
    EXPECT_LE(QFontMetrics(turn->font()).horizontalAdvance(turn->text()), turn->width()) << n;
  }
}

// The way back to the title: after the results report's OK and by タイトルに戻る, the board
// comes back as the title shows it, the peninsula freshly reset and played by nobody.
struct TitleGame : WindowGame {
  // Counts the title returns, so a refused one leaves it at zero.
  int loads = 0;
  // Declared after the base's window and pictures, so it is built once they exist.
  ScreenSet screens{game, *pictures, window.get()};
  TitleGame() {
    window->SetTitleReturn([this] {
      ++loads;
      PutTitleBoard(game);
    });
    // The report's OK leaves for the title the way the program's screens do.
    screens.TitleReturn = [this] { window->ReturnToTitle(); };
    game.SetScreens(&screens);
    StartMap("Kasen.tvm", "河川の攻防");
  }
  // The screens member is destroyed before the base's game, so the game must stop pointing at it
  // first.
  ~TitleGame() { game.SetScreens(nullptr); }
  // Checks a board that is back at the title: one reload only, the peninsula map, play not
  // stopped, the board unlocked, input off and turn 1.
  void ExpectBackOnThePeninsula() {
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(s.MapName, "半島での戦い");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vorq：半島での戦い"));
    EXPECT_EQ(s.StopRequested, 0);
    EXPECT_FALSE(s.BoardLocked);
    EXPECT_FALSE(s.WindowEnabled);
    EXPECT_EQ(s.TurnNumber, 1);
  }
};

// Sets up a finished game by hand, then presses the results report's OK.
TEST(BoardWindow, ResultsOkBringsTheTitleBoardBack) {
  TitleGame w;
  // The game is over: RED has no city left, the board is locked and play stopped.
  LockBoard(w.game);
  w.s.StopRequested = kTrue;
  w.s.Winner = kBlue;
  ResultsOk(w.game);
  w.ExpectBackOnThePeninsula();
}

TEST(BoardWindow, TitleMenuOnlyWhileAPersonHasTheTurn) {
  TitleGame w;
  BoardWindow& m = *w.window;
  EXPECT_EQ(m.Menus().mnuFTitle->text(), QStringLiteral("タイトルに戻る"));
  EXPECT_TRUE(m.Menus().mnuFTitle->isVisible());
  struct Case {
    const char* What;
    int Blue;
    int Stop;
    bool Enabled;
  };
  // The person case comes last: it is the only one where the title return runs, so loads stays 0
  // through the first two and reaches 1 only there.
  for (const Case& c : {Case{"computer", 1, 0, false}, Case{"game over", Person, kTrue, false},
                        Case{"person", Person, 0, true}}) {
    w.s.PlayerChoice[kBlue] = c.Blue;
    w.s.StopRequested = c.Stop;
    // The File menu updates the item's enabled state only when about to show, so the signal is
    // sent by hand.
    emit m.Menus().mnuFile->aboutToShow();
    EXPECT_EQ(m.Menus().mnuFTitle->isEnabled(), c.Enabled) << c.What;
    m.TitleCommand();  // refused unless a person has the turn
    EXPECT_EQ(w.loads, c.Enabled ? 1 : 0) << c.What;
  }
  w.ExpectBackOnThePeninsula();
}

}  // namespace
}  // namespace vorq::testing
