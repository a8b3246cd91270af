#pragma once

// What the Miskel player shows of its thinking: its window frmMiskelComp ("ミスケル艦長代行")
// with two score maps side by side, panel 0 "歩兵" and panel 1 "移動砲発射用意". The player
// works out every colour; the window only draws them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"

namespace vorq {

// One panel's map: a square per cell, a ring on every city and factory, a dot on every unit.
struct MiskelPanelPicture {
  std::array<uint32_t, kCells> Fill{};      // 0xRRGGBB of the cell's square
  std::array<int8_t, kCells> PlaceOwner{};  // ring: -1 none, 0 BLUE, 1 RED, 2 neutral
  std::array<int8_t, kCells> UnitSide{};    // dot: -1 none, 0 BLUE, 1 RED
};

class MiskelView {
 public:
  virtual ~MiskelView() = default;
  // Places the window beside the main window as the base player's window stands (RED on the
  // left edge, BLUE on the right) and shows it.
  virtual void ShowWindow(int /*side*/) {}
  // Hides the window (closing it never loses what the player remembers).
  virtual void HideWindow() {}
  // Draws a map into panel 0 or 1.
  virtual void ShowPanel(int /*panel*/, const MiskelPanelPicture& /*picture*/) {}
};

// The window without a screen: remembers what it was asked to show, for tests.
class HeadlessMiskelView : public MiskelView {
 public:
  bool Recording = false;
  std::vector<std::string> Log;
  bool Shown = false;
  std::array<MiskelPanelPicture, 2> Panels{};
  std::array<int, 2> Drawn{};  // maps drawn into each panel

  void ShowWindow(int side) override {
    Shown = true;
    Note("show " + std::to_string(side));
  }
  void HideWindow() override {
    Shown = false;
    Note("hide");
  }
  void ShowPanel(int panel, const MiskelPanelPicture& picture) override {
    if (panel < 0 || panel > 1) return;
    Panels[static_cast<size_t>(panel)] = picture;
    ++Drawn[static_cast<size_t>(panel)];
    Note("panel " + std::to_string(panel));
  }

 private:
  void Note(const std::string& line) {
    if (Recording) Log.push_back(line);
  }
};

}  // namespace vorq
