// The results report, the unit data panel, the version box and the computer's window.

#include <QApplication>
#include <QEnterEvent>
#include <QFont>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include "core/version.h"
#include "gui/screens_fixture.h"
#include "players/base/base_player.h"
#include "players/gui/thinking_window.h"
#include "present/gui/version_box.h"
#include "rules/gui/results_report.h"
#include "rules/gui/unit_data_panel.h"
#include "rules/victory.h"

namespace vorq {
namespace {

using testing::ScreenGame;

// --- results report ---

struct Report : ScreenGame {
  // BattleStats is indexed [unit type][side]. Seeding the random source makes whatever ShowResults
  // draws from it the same on every run, so the casualty lines can be summed reliably. Side 0
  // (BLUE) is passed as the winner.
  Report() {
    s.MapName = "半島での戦い";
    s.BattleStats[0][0] = 12;  // BLUE infantry lost
    s.BattleStats[1][1] = 3;   // RED tanks lost
    s.BattleStats[4][1] = 2;   // RED helicopters lost
    s.BattleStats[6][0] = 5;   // BLUE artillery lost
    rng.Seed(3);
    vorq::ShowResults(game, 0);
  }
  ResultsReport* R() { return screens.Results(); }
  // Builds names of the form prefix, row, underscore, column: Cell(1, 0, "lblCount") reads the
  // label "lblCount1_0".
  QString Cell(int row, int column, const char* what) {
    return TextOf(R(), QStringLiteral("%1%2_%3").arg(what).arg(row).arg(column));
  }
};

TEST(ResultsReport, ShowsHeadlineTablesAndCasualties) {
  Report r;
  ASSERT_NE(r.R(), nullptr);
  EXPECT_TRUE(r.R()->isVisible());
  EXPECT_EQ(r.R()->windowTitle(), QStringLiteral("戦果報告書"));
  const QString headline = ScreenGame::TextOf(r.R(), "lblWinner");
  EXPECT_TRUE(headline.contains(QStringLiteral("color:#0000ff\">BLUE</span>の勝利です。")))
      << headline.toStdString();
  EXPECT_EQ(ScreenGame::TextOf(r.R(), "lblLoser"), QStringLiteral("REDの都市が無くなりました。"));
  EXPECT_EQ(ScreenGame::TextOf(r.R(), "lblPlace"),
            QStringLiteral("戦場：\"半島での戦い\"において"));
  EXPECT_EQ(ScreenGame::TextOf(r.R(), "lblGekimetsu"), QStringLiteral("撃滅数"));
  EXPECT_EQ(ScreenGame::TextOf(r.R(), "lblHigai"), QStringLiteral("被害数"));
  // Left: the loser's (RED's) losses; right: the winner's own.
  const struct {
    int row, column;
    const char* count;
  } cells[] = {{0, 0, "0人"},  {1, 0, "3両"}, {4, 0, "2機"}, {2, 0, "0台"}, {3, 0, "0人"},
               {0, 1, "12人"}, {6, 1, "5台"}, {5, 1, "0台"}, {1, 1, "0両"}};
  for (const auto& c : cells) {
    EXPECT_EQ(r.Cell(c.row, c.column, "lblCount"), QString::fromUtf8(c.count))
        << c.row << "," << c.column;
    EXPECT_EQ(r.Cell(c.row, c.column, "lblName"),
              QString::fromStdString(r.s.UnitTypes[c.row].Name));
    EXPECT_FALSE(ScreenGame::Find(r.R(), QStringLiteral("imgChr%1_%2").arg(c.row).arg(c.column))
                     ->pixmap()
                     .isNull());
  }
  // The casualty blocks add up to each side's losses: left RED's 5, right BLUE's 17.
  const int totals[2] = {5, 17};
  // Block 0 is RED's 3 + 2 = 5 and block 1 is BLUE's 12 + 5 = 17. However the seeded draw splits a
  // total, the three lines of a block must add back to it.
  for (int block = 0; block < 2; ++block) {
    int sum = 0;
    for (int line = 0; line < 3; ++line) {
      const QString t =
          ScreenGame::TextOf(r.R(), QStringLiteral("lblCasualty%1_%2").arg(block).arg(line));
      // The assertion stops the test before chopped(1) strips a character that is not the expected
      // unit suffix and toInt reads a wrong value.
      ASSERT_TRUE(t.endsWith(QStringLiteral("人"))) << t.toStdString();
      sum += t.chopped(1).toInt();
    }
    EXPECT_EQ(sum, totals[block]) << block;
    EXPECT_EQ(ScreenGame::TextOf(r.R(), QStringLiteral("lblCasualtyName%1_2").arg(block)),
              QStringLiteral("戦死・行方不明"));
  }
}

TEST(ResultsReport, CloseBoxDoesNothingAndOkGoesBackToTheTitle) {
  Report r;
  EXPECT_FALSE(r.R()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  // close() returns false because the close event is ignored, and the report stays shown.
  EXPECT_FALSE(r.R()->close());
  EXPECT_TRUE(r.R()->isVisible());
  auto* ok = ScreenGame::Find<QPushButton>(r.R(), "Command1");
  EXPECT_EQ(ok->text(), QStringLiteral("OK"));
  // The OK click both hides the report and returns to the title, and TeeView counts each of these
  // exactly once.
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_FALSE(r.R()->isVisible());
  EXPECT_EQ(r.view.ResultsHidden, 1);
  EXPECT_EQ(r.view.TitleReturns, 1);
}

// A fresh game has all stats at zero, so every count and casualty line reads 0. Side 1 puts RED
// and its colour in the headline.
TEST(ResultsReport, RedWinsInRed) {
  ScreenGame g;
  g.s.MapName = "x";
  vorq::ShowResults(g.game, 1);
  const QString headline = ScreenGame::TextOf(g.screens.Results(), "lblWinner");
  EXPECT_TRUE(headline.contains(QStringLiteral("color:#ff0000\">RED</span>の勝利です。")));
  // No unit was lost: every number is 0.
  EXPECT_EQ(ScreenGame::TextOf(g.screens.Results(), "lblCasualty1_0"), QStringLiteral("0人"));
  EXPECT_EQ(ScreenGame::TextOf(g.screens.Results(), "lblCount3_1"), QStringLiteral("0人"));
}

TEST(ResultsReport, SwitchKeysGoToTheMainWindow) {
  Report r;
  int f7 = 0, f8 = 0;
  // The actions belong to the main widget. Their shortcuts fire even though the keys are sent to
  // the report, which is why three presses give F7 two hits and F8 one.
  auto* bgm = new QAction(QStringLiteral("BGM"), &r.main);
  bgm->setShortcut(Qt::Key_F7);
  QObject::connect(bgm, &QAction::triggered, [&] { ++f7; });
  auto* sound = new QAction(QStringLiteral("効果音"), &r.main);
  sound->setShortcut(Qt::Key_F8);
  QObject::connect(sound, &QAction::triggered, [&] { ++f8; });
  QTest::keyClick(r.R(), Qt::Key_F7);
  QTest::keyClick(r.R(), Qt::Key_F8);
  QTest::keyClick(r.R(), Qt::Key_F7);
  // No action carries F5, so neither counter moves and the report is not closed by it.
  QTest::keyClick(r.R(), Qt::Key_F5);  // not a switch: nothing happens
  EXPECT_EQ(f7, 2);
  EXPECT_EQ(f8, 1);
  EXPECT_TRUE(r.R()->isVisible());
}

// --- unit data panel ---

struct Data : ScreenGame {
  // Goes through ScreenSet::ShowUnitData, the same path the game uses, and returns the panel that
  // call shows.
  UnitDataPanel* Show(int type, int strength, int side, int experience) {
    screens.ShowUnitData(type, strength, side, experience);
    return screens.UnitData();
  }
};

TEST(UnitDataPanel, ImpassableTerrainShowsXTwice) {
  Data d;
  // Armoured cars (type 2) enter neither mountains, sea nor high mountains.
  UnitDataPanel* p = d.Show(2, 10, 0, 5);
  const UnitTypeRec& t = d.s.UnitTypes[2];
  // kTerrainColumns maps the eight displayed columns to terrain codes. Both the cost and the
  // effect cell show X whenever MoveCost equals kImpassable, and show the two numbers otherwise.
  for (int i = 0; i < 8; ++i) {
    const int code = UnitDataPanel::kTerrainColumns[i];
    const QString cost = ScreenGame::TextOf(p, QStringLiteral("lblHituyou%1").arg(i));
    const QString cover = ScreenGame::TextOf(p, QStringLiteral("lblKouka%1").arg(i));
    if (t.MoveCost[code] == kImpassable) {
      EXPECT_EQ(cost, QStringLiteral("X")) << code;
      EXPECT_EQ(cover, QStringLiteral("X")) << code;
    } else {
      EXPECT_EQ(cost, QString::number(t.MoveCost[code])) << code;
      EXPECT_EQ(cover, QString::number(t.TerrainEffect[code])) << code;
    }
  }
  EXPECT_EQ(ScreenGame::TextOf(p, "lblHituyou2"), QStringLiteral("X"));  // mountain
  EXPECT_EQ(ScreenGame::TextOf(p, "lblKouka3"), QStringLiteral("X"));    // sea
  EXPECT_EQ(ScreenGame::TextOf(p, "lblHituyou0"), QString::number(t.MoveCost[0]));
  EXPECT_EQ(ScreenGame::TextOf(p, "lblName"), QString::fromStdString(t.Name));
  EXPECT_EQ(p->windowTitle(), QString::fromStdString(t.Name));
  // The experience value 5 passed to Show appears unchanged in LblExp0.
  EXPECT_EQ(ScreenGame::TextOf(p, "LblExp0"), QStringLiteral("5"));
  EXPECT_EQ(ScreenGame::TextOf(p, "lblIdouryoku"), QString::number(t.MovePower));
}

TEST(UnitDataPanel, RangeShowsTheShortestOnlyWhenItDiffers) {
  Data d;
  // For all seven unit types the maximum label is always shown. The minimum label and the dash
  // appear only when MinRange and MaxRange differ.
  for (int type = 0; type < 7; ++type) {
    UnitDataPanel* p = d.Show(type, 10, 0, 0);
    const UnitTypeRec& t = d.s.UnitTypes[type];
    const bool span = t.MinRange != t.MaxRange;
    EXPECT_EQ(ScreenGame::Find(p, "lblSyatei0")->isVisible(), span) << type;
    EXPECT_EQ(ScreenGame::Find(p, "lblSyatei2")->isVisible(), span) << type;
    EXPECT_TRUE(ScreenGame::Find(p, "lblSyatei1")->isVisible());
    EXPECT_EQ(ScreenGame::TextOf(p, "lblSyatei1"), QString::number(t.MaxRange));
    if (span) {
      EXPECT_EQ(ScreenGame::TextOf(p, "lblSyatei0"), QString::number(t.MinRange));
      EXPECT_EQ(ScreenGame::TextOf(p, "lblSyatei2"), QStringLiteral("-"));
      // "2 - 4" reads as one group: no wide hole on either side of the dash.
      QLabel* low = ScreenGame::Find(p, "lblSyatei0");
      QLabel* dash = ScreenGame::Find(p, "lblSyatei2");
      QLabel* high = ScreenGame::Find(p, "lblSyatei1");
      // The low and high labels are measured as right-aligned text and the dash as centred text.
      // Each gap must be 0 to 6 pixels: with low text ending at x 100 and the dash spanning 103 to
      // 109, the left gap is 3.
      const int lowRight = low->geometry().right();  // right-aligned text ends here
      const int highLeft =
          high->geometry().right() + 1 - high->fontMetrics().horizontalAdvance(high->text());
      const int dashText = dash->fontMetrics().horizontalAdvance(dash->text());
      const int dashLeft = dash->geometry().center().x() - dashText / 2;
      const int dashRight = dashLeft + dashText;
      EXPECT_LE(dashLeft - lowRight, 6) << type;
      EXPECT_GE(dashLeft - lowRight, 0) << type;
      EXPECT_LE(highLeft - dashRight, 6) << type;
      EXPECT_GE(highLeft - dashRight, 0) << type;
    }
  }
  // The table has both kinds: infantry 1 to 1, mobile artillery 2 to 4.
  EXPECT_EQ(d.s.UnitTypes[0].MinRange, d.s.UnitTypes[0].MaxRange);
  EXPECT_NE(d.s.UnitTypes[6].MinRange, d.s.UnitTypes[6].MaxRange);
}

TEST(UnitDataPanel, OneFigurePerStrengthPoint) {
  Data d;
  // Strength s fills imgMonita0 to imgMonita(s-1) and leaves the rest empty. Strength 4 gives
  // pictures at k = 0 to 3 and none at 4 to 9.
  for (const int strength : {1, 4, 10}) {
    UnitDataPanel* p = d.Show(1, strength, 1, 0);
    for (int k = 0; k < 10; ++k)
      EXPECT_EQ(ScreenGame::Find(p, QStringLiteral("imgMonita%1").arg(k))->pixmap().isNull(),
                k >= strength)
          << strength << " " << k;
  }
  // The large figure is larger than the small ones.
  UnitDataPanel* p = d.Show(1, 10, 1, 0);
  // The first figure is checked as more than twice as wide as the second, so it is not a same-size
  // picture scaled slightly.
  EXPECT_GT(ScreenGame::Find(p, "imgMonita0")->width(),
            2 * ScreenGame::Find(p, "imgMonita1")->width());
}

TEST(UnitDataPanel, CoefficientsBothWaysAndTheOpponentsPictures) {
  Data d;
  // The side to move is RED, the same as the unit's side, so the head pictures must come from side
  // 0.
  d.s.CurrentSide = 1;
  UnitDataPanel* p = d.Show(5, 10, 1, 0);
  // lblKougeki row t is type 5's Attack against t, and lblHiKougeki row t is type t's Attack
  // against 5. Pixmaps are compared as QImage because QPixmap has no equality operator.
  for (int t = 0; t < 7; ++t) {
    EXPECT_EQ(ScreenGame::TextOf(p, QStringLiteral("lblKougeki%1").arg(t)),
              QString::number(d.s.UnitTypes[5].Attack[t]));
    EXPECT_EQ(ScreenGame::TextOf(p, QStringLiteral("lblHiKougeki%1").arg(t)),
              QString::number(d.s.UnitTypes[t].Attack[5]));
    // RED to move: the heads show BLUE's pictures.
    EXPECT_EQ(ScreenGame::Find(p, QStringLiteral("imgChr%1").arg(t))->pixmap().toImage(),
              d.pics.UnitFull(0, t).toImage());
  }
}

TEST(UnitDataPanel, OkOrAnyKeyHidesItAndTheCloseBoxDoesNothing) {
  Data d;
  UnitDataPanel* p = d.Show(0, 10, 0, 0);
  EXPECT_FALSE(p->close());
  EXPECT_TRUE(p->isVisible());
  // Any key hides the panel; X is used here only as an example.
  QTest::keyClick(p, Qt::Key_X);
  EXPECT_FALSE(p->isVisible());
  p = d.Show(3, 10, 0, 0);
  QTest::mouseClick(ScreenGame::Find<QPushButton>(p, "Command1"), Qt::LeftButton);
  EXPECT_FALSE(p->isVisible());
}

// --- version box ---

struct Version {
  QPixmap icon{64, 64};
  VersionBox box{icon, QStringLiteral("Vorq")};
  std::vector<QString> messages;
  std::vector<QUrl> opened;
  bool opens = true;  // whether the system can open the links
  Version() {
    icon.fill(Qt::green);
    // Both hooks are replaced by recorders, so no dialog or browser opens. A message is kept as
    // title and text joined by a bar, and opens decides what OpenUrl reports back.
    box.ShowMessage = [this](const QString& text, const QString& title) {
      messages.push_back(title + "|" + text);
    };
    box.OpenUrl = [this](const QUrl& url) {
      opened.push_back(url);
      return opens;
    };
    box.show();
  }
  QLabel* Label(const char* name) { return ScreenGame::Find(&box, name); }
};

TEST(VersionBox, Texts) {
  Version v;
  EXPECT_EQ(v.box.windowTitle(), QStringLiteral("バージョン情報"));
  EXPECT_EQ(v.Label("lblAppName")->text(), QStringLiteral("Vorq"));
  // The project's version (project(Vorq VERSION ...) in CMakeLists.txt).
  EXPECT_EQ(v.Label("lblVersion")->text(), QStringLiteral("Version %1").arg(kVersionText));
  EXPECT_EQ(v.Label("Label1")->text(), QStringLiteral("Dravel Software"));
  EXPECT_EQ(v.Label("Label2")->text(), VersionBox::MailAddress());
  EXPECT_EQ(v.Label("Label3")->text(), VersionBox::ContactNumber());
  EXPECT_FALSE(v.Label("imgIcon")->pixmap().isNull());
}

TEST(VersionBox, OkWithTheRightButtonTellsTheFormVersionWithTheLeftItCloses) {
  Version v;
  auto* ok = ScreenGame::Find<QPushButton>(&v.box, "Command1");
  // Only a left click closes. Right and middle clicks each add one message and leave the box
  // shown, so the count goes 1, 2, 2.
  QTest::mouseClick(ok, Qt::RightButton);
  ASSERT_EQ(v.messages.size(), 1u);
  EXPECT_EQ(v.messages[0], QStringLiteral("バージョン情報表示フォーム|バージョン 7"));
  EXPECT_TRUE(v.box.isVisible());
  QTest::mouseClick(ok, Qt::MiddleButton);
  EXPECT_EQ(v.messages.size(), 2u);
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_FALSE(v.box.isVisible());
  EXPECT_EQ(v.messages.size(), 2u);
}

TEST(VersionBox, LinksOpenTheWebPageAndANewMail) {
  Version v;
  // Label1 opens WebPage(), and Label2 opens the mail address with the mailto scheme prefixed.
  // Label3 is clicked afterwards to show that it neither opens anything nor shows a message.
  QTest::mouseClick(v.Label("Label1"), Qt::LeftButton);
  QTest::mouseClick(v.Label("Label2"), Qt::LeftButton);
  ASSERT_EQ(v.opened.size(), 2u);
  EXPECT_EQ(v.opened[0], QUrl(VersionBox::WebPage()));
  EXPECT_EQ(v.opened[1], QUrl(QStringLiteral("mailto:") + VersionBox::MailAddress()));
  // The contact number is no link.
  QTest::mouseClick(v.Label("Label3"), Qt::LeftButton);
  EXPECT_EQ(v.opened.size(), 2u);
  EXPECT_TRUE(v.messages.empty());
}

// Without a browser or a mail program the box names the address to use by hand.
TEST(VersionBox, ALinkTheSystemCannotOpenIsNamedInAMessage) {
  Version v;
  // With OpenUrl reporting failure, each link click adds exactly one message naming the address,
  // and the box stays open.
  v.opens = false;
  QTest::mouseClick(v.Label("Label1"), Qt::LeftButton);
  QTest::mouseClick(v.Label("Label2"), Qt::LeftButton);
  ASSERT_EQ(v.messages.size(), 2u);
  EXPECT_EQ(v.messages[0], QStringLiteral("バージョン情報|「%1」を開けませんでした。ブラウザでこの"
                                          "アドレスを直接開いてください。")
                               .arg(VersionBox::WebPage()));
  EXPECT_EQ(v.messages[1], QStringLiteral("バージョン情報|メールソフトを起動できませんでした。%1 "
                                          "宛てにメールをお送りください。")
                               .arg(VersionBox::MailAddress()));
  EXPECT_TRUE(v.box.isVisible());
}

TEST(VersionBox, HoverRaisesPressSinks) {
  Version v;
  QLabel* maker = v.Label("Label1");
  QLabel* mail = v.Label("Label2");
  QTest::mouseMove(maker);
  // Move events are sent straight to each widget with sendEvent, so the hover state changes at
  // once without waiting on the window system.
  QMouseEvent moveOnMaker(QEvent::MouseMove, QPointF(5, 5), maker->mapToGlobal(QPointF(5, 5)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(maker, &moveOnMaker);
  // HoveredLink is 1 for Label1, 2 for Label2 and 0 over the rest of the box. The hovered link is
  // bold with a raised frame, and a link that is left goes back to normal weight with no frame.
  EXPECT_EQ(v.box.HoveredLink(), 1);
  EXPECT_TRUE(maker->font().bold());
  EXPECT_EQ(maker->frameShadow(), QFrame::Raised);
  EXPECT_FALSE(mail->font().bold());
  QMouseEvent moveOnMail(QEvent::MouseMove, QPointF(5, 5), mail->mapToGlobal(QPointF(5, 5)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(mail, &moveOnMail);
  EXPECT_EQ(v.box.HoveredLink(), 2);
  EXPECT_FALSE(maker->font().bold());
  EXPECT_EQ(maker->frameShape(), QFrame::NoFrame);
  // Pressing sinks the frame and sets PressedLink. Releasing while still over the link raises it
  // again.
  QTest::mousePress(mail, Qt::LeftButton);
  EXPECT_EQ(v.box.PressedLink(), 2);
  EXPECT_EQ(mail->frameShadow(), QFrame::Sunken);
  QTest::mouseRelease(mail, Qt::LeftButton);
  EXPECT_EQ(mail->frameShadow(), QFrame::Raised);
  // Over the rest of the box both go flat.
  QMouseEvent moveOnBox(QEvent::MouseMove, QPointF(3, 3), v.box.mapToGlobal(QPointF(3, 3)),
                        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&v.box, &moveOnBox);
  EXPECT_EQ(v.box.HoveredLink(), 0);
  EXPECT_FALSE(mail->font().bold());
  EXPECT_EQ(mail->frameShape(), QFrame::NoFrame);
}

// --- the base computer player's window ---

TEST(ThinkingWindow, PlacedBesideTheMainWindowElseBelowItOnTheScreensFoot) {
  // The stored position is cleared first, so a value left by an earlier run cannot override the
  // placement under test.
  QSettings(QStringLiteral("DravelSoft"), QStringLiteral("Vorq"))
      .remove(QStringLiteral("MadoIchi_frmBaseComp"));
  ScreenGame g;
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  g.main.setGeometry(100, 50, 300, 200);
  g.main.show();
  // Open(1) is RED's window. It touches the main window's right edge, with its foot level with the
  // main window's foot, while Open(0) aligns its top instead.
  g.screens.BaseWindow().Open(1);
  ThinkingWindow* w = g.screens.Thinking();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("COMPUTER"));
  const QRect main = g.main.frameGeometry();
  // Right of the main window: RED's level with its foot, BLUE's with its top.
  EXPECT_EQ(w->frameGeometry().left(), main.right() + 1);
  EXPECT_EQ(w->frameGeometry().bottom(), main.bottom());
  g.screens.BaseWindow().Open(0);
  EXPECT_EQ(w->frameGeometry().topLeft(), QPoint(main.right() + 1, main.top()));

  // No room on any side: below the main window, flush with its edge, its foot on the screen's.
  g.main.setGeometry(screen.left(), screen.bottom() - 250, screen.width(), 200);
  g.screens.BaseWindow().Open(1);
  const QRect wide = g.main.frameGeometry();
  EXPECT_EQ(w->frameGeometry().left(), wide.left());
  EXPECT_EQ(w->frameGeometry().bottom(), screen.bottom());
  // Hide only hides the window. It stays owned by the screen set, and the next Open reuses it.
  g.screens.BaseWindow().Hide();
  EXPECT_FALSE(w->isVisible());
}

// Moved by the person, the window comes back there, per window, and on the screen.
TEST(ThinkingWindow, RemembersWhereThePersonMovedIt) {
  QSettings(QStringLiteral("DravelSoft"), QStringLiteral("Vorq"))
      .remove(QStringLiteral("MadoIchi_frmBaseComp"));
  ScreenGame g;
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  g.main.setGeometry(100, 50, 300, 200);
  g.main.show();
  g.screens.BaseWindow().Open(0);
  ThinkingWindow* w = g.screens.Thinking();
  ASSERT_NE(w, nullptr);
  // Opening and placing the window does not write the key; only a move made afterwards does.
  EXPECT_FALSE(QSettings(QStringLiteral("DravelSoft"), QStringLiteral("Vorq"))
                   .contains(QStringLiteral("MadoIchi_frmBaseComp")));  // ours, not theirs
  w->move(20, 260);
  // Lets the move event be handled, which stores the position as "x,y" under the key.
  QApplication::processEvents();
  EXPECT_EQ(QSettings(QStringLiteral("DravelSoft"), QStringLiteral("Vorq"))
                .value(QStringLiteral("MadoIchi_frmBaseComp"))
                .toString(),
            QStringLiteral("20,260"));
  g.screens.BaseWindow().Hide();
  g.main.move(150, 80);
  // After the move is stored, the window returns to 20,260 even though the main window has moved
  // and the side has changed.
  g.screens.BaseWindow().Open(1);
  EXPECT_EQ(w->frameGeometry().topLeft(), QPoint(20, 260));

  // Stored on a larger screen: pulled back wholly onto this one.
  g.screens.BaseWindow().Hide();
  // The stored value lies off this screen, so the window is clamped: its right edge meets the
  // screen's right edge and its top meets the screen's top.
  QSettings(QStringLiteral("DravelSoft"), QStringLiteral("Vorq"))
      .setValue(QStringLiteral("MadoIchi_frmBaseComp"), QStringLiteral("5000,-40"));
  g.screens.BaseWindow().Open(1);
  EXPECT_EQ(w->frameGeometry().topLeft(),
            QPoint(screen.right() + 1 - w->frameGeometry().width(), screen.top()));
  // Removed again, so later tests and runs start without a stored position.
  QSettings(QStringLiteral("DravelSoft"), QStringLiteral("Vorq"))
      .remove(QStringLiteral("MadoIchi_frmBaseComp"));
}

TEST(ThinkingWindow, DrawsTheScoreColoursAsTheBoardIsDrawn) {
  ScreenGame g;
  std::array<float, 300> scores{};
  // Values cycle 0 to 36, with cell 0 set high to 100 and cell 299 set negative to -5, so the
  // colour scale gets both extremes.
  for (int c = 0; c < 300; ++c) scores[c] = static_cast<float>(c % 37);
  scores[0] = 100;
  scores[299] = -5;
  g.screens.BaseWindow().DrawScores(0, scores.data());
  ThinkingWindow* w = g.screens.Thinking();
  ASSERT_NE(w, nullptr);
  const auto colours = ScoreColours(scores.data());
  const QImage& map = w->Map();
  EXPECT_EQ(map.size(), QSize(91, 71));
  for (const int cell : {0, 1, 20, 157, 299}) {
    // 300 cells form 15 rows of 20 on a 91 by 71 image, with odd columns shifted up 2 pixels. Cell
    // 157 is row 7, column 17: x = 81 - 68 = 13 and y = 62 - 28 - 2 = 32, so (13,32) and (15,34)
    // carry its colour and (16,35) stays black.
    const int row = cell / 20, column = cell % 20;
    const int x = 81 - column * 4, y = 62 - row * 4 - (column % 2) * 2;
    for (const QPoint corner : {QPoint(x, y), QPoint(x + 2, y + 2)})
      EXPECT_EQ(map.pixel(corner) & 0xffffffu, colours[cell]) << cell;
    // The gap between squares stays black.
    EXPECT_EQ(map.pixel(x + 3, y + 3) & 0xffffffu, 0u) << cell;
  }
  // Closing from the title bar only hides it.
  w->close();
  // close() only hides the window, so Thinking() still returns the same object.
  EXPECT_FALSE(w->isVisible());
  EXPECT_NE(g.screens.Thinking(), nullptr);
}

}  // namespace
}  // namespace vorq
