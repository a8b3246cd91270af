// The tools that shape a new map's terrain: ring marks, spreading and roads.

#include "setup/map_generator.h"

namespace vorq {

namespace {
// Where one walk of the rings ends: k steps one way, then the rest the next way round.
int Walk(int cell, int dirA, int stepsA, int dirB, int stepsB) {
  for (int i = 0; i < stepsA && cell >= 0; ++i) cell = HexStep(cell, dirA);
  for (int i = 0; i < stepsB && cell >= 0; ++i) cell = HexStep(cell, dirB);
  return cell;
}

bool IsNatural(int code) {
  return code >= Plain && code <= HighMountain;
}
}  // namespace

void MarkRings(GameState& s, int centre, int n) {
  s.CellWork[centre] = 1;
  for (int d = 1; d <= n; ++d) {
    const float mark = static_cast<float>(d);
    // Both ways round, so that a ring cut by the board's edge is still reached from one side.
    for (int j = 0; j <= 5; ++j) {
      for (int k = d; k >= 0; --k) {
        const int c = Walk(centre, j, k, (j + 1) % 6, d - k);
        if (c >= 0) s.CellWork[c] = mark;
      }
    }
    for (int j = 5; j >= 0; --j) {
      for (int k = d; k >= 0; --k) {
        const int c = Walk(centre, j, k, (j + 5) % 6, d - k);
        if (c >= 0) s.CellWork[c] = mark;
      }
    }
  }
}

int SpreadOnto(int from, int target) {
  if (!IsNatural(from) || !IsNatural(target)) return target;
  // Rows: the spreading terrain; columns: the target's plain, forest, mountain, sea, high
  // mountain. Plain wears hills down and cannot fill the sea; forest and sea take everything;
  // mountains raise plain to forest and lift the sea; high ground turns plain to mountain.
  static constexpr int kTable[5][5] = {
      {Plain, Plain, Plain, Sea, Mountain},
      {Forest, Forest, Forest, Forest, Forest},
      {Forest, Mountain, Mountain, Mountain, Mountain},
      {Sea, Sea, Sea, Sea, Sea},
      {Mountain, HighMountain, HighMountain, HighMountain, HighMountain},
  };
  return kTable[from][target];
}

void SpreadTerrain(GameState& s, Random& rng, int n) {
  for (int step = 0; step <= n; ++step) {
    const int a = WholeOf(rng.Next(), 13);
    const int b = WholeOf(rng.Next(), 18);
    const int c = WholeOf(rng.Next(), 4);
    const int centre = (b + 1) + kColumns * (a + 1);
    static constexpr int kTargetOffset[4] = {-1, -kColumns, kColumns, 1};
    const int target = centre + kTargetOffset[c];
    s.Terrain[target] = SpreadOnto(s.Terrain[centre], s.Terrain[target]);
  }
}

void DrawRoad(GameState& s, int from, int to, const std::array<int32_t, kCells>& field) {
  if (from < 0 || from >= kCells || to < 0 || to >= kCells) return;
  // Every move goes to a higher field value, or to the same value on a higher cell, so no cell
  // is visited twice and the road ends within 300 steps.
  int cur = from;
  for (;;) {
    if (!IsCity(s.Terrain[cur]) && !IsFactory(s.Terrain[cur])) s.Terrain[cur] = Road;
    if (cur == to) return;
    int best = cur;
    int bestValue = field[cur];
    bool offBoard = false;  // a neighbour beyond the edge counts as a cell of value 0
    for (int dir = 0; dir < 6; ++dir) {
      const int n = HexStep(cur, dir);
      if (n < 0) {
        offBoard = true;
        continue;
      }
      if (field[n] > bestValue || (field[n] == bestValue && n > best)) {
        best = n;
        bestValue = field[n];
      }
    }
    if (offBoard && bestValue < 0) bestValue = 0;
    if (bestValue == 0 || best == cur) return;
    cur = best;
  }
}

}  // namespace vorq
