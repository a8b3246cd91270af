// The ending roll window on a fake clock, and the way a won campaign leads to it.

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "core/program_folder.h"
#include "gui/gui_fixture.h"
#include "gui/screens_fixture.h"
#include "present/gui/ending_window.h"
#include "rules/gui/results_report.h"
#include "rules/victory.h"
#include "support/test_support.h"

namespace vorq {
namespace {

using testing::ScreenGame;

// Runs a roll to its end on the test's own ticks; returns the ticks of scroll and finale.
std::pair<int, int> RunToTheEnd(EndingWindow& e) {
  int scroll = 0, finale = 0;
  while (e.Roll().CurrentPhase() == EndingRoll::Phase::Scroll && scroll < 100000) {
    e.ScrollTick();
    ++scroll;
  }
  while (e.Roll().CurrentPhase() == EndingRoll::Phase::Finale && finale < 1000) {
    e.FinaleTick();
    ++finale;
  }
  return {scroll, finale};
}

QColor TextColour(const QLabel* l) {
  return l->palette().color(QPalette::WindowText);
}

TEST(EndingWindow, RollsFadesAndClosesOnlyOnceTheEndIsWhite) {
  QWidget main;
  std::vector<EndingLine> lines(12, EndingLine{"行", 12, 200, 200, 100});
  lines[2] = {" ", 12, 0, 0, 4};
  lines[11] = {"終", 14, 255, 255, 255};
  EndingWindow e(lines, &main);
  e.StopClock();
  e.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
  EXPECT_EQ(e.Line(3)->text(), " ");
  EXPECT_EQ(TextColour(e.Line(1)), QColor(200, 200, 100));
  EXPECT_GT(e.Line(2)->y(), e.Line(1)->y());

  // Clicks during the scroll change nothing.
  for (int k = 0; k < 20; ++k) e.ScrollTick();
  EXPECT_EQ(e.Canvas()->y(), -20);
  QTest::mouseClick(e.Canvas(), Qt::LeftButton);
  EXPECT_TRUE(e.isVisible());

  const auto [scroll, finale] = RunToTheEnd(e);
  EXPECT_GT(scroll, 0);
  EXPECT_EQ(finale, 121);
  QLabel* last = e.Line(12);
  EXPECT_EQ(last->text(), "The End");
  EXPECT_EQ(last->font().pointSize(), 24);
  EXPECT_EQ(last->y(), e.Line(11)->y());
  EXPECT_EQ(TextColour(last), QColor(255, 255, 255));
  // The last six lines before it faded to black; the earlier ones kept their colour.
  EXPECT_EQ(TextColour(e.Line(7)), QColor(0, 0, 0));
  EXPECT_EQ(TextColour(e.Line(6)), QColor(200, 200, 100));

  QTest::mouseClick(e.Line(5), Qt::LeftButton);
  EXPECT_FALSE(e.isVisible());
  EXPECT_EQ(e.result(), QDialog::Accepted);
}

TEST(EndingWindow, ClicksDuringTheFadeAreIgnoredAndF7SwitchesTheMusic) {
  testing::WindowGame w;
  std::vector<EndingLine> lines(3, EndingLine{"行", 12, 255, 255, 255});
  EndingWindow e(lines, w.window.get());
  e.StopClock();
  e.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
  while (e.Roll().CurrentPhase() == EndingRoll::Phase::Scroll) e.ScrollTick();
  for (int k = 0; k < 40; ++k) e.FinaleTick();
  QTest::mouseClick(e.Canvas(), Qt::LeftButton);
  EXPECT_TRUE(e.isVisible());

  const bool bgm = w.s.BgmChecked;
  QTest::keyClick(&e, Qt::Key_F7);
  EXPECT_NE(w.s.BgmChecked, bgm);
  QTest::keyClick(&e, Qt::Key_Escape);
  EXPECT_TRUE(e.isVisible());
}

// The screens over a game in a temporary folder; the ending text is copied in unless a test
// wants it missing.
struct Victory : ScreenGame {
  testing::TempFolder dir;
  int rolls = 0;
  explicit Victory(bool withEnding) {
    std::filesystem::create_directories(dir.Path() / "data");
    if (withEnding)
      std::filesystem::copy_file(ProgramFolder() / "data" / "ending.dll",
                                 dir.Path() / "data" / "ending.dll");
    game.Dirs = FoldersBesideProgram(dir.Path());
    screens.EndingStarting = [this](EndingWindow* e) {
      ++rolls;
      e->StopClock();
      // Inside the roll's own wait: run it to "The End" and click.
      QTimer::singleShot(0, e, [e] {
        RunToTheEnd(*e);
        QTest::mouseClick(e->Canvas(), Qt::LeftButton);
      });
    };
  }
  void Win(int region, int winner) {
    s.CampaignGame = 1;
    s.RegionIndex = region;
    vorq::ShowResults(game, winner);
    QTest::mouseClick(screens.Results()->findChild<QPushButton*>("Command1"), Qt::LeftButton);
  }
};

TEST(EndingWindow, OnlyTheCapitalsFallOpensTheRoll) {
  struct Case {
    int region, winner, rolls;
  };
  const Case cases[] = {{0, kBlue, 1}, {3, kBlue, 0}, {0, kRed, 0}};
  for (const Case& c : cases) {
    Victory v(true);
    v.Win(c.region, c.winner);
    EXPECT_EQ(v.rolls, c.rolls) << c.region;
    EXPECT_EQ(v.view.TitleReturns, 1) << c.region;
    EXPECT_TRUE(v.view.Messages.empty());
  }
}

TEST(EndingWindow, AMissingEndingTextIsReportedAndTheTitleFollows) {
  Victory v(false);
  v.Win(0, kBlue);
  EXPECT_EQ(v.rolls, 0);
  ASSERT_EQ(v.view.Messages.size(), 1u);
  EXPECT_NE(v.view.Messages[0].find("ending.dll"), std::string::npos);
  EXPECT_EQ(v.view.TitleReturns, 1);
  EXPECT_EQ(v.s.CampaignProgress, "01111111111");
}

}  // namespace
}  // namespace vorq
