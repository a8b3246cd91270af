#pragma once

// Where things stand on the campaign map: shared by the campaign screen and the program that
// draws the map picture, so the regions' markers sit on the places the picture shows. The
// enemy capital lies in the north, at the top; BLUE's border in the south. Within a tier the
// regions run from the higher index on the left to the lower on the right, so the right
// arrow key, which goes to the next lower index, moves to the right.

#include <array>

namespace vorq::campaign_layout {

inline constexpr int kMapWidth = 600;
inline constexpr int kMapHeight = 420;
inline constexpr int kMarkerSize = 32;

struct Point {
  int X, Y;
};

// The centre of each region's marker, region 0 to 10.
inline constexpr std::array<Point, 11> kRegionCentres = {{
    {300, 58},   // 0 決戦、首都キホーの攻防: the capital
    {380, 138},  // 1 ツインピークスの麓で: below the twin peaks
    {220, 138},  // 2 森林地帯に疾くかけろ: the forest belt
    {440, 218},  // 3 イクシ高原を紅に染めて: the plateau
    {310, 218},  // 4 中央平原を制せよ: the central plain
    {180, 218},  // 5 カルデラでの戦い: the caldera
    {500, 298},  // 6 決死の上陸作戦: the eastern coast
    {380, 298},  // 7 カラチ湖での決戦: Lake Karachi
    {260, 298},  // 8 ドーナツ島を確保せよ: the ring island in the lake
    {140, 298},  // 9 勝利への出発: the river crossing
    {300, 378},  // 10 決戦の火蓋は切られた: the border
}};

// The height of each tier's row, tier 1 (the capital) to tier 5 (the border).
inline constexpr std::array<int, 5> kTierY = {58, 138, 218, 298, 378};
// The tier labels stand at the left edge; their lines run from here to the tier's last region.
inline constexpr int kLabelLeft = 8;
inline constexpr int kLabelWidth = 84;
inline constexpr int kLineLeft = kLabelLeft + kLabelWidth + 4;

}  // namespace vorq::campaign_layout
