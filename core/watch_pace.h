#pragma once

// How fast a computer player's turn is shown (表示 → コンピュータの動き), the glide of a unit
// along its path and the banner that opens a turn. Everything is counted in ticks of
// kWatchTickMs, so the window steps it by a timer and a test by hand.

#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"

namespace vorq {

inline constexpr int kWatchTickMs = 20;

// The choices of コンピュータの動き, as stored under kComputerMovesKey: "0" 瞬時 (no glide and no
// wait at all, as the game always played), "1" 速い, "2" 普通, "3" ゆっくり. Anything else, none
// included, is 普通.
inline constexpr const char* kComputerMovesKey = "CompUgoki";
inline constexpr int kMovesInstant = 0;
inline constexpr int kMovesFast = 1;
inline constexpr int kMovesNormal = 2;
inline constexpr int kMovesSlow = 3;
inline constexpr int kMovesChoices = 4;
int ReadComputerMoves(const std::optional<std::string>& text);

// A glide: the unit is marked where it stands for HighlightTicks, then goes along its path at
// CellTicks a cell, but never longer than MostTicks in all (a helicopter crossing the board
// takes no longer than a tank's short way, only faster); every cell still gets a tick. At 普通
// a turn of ten units takes some four to eight seconds, at 速い a third of that.
struct GlidePace {
  int HighlightTicks = 0;
  int CellTicks = 0;
  int MostTicks = 0;
};
GlidePace PaceOf(int moves);

class GlideClock {
 public:
  // A path of `cells` cells (its first the unit's own).
  GlideClock(int cells, GlidePace pace);

  void Tick();
  // A key or a click: the unit is at its end at once.
  void Finish() { m_ticks = TotalTicks(); }
  bool Done() const { return m_ticks >= TotalTicks(); }
  bool Highlighting() const { return m_ticks < m_pace.HighlightTicks && !Done(); }
  int Ticks() const { return m_ticks; }
  int TotalTicks() const { return m_pace.HighlightTicks + m_moveTicks; }
  // Where the picture is: on the step from path[Leg()] to path[Leg() + 1], Along() of the way
  // (0 to 1). A path of one cell stays at leg 0, along 0.
  int Leg() const;
  double Along() const;

 private:
  double Progress() const;  // legs covered, 0 to the number of legs

  GlidePace m_pace;
  int m_legs = 0;
  int m_moveTicks = 0;
  int m_ticks = 0;
};

// The banner over the board at the start of a turn: "BLUEのターン　第3ターン". It fades in, stays
// and fades out over kBannerTicks (about a second); a key or a click takes it away.
inline constexpr int kBannerTicks = 50;
inline constexpr int kBannerFadeInTicks = 5;
inline constexpr int kBannerFadeOutTicks = 10;
std::string TurnBannerText(int side, int turn);
double BannerOpacity(int ticks);
inline bool BannerGone(int ticks) {
  return ticks >= kBannerTicks;
}

// How a turn's banner shows: not at all (the window is minimised, or two computers play each
// other at 瞬時), over the board while play goes on (a person's turn, or any turn at 瞬時, which
// never waits), or with the computer player waiting until it has gone.
enum class BannerShow { None, Shown, Waited };
BannerShow TurnBannerShow(const GameState& s, int side, int moves);

}  // namespace vorq
