#pragma once

// A small board for the tests of turns, presses and the computer players' actions: an
// all-plain board with a running game (window enabled, nobody stopped), units placed by
// hand and the city and factory lists rebuilt from the terrain.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/board_setup.h"
#include "core/headless_view.h"
#include "support/test_support.h"

namespace vorq::testing {

// Records what the headless view leaves out: the pop-up menu, the turn-end button, the
// cursor, the unit data panel and the wait for the battle screen.
class PlayView : public HeadlessView {
 public:
  int Menus = 0;
  int BattleWaits = 0;
  int Beeps = 0;
  bool TurnEndVisible = true;
  bool TurnEndEnabled = true;
  int Cursor = -1;  // -1 hidden
  int Revealed = -1;
  void ShowBoardMenu() override { ++Menus; }
  void BattleWaitClosed() override { ++BattleWaits; }
  void Beep() override {
    ++Beeps;
    HeadlessView::Beep();
  }
  void UpdateTurnEndButton(bool visible, bool enabled) override {
    TurnEndVisible = visible;
    TurnEndEnabled = enabled;
  }
  // The side panel's colour, the cell cursor's side and the pointer that visits the units
  // at the start of a turn go into the log too.
  void SetPanelColour(int side) override { Note("panel " + std::to_string(side)); }
  void SetCursorSide(int side) override { Note("cursor side " + std::to_string(side)); }
  void ShowSidePointer(int side, int cell, bool visible) override {
    Note("pointer " + std::to_string(side) + " " + std::to_string(cell) +
         (visible ? "" : " hidden"));
  }
  void ShowCursor(int cell) override { Cursor = cell; }
  void HideCursor() override { Cursor = -1; }
  void RevealCell(int cell) override { Revealed = cell; }

 private:
  void Note(const std::string& line) {
    if (Recording) Log.push_back(line);
  }
};

struct PlayGame {
  PlayView view;
  Random rng;
  Game game{view, view, rng, ProgramFolder()};
  GameState& s = game.S;

  PlayGame() {
    LoadUnitTypes(game);
    s.WindowEnabled = true;
    s.BgmChecked = false;
  }

  // Adds a unit of a side on a cell and returns its index.
  int Add(int side, int type, int cell, int strength = 10) {
    const int i = ++s.UnitCount[side];
    s.Units[side][i] = UnitRec{.Cell = cell, .Type = type, .Strength = strength};
    s.Occupant[cell] = UnitId(side, i);
    return i;
  }

  // Sets terrain codes on cells and rebuilds the lists of cities and factories.
  void Places(const std::vector<std::pair<int, int>>& cellCodes) {
    for (auto [cell, code] : cellCodes) s.Terrain[cell] = code;
    RebuildPlaces(game);
  }

  // Lines of the recorded log that contain a text.
  std::vector<std::string> LogWith(const std::string& text) const {
    std::vector<std::string> out;
    for (const auto& line : view.Log)
      if (line.find(text) != std::string::npos) out.push_back(line);
    return out;
  }

  // Position of the first log line containing text at or after from; -1 if none.
  int Find(const std::string& text, int from = 0) const {
    for (int i = std::max(from, 0); i < static_cast<int>(view.Log.size()); ++i)
      if (view.Log[static_cast<size_t>(i)].find(text) != std::string::npos) return i;
    return -1;
  }
};

#define EXPECT_BOARD_SOUND(state) EXPECT_EQ(::vorq::CheckInvariants(state), "")

}  // namespace vorq::testing
