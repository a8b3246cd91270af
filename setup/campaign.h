#pragma once

// The campaign's eleven regions and what the campaign map screen decides: which tier is open,
// which region may be chosen, how the mouse and the keys move the choice, and the story that
// opens the first battle. The screen only shows what these answer.
//
// The regions form a pyramid of five tiers. The campaign starts at region 10 (tier 5, our
// border) and ends at region 0 (tier 1, the enemy capital); a tier opens once every region
// of the tier below it is won.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/game_state.h"

namespace vorq {

inline constexpr int kTierCount = 5;

// Fills RegionNames and RegionSeeds with the campaign's regions.
void FillRegionTables(GameState& s);

// The tier of a region: 1 for region 0, 2 for 1 and 2, 3 for 3 to 5, 4 for 6 to 9, 5 for 10.
int RegionTier(int region);
// The label of a tier: "敵首都" (1), "最終防衛線", "敵国深く", "水郷地帯", "戦闘開始" (5).
const char* TierLabel(int tier);
// The map generator's difficulty of a region: it grows towards the enemy capital.
int RegionDifficulty(int region);

// A region is won when its character of the progress text reads as the number 0. A region
// beyond the end of a short text counts as not won.
bool RegionWon(const std::string& progress, int region);
// The tier of the highest-numbered region not yet won (1 when all are won).
int OpenTier(const std::string& progress);
// Not yet won and in the open tier.
bool RegionSelectable(const std::string& progress, int region);

// What moving the mouse over a region does.
enum class HoverLook {
  Select,   // selectable: its name, the cursor on it, and it becomes the selected region
  ShowWon,  // won: its name greyed
  Nothing,
};
HoverLook HoverAction(const std::string& progress, int region);

// The region selected when the screen opens: the highest selectable one, -1 when none.
int FirstSelection(const std::string& progress);
// The next selectable region from `selected` going down (step -1, after 0 comes 10) or up
// (step +1, after 10 comes 0); `selected` itself when no other region is selectable.
int NextSelection(const std::string& progress, int selected, int step);

// Nothing left to choose: every region is won.
bool CampaignComplete(const std::string& progress);
// What the screen says, where a region's name would stand, once every region is won.
inline constexpr const char* kAllRegionsWon =
    "全地域を攻略しました。過去のマップから再戦できます。";

// "戦闘開始" (and Enter) start the map on the board, so they may do so only while the region
// whose map it is (`generated`, -1 when none was made or the last try failed) is the one
// selected, whose name the screen shows.
bool StartEnabled(int selected, int generated);

// The keys the screen reacts to, and what they ask for.
enum class MapKey { Enter, Space, Left, Right, Escape, Other };
enum class MapCommand {
  None,
  StartBattle,    // "戦闘開始"
  ClickSelected,  // as a click on the selected region
  SelectLower,    // the next selectable region of lower index
  SelectHigher,   // of higher index
  Close,          // back to the wizard
};
// storyShown: the story is on the screen (then every key starts the battle, but Esc, which
// goes back to the wizard as it does before the story).
MapCommand KeyCommand(MapKey key, bool storyShown, bool startEnabled);

// The seed typed into the debug question "マップシードは?": its leading number to the nearest
// whole number (a half to the even neighbour), held within 32 bits; no number reads as 0.
int32_t SeedOf(std::string_view answer);

// The story told before the first battle, one entry per line ("" for an empty line).
inline constexpr int kStoryLineCount = 14;
const std::array<const char*, kStoryLineCount>& StoryLines();
// The story scrolls the map picture up in 81 steps, one every 60 ms.
inline constexpr int kStorySteps = 81;
inline constexpr int kStoryStepMs = 60;
// The picture's top at step 0..80: half of the picture has gone up at the last step.
int StoryTop(int step, int pictureHeight);
// The story is told only before the first start of the first region.
bool StoryComesFirst(int region, bool storyShown);

}  // namespace vorq
