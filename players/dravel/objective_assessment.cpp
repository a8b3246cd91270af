// Before each unit the general weighs every city and factory: who gets there, how soon and
// with how many units, and whether the place must be defended, retaken, captured or
// attacked. The result is the attraction table: own places, the enemy's, neutral ones and
// the home map for retreat.

#include "players/dravel/dravel_player.h"

namespace vorq {

namespace {

// The counts of one place as the rules below read them.
struct PlaceView {
  const KeyRecord& stats;
  int Reach(int side, int turns) const { return stats.Reach[side][turns][7]; }
  int Inf(int side, int turns) const { return stats.Reach[side][turns][kInfantry]; }
};

}  // namespace

void DravelPlayer::CountKeyReach(Game& game) {
  GameState& s = game.S;
  for (int i = 0; i < KeyCount; ++i) {
    KeyRecord& rec = KeyStats[static_cast<size_t>(i)];
    rec = KeyRecord{};
    const int key = KeyCells[static_cast<size_t>(i)];
    for (int side = 0; side < 2; ++side) {
      int best = 100;
      for (int k = 1; k <= s.UnitCount[side]; ++k) {
        const UnitRec& unit = s.Units[side][k];
        if (unit.Strength <= 0) continue;
        const int y = unit.Type;
        if (!KeyApproach.Computed(y)) {
          // The enemy's types get their maps too.
          m_view->SetTask(s.UnitTypes[y].Name);
          game.View.ProcessEvents();
          MapKeyApproaches(game, y);
          if (!KeyApproach.Computed(y)) return;  // stopped within the analysis
        }
        const int cost = KeyApproach(y, key, i) - KeyApproach(y, unit.Cell, i);
        const int m = s.UnitTypes[y].MovePower;
        if (m <= 0) continue;
        const int turns = (cost + m - 1) / m;
        if (turns >= 4) continue;
        if (cost < best) best = cost;
        for (int n = turns; n <= 3; ++n) ++rec.Reach[side][n][y];
      }
      rec.Nearest[side] = best;
    }
    game.View.ProcessEvents();
    if (Stopped(game)) return;
  }
}

void DravelPlayer::AssessObjectives(Game& game, int t, int u) {
  GameState& s = game.S;
  const int own = MySide, enemy = 1 - MySide;
  MapCaptureReach(game, t);
  s.CellWork.fill(0);
  s.CellScore.fill(0);
  CountKeyReach(game);
  game.View.ProcessEvents();
  if (Stopped(game)) return;

  const float limit = static_cast<float>(ApproachLimit);
  const int mp = s.UnitTypes[t].MovePower;
  for (int i = 0; i < KeyCount; ++i) {
    KeyRecord& rec = KeyStats[static_cast<size_t>(i)];
    for (int side = 0; side < 2; ++side) {
      for (int n = 0; n <= 3; ++n) {
        int sum = 0;
        for (int y = 0; y < kUnitTypeCount; ++y) sum += rec.Reach[side][n][y];
        rec.Reach[side][n][7] = sum;
      }
    }
    for (int k = 0; k < 7; ++k) {
      game.View.ProcessEvents();
      if (Stopped(game)) return;
    }

    const int cell = KeyCells[static_cast<size_t>(i)];
    const PlaceView p{rec};
    const double K = KeyApproach(t, cell, i);
    auto a = [&](int x) { return static_cast<double>(KeyApproach(t, x, i)); };
    // Raises a row to a value per cell; a raise never lowers a cell.
    auto raise = [&](int row, auto value) {
      for (int x = 0; x < kCells; ++x) {
        const double v = value(x);
        if (Attraction[row][x] < v) Attraction[row][x] = static_cast<float>(v);
      }
    };
    auto raiseBy = [&](int row, double offset) {
      raise(row, [&](int x) { return a(x) + offset; });
    };

    const int code = s.Terrain[cell];
    if (code == BlueCity + own) {
      // Own city: hold it, retake it, or leave it to those already there.
      float bonus = 29;
      bool skip = false;
      if (p.Reach(enemy, 0) > 0) {
        raiseBy(own, 0);
        bonus = 30;
      } else if (rec.Nearest[enemy] >= rec.Nearest[own] && p.Reach(own, 2) >= p.Reach(enemy, 2)) {
        if (p.Reach(own, 0) > 0) {
          if (p.Inf(enemy, 1) == 0 && p.Reach(own, 1) >= p.Reach(enemy, 1)) {
            if (s.Units[own][u].Cell != cell || p.Reach(enemy, 1) < 1) skip = true;
          } else {
            raiseBy(own, -K / 4);
          }
        } else if (p.Reach(enemy, 1) > 0) {
          raiseBy(own, -K / 4);
        } else if (p.Reach(enemy, 2) == 0) {
          skip = true;
        } else if (t != kInfantry || p.Reach(enemy, 2) >= p.Reach(own, 2) / 2.0) {
          skip = true;
        } else {
          raiseBy(own, -K);
        }
      } else {
        raiseBy(own, 0);
      }
      if (!skip) Attraction[own][cell] = limit + bonus;
    } else if (code == RedCity - own) {
      // Enemy city: push against its defenders, or send infantry where none defend it.
      bool skip = false;
      if (p.Reach(enemy, 3) > 0) {
        if (p.Reach(enemy, 1) < p.Reach(own, 1) / 2.0 && p.Reach(enemy, 0) == 0) {
          if (t != kInfantry) {
            for (int x = 0; x < kCells; ++x) {
              if (Attraction[enemy][x] < a(x) - K / 2) {
                Attraction[enemy][x] = static_cast<float>(a(x) / 2);
              }
            }
          } else {
            raiseBy(enemy, -5);
          }
        } else {
          raiseBy(enemy, -5);
        }
      } else if (t != kInfantry) {
        skip = true;
      } else if (p.Inf(own, 1) > 0) {
        raiseBy(enemy, mp - K);
      } else if (p.Inf(own, 2) > 0) {
        raiseBy(enemy, 2.0 * mp);
      } else if (p.Inf(own, 3) > 0) {
        raiseBy(enemy, 3.0 * mp);
      } else {
        raiseBy(enemy, 0);
      }
      if (!skip) Attraction[enemy][cell] = limit + 35;
    } else if (code == NeutralCity) {
      bool skip = false;
      if (p.Reach(enemy, 3) > 0) {
        if (p.Reach(own, 0) > 0) {
          raiseBy(kNeutral, -K / 4);
        } else if (t != kInfantry) {
          if (p.Reach(own, 2) > 0) raiseBy(kNeutral, -K / 6);
        } else {
          raiseBy(kNeutral, 0);
        }
      } else if (p.Reach(own, 3) > 0 && p.Inf(own, 2) > 0) {
        if (t != kInfantry) {
          skip = true;
        } else if (p.Inf(own, 1) > 0) {
          raiseBy(kNeutral, mp - K);
        } else {
          raiseBy(kNeutral, 2.0 * mp);
        }
      } else if (p.Reach(own, 3) > 0) {
        if (t != kInfantry) {
          skip = true;
        } else {
          raiseBy(kNeutral, 0);
        }
      } else {
        raiseBy(kNeutral, 0);
      }
      if (!skip) Attraction[kNeutral][cell] = limit + 35;
    } else if (code == BlueFactory + own) {
      // Own factory: defend it by how close the enemy comes; the factory itself never pulls.
      bool skip = false;
      if (p.Reach(enemy, 1) > p.Reach(own, 1) / 2.0) {
        raiseBy(own, 0);
      } else if (p.Reach(enemy, 2) > p.Reach(own, 2) / 2.0 || p.Reach(own, 1) < p.Reach(enemy, 1)) {
        raiseBy(own, -static_cast<double>(static_cast<int>(K) / 2));
      } else if (p.Reach(enemy, 2) < 1) {
        skip = true;
      } else {
        raiseBy(own, -K + 6);
      }
      if (!skip) Attraction[own][cell] = 0;
    } else if (code == NeutralFactory) {
      raiseBy(kNeutral, 0);
      Attraction[kNeutral][cell] = limit + 38;
    } else if (code == RedFactory - own) {
      raiseBy(enemy, 0);
      Attraction[enemy][cell] = limit + 38;
    }
  }

  // The home map: the way back to own cities that nobody holds.
  s.CellWork.fill(0);
  for (int i = 0; i < KeyCount; ++i) {
    const int cell = KeyCells[static_cast<size_t>(i)];
    if (s.Terrain[cell] != BlueCity + own || s.Occupant[cell] != 0) continue;
    for (int x = 0; x < kCells; ++x) {
      const float v = static_cast<float>(KeyApproach(t, x, i));
      if (s.CellWork[x] < v) s.CellWork[x] = v;
    }
  }
  for (int x = 0; x < kCells; ++x) Attraction[3][x] = s.CellWork[x];
}

}  // namespace vorq
