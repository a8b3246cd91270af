#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "setup/campaign.h"

namespace vorq {
namespace {

std::set<int> Selectable(const std::string& progress) {
  std::set<int> out;
  for (int i = 0; i < kRegionCount; ++i)
    if (RegionSelectable(progress, i)) out.insert(i);
  return out;
}

TEST(Campaign, TheOpenTierFollowsTheHighestRegionNotWon) {
  struct Case {
    const char* progress;  // character i for region i: "1" not won, "0" won
    int tier;
    std::set<int> selectable;
    int first;
  };
  const Case cases[] = {
      {"11111111111", 5, {10}, 10},
      {"11111111110", 4, {6, 7, 8, 9}, 9},
      // 9, 8 and 6 won but not 7: the tier stays open for 7 alone.
      {"11111101000", 4, {7}, 7},
      {"11111100000", 3, {3, 4, 5}, 5},
      {"11110100000", 3, {3, 5}, 5},
      {"11100000000", 2, {1, 2}, 2},
      {"10000000000", 1, {0}, 0},
      {"00000000000", 1, {}, -1},
      // Won out of order (a hand-made file): the highest region not won decides.
      {"01111111111", 5, {10}, 10},
      {"11111111101", 5, {10}, 10},
      // A short text: the regions beyond its end are not won.
      {"0000000000", 5, {10}, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OpenTier(c.progress), c.tier) << c.progress;
    EXPECT_EQ(Selectable(c.progress), c.selectable) << c.progress;
    EXPECT_EQ(FirstSelection(c.progress), c.first) << c.progress;
  }
}

TEST(Campaign, TiersAndLabelsOfTheRegions) {
  const int tiers[kRegionCount] = {1, 2, 2, 3, 3, 3, 4, 4, 4, 4, 5};
  for (int i = 0; i < kRegionCount; ++i) EXPECT_EQ(RegionTier(i), tiers[i]) << i;
  EXPECT_STREQ(TierLabel(5), "戦闘開始");
  EXPECT_STREQ(TierLabel(4), "水郷地帯");
  EXPECT_STREQ(TierLabel(3), "敵国深く");
  EXPECT_STREQ(TierLabel(2), "最終防衛線");
  EXPECT_STREQ(TierLabel(1), "敵首都");
  EXPECT_EQ(RegionDifficulty(0), 181);
  EXPECT_EQ(RegionDifficulty(10), 531);

  GameState s;
  FillRegionTables(s);
  EXPECT_EQ(s.RegionNames[0], "決戦、首都キホーの攻防");
  EXPECT_EQ(s.RegionSeeds[0], 665);
  EXPECT_EQ(s.RegionNames[2], "森林地帯に疾くかけろ");
  EXPECT_EQ(s.RegionSeeds[2], -43849);
  EXPECT_EQ(s.RegionNames[10], "決戦の火蓋は切られた");
  EXPECT_EQ(s.RegionSeeds[10], 4124);
}

TEST(Campaign, HoverSelectsOnlyOpenRegionsAndShowsWonOnes) {
  const std::string progress = "11111101000";  // 6, 8, 9, 10 won; tier 4 open
  EXPECT_EQ(HoverAction(progress, 7), HoverLook::Select);
  EXPECT_EQ(HoverAction(progress, 8), HoverLook::ShowWon);
  EXPECT_EQ(HoverAction(progress, 10), HoverLook::ShowWon);
  EXPECT_EQ(HoverAction(progress, 5), HoverLook::Nothing);
  EXPECT_EQ(HoverAction(progress, 0), HoverLook::Nothing);
}

TEST(Campaign, ArrowsWalkTheSelectableRegionsAndWrap) {
  struct Case {
    const char* progress;
    int from, step;
    std::vector<int> path;  // the selection after each press
  };
  const Case cases[] = {
      // Right goes to the next lower index, after 0 comes 10.
      {"11111100000", 5, -1, {4, 3, 5, 4}},
      // Left to the next higher one, after 10 comes 0.
      {"11111100000", 5, +1, {3, 4, 5, 3}},
      {"11111111110", 6, -1, {9, 8, 7, 6}},
      {"11111111111", 10, +1, {10, 10}},
      // Nothing selectable: the selection stays as it is.
      {"00000000000", -1, -1, {-1}},
  };
  for (const Case& c : cases) {
    int selected = c.from;
    for (int expected : c.path) {
      selected = NextSelection(c.progress, selected, c.step);
      EXPECT_EQ(selected, expected) << c.progress << " step " << c.step;
    }
  }
}

TEST(Campaign, KeysOfTheMapScreen) {
  struct Case {
    MapKey key;
    bool story, startEnabled;
    MapCommand command;
  };
  const Case cases[] = {
      {MapKey::Enter, false, true, MapCommand::StartBattle},
      {MapKey::Enter, false, false, MapCommand::ClickSelected},
      {MapKey::Space, false, true, MapCommand::ClickSelected},
      {MapKey::Right, false, false, MapCommand::SelectLower},
      {MapKey::Left, false, false, MapCommand::SelectHigher},
      {MapKey::Escape, false, true, MapCommand::Close},
      {MapKey::Other, false, true, MapCommand::None},
      // While the story is shown every key starts the battle, but Esc, which goes back.
      {MapKey::Escape, true, false, MapCommand::Close},
      {MapKey::Other, true, false, MapCommand::StartBattle},
      {MapKey::Enter, true, false, MapCommand::StartBattle},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeyCommand(c.key, c.story, c.startEnabled), c.command)
        << static_cast<int>(c.key) << c.story;
}

TEST(Campaign, OnlyTheSelectedRegionsOwnMapCanBeStarted) {
  EXPECT_TRUE(StartEnabled(9, 9));
  EXPECT_FALSE(StartEnabled(8, 9));   // the selection moved on after the map was made
  EXPECT_FALSE(StartEnabled(9, -1));  // no map made, or the last one failed
  EXPECT_FALSE(StartEnabled(-1, -1));
}

TEST(Campaign, WithEveryRegionWonNothingIsLeftToChoose) {
  EXPECT_TRUE(CampaignComplete("00000000000"));
  EXPECT_FALSE(CampaignComplete("10000000000"));
  EXPECT_FALSE(CampaignComplete("11111111111"));
  // A short text: the regions beyond its end are not won yet.
  EXPECT_FALSE(CampaignComplete("0000000000"));
  EXPECT_STREQ(kAllRegionsWon, "全地域を攻略しました。過去のマップから再戦できます。");
}

TEST(Campaign, TheDebugSeedIsTheLeadingNumberOfTheAnswerWithin32Bits) {
  struct Case {
    const char* Answer;
    int32_t Seed;
  };
  const Case cases[] = {
      {"777", 777},
      {"", 0},
      {"abc", 0},
      {" -43849 ", -43849},
      {"12abc", 12},
      {"2.5", 2},  // a half goes to the even neighbour
      {"3.5", 4},
      {"-0.5", 0},
      {"&H10", 16},
      {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1},
      {"1e999", 2147483647},
  };
  for (const Case& c : cases) EXPECT_EQ(SeedOf(c.Answer), c.Seed) << c.Answer;
}

TEST(Campaign, TheStoryComesOnceBeforeTheFirstRegionAndScrollsHalfThePicture) {
  EXPECT_TRUE(StoryComesFirst(10, false));
  EXPECT_FALSE(StoryComesFirst(10, true));
  EXPECT_FALSE(StoryComesFirst(9, false));
  EXPECT_STREQ(StoryLines().front(), "時は1900年代半ば。");
  EXPECT_STREQ(StoryLines()[1], "");
  EXPECT_STREQ(StoryLines().back(), "あなたは決意も新たに戦場に赴く･･･。");
  EXPECT_EQ(StoryTop(0, 800), 0);
  EXPECT_EQ(StoryTop(1, 800), -5);
  EXPECT_EQ(StoryTop(kStorySteps - 1, 800), -400);
  EXPECT_EQ(StoryTop(kStorySteps + 5, 800), -400);
}

}  // namespace
}  // namespace vorq
