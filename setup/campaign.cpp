/*
 * Holds the campaign's fixed region, tier and story tables, and the plain rules the map screen
 * asks about: tiers, difficulty, won regions, the open tier and how the selection moves. Every
 * answer is worked out again from the progress string, so nothing here keeps state between calls.
 * OpenTier rests on RegionWon, RegionSelectable rests on both, and FirstSelection, NextSelection
 * and CampaignComplete rest on RegionSelectable.
 */
#include "setup/campaign.h"

#include <algorithm>

#include "core/text_file.h"

namespace vorq {

namespace {

struct Region {
  const char* Name;
  int32_t Seed;
};

// From the enemy capital (0) down to the border where the war begins (10).
constexpr std::array<Region, kRegionCount> kRegions = {{
    {"決戦、首都キホーの攻防", 665},
    {"ツインピークスの麓で", 5547},
    {"森林地帯に疾くかけろ", -43849},
    {"イクシ高原を紅に染めて", -14820},
    {"中央平原を制せよ", -43853},
    {"カルデラでの戦い", 53654},
    {"決死の上陸作戦", 36876},
    {"カラチ湖での決戦", 7579},
    {"ドーナツ島を確保せよ", 7542},
    {"勝利への出発", -23877},
    {"決戦の火蓋は切られた", 4124},
}};

constexpr std::array<const char*, kTierCount> kTierLabels = {"敵首都", "最終防衛線", "敵国深く",
                                                             "水郷地帯", "戦闘開始"};

constexpr std::array<const char*, kStoryLineCount> kStory = {
    "時は1900年代半ば。",
    "",
    "長らく抗争を続けていた",
    "ＲＥＤ、ＢＬＵＥ両国であったが",
    "ＲＥＤ国の攻勢激しく、ＢＬＵＥ国の命運は",
    "もはや風前の灯火であった。",
    "",
    "ＢＬＵＥ国はすでに人材乏しく、",
    "まだ若すぎるあなたを将軍に任命した。",
    "あなたは今、ＢＬＵＥ国深く進入したＲＥＤ軍と",
    "戦火を交えようとしている。",
    "",
    "「ここを負ければ明日はない。」",
    "あなたは決意も新たに戦場に赴く･･･。",
};

bool IsRegion(int region) {
  return region >= 0 && region < kRegionCount;
}

// The numeric value of a region's character; a missing character reads as 1 (not won).
double Mark(const std::string& progress, int region) {
  // A negative index or one past the end counts as not won, instead of reading outside the string.
  if (region < 0 || static_cast<size_t>(region) >= progress.size()) return 1;
  // Taking a one-character substring keeps neighbouring characters from joining into a longer
  // number.
  return NumberPrefix(progress.substr(static_cast<size_t>(region), 1));
}

}  // namespace

void FillRegionTables(GameState& s) {
  for (int i = 0; i < kRegionCount; ++i) {
    s.RegionNames[static_cast<size_t>(i)] = kRegions[static_cast<size_t>(i)].Name;
    s.RegionSeeds[static_cast<size_t>(i)] = kRegions[static_cast<size_t>(i)].Seed;
  }
}

int RegionTier(int region) {
  if (region <= 0) return 1;
  if (region <= 2) return 2;
  if (region <= 5) return 3;
  if (region <= 9) return 4;
  return 5;
}

const char* TierLabel(int tier) {
  // A tier out of range takes the nearest label: 0 gives "敵首都" and 9 gives "戦闘開始".
  return kTierLabels[static_cast<size_t>(std::clamp(tier, 1, kTierCount) - 1)];
}

int RegionDifficulty(int region) {
  // The difficulty is linear in the index: region 0 gives 181 and region 10 gives 531.
  return 181 + 35 * region;
}

bool RegionWon(const std::string& progress, int region) {
  return Mark(progress, region) == 0;
}

int OpenTier(const std::string& progress) {
  // L is one more than the highest region not yet won; nothing left to win counts as the
  // capital's tier.
  int highest = -1;
  for (int i = 0; i < kRegionCount; ++i)
    if (!RegionWon(progress, i)) highest = i;
  // Example: with regions 10 and 9 won and 8 not, highest is 8, so l is 9 and the tier is 4. With
  // every region won, highest stays -1 and l is held at 1, giving tier 1.
  const int l = std::max(1, highest + 1);
  if (l == 11) return 5;
  if (l >= 7) return 4;
  if (l >= 4) return 3;
  if (l >= 2) return 2;
  return 1;
}

bool RegionSelectable(const std::string& progress, int region) {
  return IsRegion(region) && !RegionWon(progress, region) &&
         RegionTier(region) == OpenTier(progress);
}

HoverLook HoverAction(const std::string& progress, int region) {
  if (RegionSelectable(progress, region)) return HoverLook::Select;
  if (IsRegion(region) && RegionWon(progress, region)) return HoverLook::ShowWon;
  return HoverLook::Nothing;
}

int FirstSelection(const std::string& progress) {
  // The screen hovers over every region not yet won in index order, so the last selectable
  // one stays selected.
  int selected = -1;
  for (int i = 0; i < kRegionCount; ++i)
    if (RegionSelectable(progress, i)) selected = i;
  return selected;
}

int NextSelection(const std::string& progress, int selected, int step) {
  int i = IsRegion(selected) ? selected : 0;
  for (int n = 0; n < kRegionCount; ++n) {
    // Adding kRegionCount before the modulo keeps a step of -1 from 0 non-negative, so 0 wraps to
    // 10. Each of the eleven regions is tried at most once.
    i = (i + step + kRegionCount) % kRegionCount;
    if (RegionSelectable(progress, i)) return i;
  }
  // Reached only when none of the eleven regions, the start included, is selectable.
  return selected;
}

bool CampaignComplete(const std::string& progress) {
  return FirstSelection(progress) < 0;
}

bool StartEnabled(int selected, int generated) {
  return generated >= 0 && selected == generated;
}

MapCommand KeyCommand(MapKey key, bool storyShown, bool startEnabled) {
  if (key == MapKey::Escape) return MapCommand::Close;
  // While the story is shown, every key but Escape (already handled above) starts the battle.
  if (storyShown) return MapCommand::StartBattle;
  switch (key) {
    case MapKey::Enter:
      return startEnabled ? MapCommand::StartBattle : MapCommand::ClickSelected;
    case MapKey::Space:
      return MapCommand::ClickSelected;
    case MapKey::Right:
      return MapCommand::SelectLower;
    case MapKey::Left:
      return MapCommand::SelectHigher;
    case MapKey::Escape:
      return MapCommand::Close;
    case MapKey::Other:
      break;
  }
  return MapCommand::None;
}

int32_t SeedOf(std::string_view answer) {
  return RoundToLong(NumberPrefix(answer));
}

const std::array<const char*, kStoryLineCount>& StoryLines() {
  return kStory;
}

int StoryTop(int step, int pictureHeight) {
  const int s = std::clamp(step, 0, kStorySteps - 1);
  // Example: for a picture 840 high, step 80 gives -420, which is half the height, and step 40
  // gives -210.
  return -RoundToLong(static_cast<double>(s) * pictureHeight / 160.0);
}

bool StoryComesFirst(int region, bool storyShown) {
  // Only the last index, region 10 where the campaign begins, tells the story.
  return region == kRegionCount - 1 && !storyShown;
}

}  // namespace vorq
