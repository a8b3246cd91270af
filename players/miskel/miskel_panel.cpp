// The two score maps of the Miskel player's window.

#include <algorithm>

#include "players/miskel/miskel_player.h"

namespace vorq {

namespace {

constexpr uint32_t kSeaColour = 0x000080;  // dark blue

int Channel(double v) {
  return static_cast<int>(std::clamp(v, 0.0, 255.0));
}

}  // namespace

MiskelPanelPicture PanelPicture(const GameState& s, const float* scores) {
  MiskelPanelPicture p;
  const auto [lo, hi] = std::minmax_element(scores, scores + kCells);
  const double range = static_cast<double>(*hi) - *lo;
  // A flat map (range 0) keeps the scale at 1, so every cell gets v 0 and draws black instead of
  // dividing by zero.
  const double a = range != 0 ? 768.0 / range : 1.0;
  for (int c = 0; c < kCells; ++c) {
    // Black through red and yellow to white.
    const double v = std::max(0.0, (static_cast<double>(scores[c]) - *lo) * a);
    // Each channel takes its own 256-wide slice of v: with lo 0 and hi 96 the scale is 8, so a
    // score of 48 gives v 384, red 255, green 128, blue 0.
    const uint32_t red = static_cast<uint32_t>(Channel(v));
    const uint32_t green = static_cast<uint32_t>(Channel(v - 256));
    const uint32_t blue = static_cast<uint32_t>(Channel(v - 512));
    const int t = s.Terrain[c];
    p.Fill[c] = t == Sea ? kSeaColour : (red << 16) | (green << 8) | blue;
    p.PlaceOwner[c] = static_cast<int8_t>(IsCity(t) || IsFactory(t) ? PlaceOwner(t) : -1);
    const int id = s.Occupant[c];
    p.UnitSide[c] = static_cast<int8_t>(id > 0 ? SideOfId(id) : -1);
  }
  return p;
}

void MiskelPlayer::ShowPanel(Game& game, int panel) {
  const GameState& s = game.S;
  // Unless the thinking routine and the display are both on, nothing is drawn and the window is
  // hidden instead.
  if (s.ThinkingRoutine != kTrue || !s.DisplayOn) {
    HideWindow();
    return;
  }
  m_view->ShowPanel(panel, PanelPicture(s, s.CellScore.data()));
}

}  // namespace vorq
