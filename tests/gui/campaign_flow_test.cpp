// The campaign screen as the wizard opens it: back to the wizard, or into a campaign battle
// with the title and the wizard closed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "gui/entry_fixture.h"
#include "setup/gui/map_select_screen.h"

namespace vorq {
namespace {

using testing::EntryGame;

// Presses the keys on the campaign screen once it runs; notes whether the wizard was hidden.
void OnCampaignScreen(EntryGame& e, std::vector<Qt::Key> keys, bool& wizardHidden, bool& seen) {
  QTimer::singleShot(0, [&e, keys, &wizardHidden, &seen] {
    auto* screen = qobject_cast<MapSelectScreen*>(QApplication::activeModalWidget());
    ASSERT_NE(screen, nullptr);
    seen = true;
    wizardHidden = !e.W().isVisible();
    for (Qt::Key k : keys) QTest::keyClick(screen, k);
    // Whatever the keys did, the story does not wait for its timer here.
    while (screen->StoryScrolling()) screen->StoryTick();
    if (screen->isVisible()) QTest::keyClick(screen, Qt::Key_Space);
  });
}

TEST(CampaignFlow, EscOnTheCampaignScreenBringsTheWizardBack) {
  EntryGame e;
  e.Begin();
  e.LeaveTitle();
  bool hidden = false, seen = false;
  OnCampaignScreen(e, {Qt::Key_Escape}, hidden, seen);
  e.Click(e.W().cmdLoad[0]);
  EXPECT_TRUE(seen);
  EXPECT_TRUE(hidden);
  ASSERT_NE(e.flow.Wizard(), nullptr);
  EXPECT_TRUE(e.W().isVisible());
  EXPECT_EQ(e.s.CampaignGame, 0);
}

TEST(CampaignFlow, TheFirstBattleClosesTheTitleAndTheWizard) {
  EntryGame e;
  e.Begin();
  e.LeaveTitle();
  bool hidden = false, seen = false;
  // Enter makes region 10's map, Enter tells the story, the next key starts.
  OnCampaignScreen(e, {Qt::Key_Return, Qt::Key_Return}, hidden, seen);
  e.Click(e.W().cmdLoad[0]);
  EXPECT_TRUE(seen);
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(e.flow.Wizard(), nullptr);
  EXPECT_EQ(e.flow.Title(), nullptr);
  EXPECT_EQ(e.s.CampaignGame, 1);
  EXPECT_EQ(e.s.RegionIndex, 10);
  EXPECT_EQ(e.s.PlayerChoice, (std::array<int32_t, 2>{Person, Dravel}));
  EXPECT_EQ(e.flow.Board()->windowTitle(), "Vorq 因縁の戦い：決戦の火蓋は切られた");
  EXPECT_TRUE(e.s.WindowEnabled);
}

}  // namespace
}  // namespace vorq
