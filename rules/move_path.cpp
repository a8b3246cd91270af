#include "rules/move_path.h"

#include <algorithm>

namespace vorq {

std::vector<int> MovePath(const GameState& s, const std::array<int32_t, kCells>& area, int from,
                          int to, int type) {
  const auto onBoard = [](int c) { return c >= 0 && c < kCells; };
  if (!onBoard(from) || !onBoard(to) || type < 0 || type >= kUnitTypeCount) return {};
  if (area[static_cast<size_t>(from)] == 0 || area[static_cast<size_t>(to)] == 0) return {};
  if (from == to) return {from};
  const UnitTypeRec& t = s.UnitTypes[type];
  // Back from the destination: the fill gave each cell the points of the neighbour it came
  // from less the cost of entering it, so that neighbour holds exactly area + cost. Every step
  // back climbs to more points left; a step count bounds a damaged table with free moves.
  std::vector<int> back{to};
  int c = to;
  while (c != from) {
    if (static_cast<int>(back.size()) > kCells) return {};
    const int ground = s.Terrain[static_cast<size_t>(c)];
    if (ground < 0 || ground >= kTerrainCodes) return {};
    const int cost = t.MoveCost[static_cast<size_t>(ground)];
    int next = -1;
    for (int dir = 0; dir < 6 && next < 0; ++dir) {
      const int n = HexStep(c, dir);
      if (n == -1 || area[n] == 0) continue;
      if (area[n] - cost == area[c] && (n == from || area[n] > area[c])) next = n;
    }
    if (next < 0) return {};
    back.push_back(next);
    c = next;
  }
  std::reverse(back.begin(), back.end());
  return back;
}

}  // namespace vorq
