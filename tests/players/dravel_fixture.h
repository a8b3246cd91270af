#pragma once

// A small hand-made board with General ドラベル playing one side through the real action
// interface, his window recorded headless.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/play_fixture.h"
#include "players/dravel/dravel_player.h"

namespace vorq::testing {

struct DravelBoard : PlayGame {
  DravelPlayer player;
  HeadlessDravelView* window = nullptr;

  explicit DravelBoard(int side = kBlue) {
    auto view = std::make_unique<HeadlessDravelView>();
    view->Recording = true;
    window = view.get();
    player.SetView(std::move(view));
    game.Players[Dravel] = &player;
    s.CurrentSide = side;
    s.PlayerChoice[side] = Dravel;
    s.DisplayOn = false;  // no battle pauses; the rules are the same
  }

  // Every cell one terrain code.
  void Fill(int code) { s.Terrain.fill(code); }

  // After the terrain and the units: the place lists, the window loaded for this board and
  // the general on the side to move.
  void Ready() {
    RebuildPlaces(game);
    player.Load(game);
    player.MySide = s.CurrentSide;
    player.ScanKeyCells(s);
    player.CountTypes(s);
    ASSERT_EQ(CheckInvariants(s), "");
  }

  // The driver's steps for one unit: the pull map and threat flags of its type, the
  // assessment and the orders.
  void Order(int u) {
    const int t = s.Units[s.CurrentSide][u].Type;
    player.MapTargetPull(game, t);
    player.MapThreatFlags(game);
    player.AssessObjectives(game, t, u);
    player.OrderUnit(game, t, u);
  }

  const UnitRec& Unit(int side, int i) const { return s.Units[side][i]; }

  // Destroyed earlier in the turn: off the board, its record kept until the turn ends.
  void Destroy(int side, int i) {
    s.Units[side][i].Strength = 0;
    s.Occupant[s.Units[side][i].Cell] = 0;
  }
};

}  // namespace vorq::testing
