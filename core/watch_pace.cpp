/*
 * Turns the computer-moves setting into tick counts: PaceOf gives a choice's pace, a GlideClock
 * built from a path and that pace is ticked until Done, and Leg and Along place the moving unit.
 * The turn banner's text, fade and way of showing are decided here as well.
 */
#include "core/watch_pace.h"

#include <algorithm>
#include <cmath>

#include "core/text_file.h"

namespace vorq {

int ReadComputerMoves(const std::optional<std::string>& text) {
  if (!text) return kMovesNormal;
  const std::string_view t = TrimBlanks(*text);
  // Only one digit from 0 to 3 after trimming counts; "10" or "" falls back to normal.
  if (t.size() == 1 && t[0] >= '0' && t[0] < '0' + kMovesChoices) return t[0] - '0';
  return kMovesNormal;
}

GlidePace PaceOf(int moves) {
  switch (moves) {
    case kMovesFast:
      return {3, 2, 10};
    case kMovesNormal:
      return {10, 5, 30};
    case kMovesSlow:
      return {20, 10, 60};
    // Instant and unknown choices get an all-zero pace, which the clock takes as done at once.
    default:
      return {};
  }
}

GlideClock::GlideClock(int cells, GlidePace pace) : m_pace(pace), m_legs(std::max(0, cells - 1)) {
  // At least one tick per leg, otherwise CellTicks a leg up to MostTicks: at normal pace 5 legs
  // take 25 ticks, 8 legs are capped at 30.
  if (m_legs > 0) m_moveTicks = std::max(m_legs, std::min(m_legs * pace.CellTicks, pace.MostTicks));
  // No pace at all: nothing to show, done from the start.
  if (pace.CellTicks <= 0 && pace.HighlightTicks <= 0) {
    m_pace.HighlightTicks = 0;
    m_moveTicks = 0;
  }
}

void GlideClock::Tick() {
  if (!Done()) ++m_ticks;
}

double GlideClock::Progress() const {
  if (m_legs == 0 || m_moveTicks == 0) return m_legs;
  const int moving = std::clamp(m_ticks - m_pace.HighlightTicks, 0, m_moveTicks);
  return static_cast<double>(moving) * m_legs / m_moveTicks;
}

int GlideClock::Leg() const {
  if (m_legs == 0) return 0;
  // Capping keeps full Progress at the end of the final step, with Along at 1.
  return std::min(static_cast<int>(std::floor(Progress())), m_legs - 1);
}

double GlideClock::Along() const {
  if (m_legs == 0) return 0;
  return std::clamp(Progress() - Leg(), 0.0, 1.0);
}

std::string TurnBannerText(int side, int turn) {
  // The blank between the two halves is a full-width one, as in the game's other headings.
  return std::string(side == kBlue ? "BLUE" : "RED") + "のターン　第" + std::to_string(turn) +
         "ターン";
}

double BannerOpacity(int ticks) {
  if (ticks < 0 || BannerGone(ticks)) return 0.0;
  // The fade-in starts at one fifth on tick 0 and is full by tick 4; tick 49 shows 0.1.
  if (ticks < kBannerFadeInTicks) return static_cast<double>(ticks + 1) / kBannerFadeInTicks;
  const int left = kBannerTicks - ticks;
  if (left < kBannerFadeOutTicks) return static_cast<double>(left) / kBannerFadeOutTicks;
  return 1.0;
}

BannerShow TurnBannerShow(const GameState& s, int side, int moves) {
  if (!s.DisplayOn || side < 0 || side > 1) return BannerShow::None;
  const bool computerGame = s.IsComputer(kBlue) && s.IsComputer(kRed);
  if (moves == kMovesInstant) return computerGame ? BannerShow::None : BannerShow::Shown;
  return s.IsComputer(side) ? BannerShow::Waited : BannerShow::Shown;
}

}  // namespace vorq
