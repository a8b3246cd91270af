// The campaign map screen, offscreen: selection, keys, generation, the story and the start
// of a campaign battle.

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "core/text_file.h"
#include "gui/gui_fixture.h"
#include "rules/campaign_progress.h"
#include "setup/campaign.h"
#include "setup/gui/map_select_screen.h"
#include "support/test_support.h"

namespace vorq {
namespace {

// The board window on a game whose progress file lives in a temporary folder, and the
// campaign screen over it. The map maker puts a small board in place of the generator's.
struct CampaignScreen {
  testing::TempFolder dir;
  testing::WindowGame w;
  std::unique_ptr<MapSelectScreen> screen;
  int made = 0, difficulty = -1;
  int32_t seed = 0;
  bool fails = false;  // the next maps cannot be made
  QString nameWhileMaking;
  int battles = 0, backs = 0;

  explicit CampaignScreen(const std::string& progress = "") {
    // Pictures and unit table come from the real data folder; what the screen writes goes
    // to the temporary one.
    std::filesystem::create_directories(dir.Path() / "data");
    w.game.ProgramDir = dir.Path();
    FillRegionTables(w.s);
    if (!progress.empty()) {
      w.s.CampaignProgress = progress;
      SaveCampaignProgress(w.game);
    }
    screen = std::make_unique<MapSelectScreen>(w.game, *w.pictures, w.window.get(),
                                               [this](Game& game, int d, int32_t s) {
                                                 ++made;
                                                 difficulty = d;
                                                 seed = s;
                                                 nameWhileMaking = screen->lblMapName->text();
                                                 ResetGame(game);
                                                 game.S.Terrain.fill(0);
                                                 game.S.Terrain[0] = 6;
                                                 game.S.Terrain[299] = 7;
                                                 game.S.Occupant[1] = 1;
                                                 return !fails;
                                               });
    screen->OnBattleStarted = [this] { ++battles; };
    screen->OnBack = [this] { ++backs; };
  }

  void Open() {
    screen->Load();
    screen->show();
    (void)QTest::qWaitForWindowExposed(screen.get());
  }
  void Key(Qt::Key key) { QTest::keyClick(screen.get(), key); }
  void Hover(int region) {
    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
    QApplication::sendEvent(screen->imgMap[static_cast<size_t>(region)], &enter);
  }
  void Click(int region, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(screen->imgMap[static_cast<size_t>(region)], button);
  }
  int LitTier() const {
    int lit = 0;
    for (int t = 0; t < kTierCount; ++t)
      if (screen->lblLevel[static_cast<size_t>(t)]->isEnabled()) lit = lit * 10 + t + 1;
    return lit;
  }
  QString Name() const { return screen->lblMapName->text(); }
};

TEST(CampaignScreen, TheFirstStartOfRegionTenTellsTheStoryAndTheNextKeyStartsTheBattle) {
  CampaignScreen c;
  c.Open();
  EXPECT_EQ(c.screen->windowTitle(), "攻略する地域を選んでください。");
  EXPECT_EQ(c.screen->Selected(), 10);
  EXPECT_EQ(c.LitTier(), 5);
  EXPECT_EQ(c.Name(), "決戦の火蓋は切られた");
  EXPECT_FALSE(c.screen->cmdStart->isEnabled());
  EXPECT_TRUE(c.screen->imgCur->isVisible());
  EXPECT_EQ(c.screen->imgCur->pos(), c.screen->imgMap[10]->pos());

  // Enter before a map exists acts as a click on the selected region.
  c.Key(Qt::Key_Return);
  EXPECT_EQ(c.made, 1);
  EXPECT_EQ(c.difficulty, 181 + 35 * 10);
  EXPECT_EQ(c.seed, 4124);
  EXPECT_EQ(c.nameWhileMaking, "Please Wait");
  EXPECT_EQ(c.Name(), "決戦の火蓋は切られた");
  EXPECT_TRUE(c.screen->cmdStart->isEnabled());
  EXPECT_EQ(c.w.window->windowTitle(), "Vorq 因縁の戦い：決戦の火蓋は切られた");

  // The second Enter tells the story instead of starting.
  c.Key(Qt::Key_Return);
  EXPECT_TRUE(c.screen->StoryScrolling());
  EXPECT_EQ(c.battles, 0);
  EXPECT_EQ(c.screen->lblStory[0]->text(), "時は1900年代半ば。");
  EXPECT_EQ(c.screen->lblStory[13]->text(), "あなたは決意も新たに戦場に赴く･･･。");
  for (int step = 1; step < kStorySteps && c.screen->StoryScrolling(); ++step)
    c.screen->StoryTick();
  EXPECT_TRUE(c.screen->StoryShown());
  EXPECT_FALSE(c.screen->StoryScrolling());
  EXPECT_EQ(c.screen->Canvas()->y(), -c.screen->Canvas()->height() / 2);
  EXPECT_EQ(c.battles, 0);

  // Any key now starts the battle: BLUE a person, RED General ドラベル.
  c.Key(Qt::Key_A);
  EXPECT_EQ(c.battles, 1);
  EXPECT_EQ(c.w.s.CampaignGame, 1);
  EXPECT_EQ(c.w.s.RegionIndex, 10);
  EXPECT_EQ(c.w.s.PlayerChoice, (std::array<int32_t, 2>{Person, Dravel}));
  EXPECT_TRUE(c.w.s.WindowEnabled);
  EXPECT_FALSE(c.screen->isVisible());
  EXPECT_EQ(c.backs, 0);
}

TEST(CampaignScreen, AKeyDuringTheStoryShowsItWhole) {
  CampaignScreen c;
  c.Open();
  c.Key(Qt::Key_Space);
  c.Key(Qt::Key_Return);
  ASSERT_TRUE(c.screen->StoryScrolling());
  c.Key(Qt::Key_Space);
  EXPECT_TRUE(c.screen->StoryShown());
  EXPECT_EQ(c.battles, 0);
  QTest::mouseClick(c.screen->lblStory[3], Qt::LeftButton);
  EXPECT_EQ(c.battles, 1);
}

TEST(CampaignScreen, OtherRegionsStartAtOnce) {
  // Region 10 won: tier 4 is open and region 9 selected.
  CampaignScreen c("11111111110");
  c.Open();
  EXPECT_EQ(c.LitTier(), 4);
  EXPECT_EQ(c.screen->Selected(), 9);
  // Right goes to the lower index, Left to the higher one, round the tier.
  c.Key(Qt::Key_Right);
  EXPECT_EQ(c.screen->Selected(), 8);
  EXPECT_EQ(c.Name(), "ドーナツ島を確保せよ");
  c.Key(Qt::Key_Left);
  c.Key(Qt::Key_Left);
  EXPECT_EQ(c.screen->Selected(), 6);
  EXPECT_EQ(c.screen->imgCur->pos(), c.screen->imgMap[6]->pos());

  // Hovering over the won region shows its name greyed and keeps the selection; a shut
  // region does nothing.
  c.Hover(10);
  EXPECT_EQ(c.Name(), "決戦の火蓋は切られた");
  EXPECT_FALSE(c.screen->lblMapName->isEnabled());
  EXPECT_EQ(c.screen->Selected(), 6);
  c.Hover(3);
  EXPECT_EQ(c.Name(), "決戦の火蓋は切られた");
  c.Click(3);
  c.Click(10);
  EXPECT_EQ(c.made, 0);

  c.Hover(7);
  EXPECT_EQ(c.screen->Selected(), 7);
  EXPECT_TRUE(c.screen->lblMapName->isEnabled());
  c.Click(7);
  EXPECT_EQ(c.made, 1);
  EXPECT_EQ(c.difficulty, 181 + 35 * 7);
  QTest::mouseClick(c.screen->cmdStart, Qt::LeftButton);
  EXPECT_FALSE(c.screen->StoryScrolling());
  EXPECT_EQ(c.battles, 1);
  EXPECT_EQ(c.w.s.RegionIndex, 7);
  EXPECT_EQ(c.w.s.CampaignGame, 1);
}

TEST(CampaignScreen, EscReturnsToTheWizard) {
  CampaignScreen c;
  c.Open();
  c.Key(Qt::Key_Escape);
  EXPECT_EQ(c.backs, 1);
  EXPECT_EQ(c.battles, 0);
  EXPECT_FALSE(c.screen->isVisible());
  EXPECT_EQ(c.screen->result(), QDialog::Rejected);
  EXPECT_EQ(c.w.s.CampaignGame, 0);
}

// The label names the selected region; 戦闘開始 and Enter start only that region's map.
TEST(CampaignScreen, TheStartButtonStartsOnlyTheMapOfTheSelectedRegion) {
  CampaignScreen c("11111111110");
  c.Open();
  ASSERT_EQ(c.screen->Selected(), 9);
  c.Key(Qt::Key_Space);
  EXPECT_EQ(c.made, 1);
  EXPECT_TRUE(c.screen->cmdStart->isEnabled());

  // Another selection by key: nothing to start until its map is made, and Enter makes it.
  c.Key(Qt::Key_Right);
  EXPECT_EQ(c.Name(), "ドーナツ島を確保せよ");
  EXPECT_FALSE(c.screen->cmdStart->isEnabled());
  c.Key(Qt::Key_Return);
  EXPECT_EQ(c.made, 2);
  EXPECT_EQ(c.difficulty, 181 + 35 * 8);
  EXPECT_EQ(c.battles, 0);
  EXPECT_TRUE(c.screen->cmdStart->isEnabled());

  // By the mouse: away from region 8 and back to it, whose map still lies on the board.
  c.Hover(7);
  EXPECT_FALSE(c.screen->cmdStart->isEnabled());
  QTest::mouseClick(c.screen->cmdStart, Qt::LeftButton);
  EXPECT_EQ(c.battles, 0);
  c.Hover(8);
  ASSERT_TRUE(c.screen->cmdStart->isEnabled());
  QTest::mouseClick(c.screen->cmdStart, Qt::LeftButton);
  EXPECT_EQ(c.battles, 1);
  EXPECT_EQ(c.made, 2);
  EXPECT_EQ(c.w.s.RegionIndex, 8);
}

TEST(CampaignScreen, AMapThatCannotBeMadeLeavesNothingToStart) {
  CampaignScreen c("11111111110");
  c.Open();
  c.Key(Qt::Key_Space);
  ASSERT_TRUE(c.screen->cmdStart->isEnabled());
  c.fails = true;
  c.Key(Qt::Key_Space);
  EXPECT_EQ(c.made, 2);
  EXPECT_FALSE(c.screen->cmdStart->isEnabled());
  c.Key(Qt::Key_Return);  // acts as a click again: another try, no battle
  EXPECT_EQ(c.made, 3);
  EXPECT_EQ(c.battles, 0);
}

TEST(CampaignScreen, EscDuringOrAfterTheStoryGoesBackToTheWizard) {
  for (const bool whole : {false, true}) {
    CampaignScreen c;
    c.Open();
    c.Key(Qt::Key_Return);
    c.Key(Qt::Key_Return);
    ASSERT_TRUE(c.screen->StoryScrolling());
    if (whole) {
      while (c.screen->StoryScrolling()) c.screen->StoryTick();
      ASSERT_TRUE(c.screen->StoryShown());
    }
    c.Key(Qt::Key_Escape);
    EXPECT_EQ(c.backs, 1) << whole;
    EXPECT_EQ(c.battles, 0) << whole;
    EXPECT_FALSE(c.screen->isVisible()) << whole;
    EXPECT_EQ(c.w.s.CampaignGame, 0) << whole;
  }
}

TEST(CampaignScreen, WithEveryRegionWonTheScreenSaysSoAndEscStillGoesBack) {
  CampaignScreen c("00000000000");
  c.Open();
  const QString done = QStringLiteral("全地域を攻略しました。過去のマップから再戦できます。");
  EXPECT_EQ(c.Name(), done);
  EXPECT_EQ(c.screen->Selected(), -1);
  EXPECT_FALSE(c.screen->imgCur->isVisible());
  EXPECT_FALSE(c.screen->cmdStart->isEnabled());
  // The words fit the bar, and a won region's name shows while the mouse is over it.
  EXPECT_LE(c.screen->lblMapName->sizeHint().width(), c.screen->lblMapName->width());
  c.Hover(4);
  EXPECT_EQ(c.Name(), "中央平原を制せよ");
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(c.screen->imgMap[4], &leave);
  EXPECT_EQ(c.Name(), done);
  c.Key(Qt::Key_Return);
  c.Key(Qt::Key_Space);
  c.Key(Qt::Key_Right);
  EXPECT_EQ(c.made, 0);
  c.Key(Qt::Key_Escape);
  EXPECT_EQ(c.backs, 1);
}

TEST(CampaignScreen, TheDebugRightClickAsksForASeedAndGeneratesAnyRegion) {
  for (const bool debug : {false, true}) {
    CampaignScreen c;
    c.w.s.DebugVisible = debug;
    QString asked;
    c.screen->AskForTests = [&](const QString& prompt, const QString& answer) {
      asked = prompt + "|" + answer;
      return std::optional<QString>("777");
    };
    c.Open();
    c.Click(3, Qt::RightButton);
    EXPECT_EQ(c.made, debug ? 1 : 0);
    if (!debug) continue;
    EXPECT_EQ(asked, "マップシードは?|-14820");
    EXPECT_EQ(c.seed, 777);
    EXPECT_EQ(c.w.s.RegionSeeds[3], 777);
    EXPECT_EQ(c.w.s.RegionIndex, 3);
    // The region made is the one named and started, selectable or not.
    EXPECT_EQ(c.screen->Selected(), 3);
    EXPECT_EQ(c.Name(), "イクシ高原を紅に染めて");
    EXPECT_TRUE(c.screen->cmdStart->isEnabled());
    // Cancelling the question changes nothing.
    c.screen->AskForTests = [](const QString&, const QString&) { return std::nullopt; };
    c.Click(5, Qt::RightButton);
    EXPECT_EQ(c.made, 1);
    EXPECT_EQ(c.w.s.RegionSeeds[5], 53654);
  }
}

TEST(CampaignScreen, ATamperedFileIsReportedBeforeTheScreenIsSeen) {
  CampaignScreen c;
  ASSERT_TRUE(WriteTextFileAtomic(c.w.game.DataFile("savedat"), "99999999999\r\n"));
  bool visibleAtMessage = true;
  c.w.view.AnswerForTests = [&](const QString& text) {
    c.w.messages.push_back(text);
    visibleAtMessage = c.screen->isVisible();
    return true;
  };
  c.Open();
  ASSERT_EQ(c.w.messages.size(), 1u);
  EXPECT_EQ(c.w.messages[0], "キャンペーンデータが改ざんされています。\n初期状態に戻します。");
  EXPECT_FALSE(visibleAtMessage);
  EXPECT_EQ(c.screen->Selected(), 10);
}

}  // namespace
}  // namespace vorq
