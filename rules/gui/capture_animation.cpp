#include "rules/gui/capture_animation.h"

#include <cmath>

namespace vorq {

namespace {

FlagColour ColourOf(int side) {
  return side == 0 ? FlagColour::Blue : FlagColour::Red;
}

// start + n × (end − start) / steps, to the nearest pixel.
int Along(int start, int end, int n, int steps) {
  return start + static_cast<int>(std::lround(static_cast<double>(n) * (end - start) / steps));
}

}  // namespace

CaptureAnimation::CaptureAnimation(int oldCode, int side, bool personPlays, CaptureLayout layout)
    : m_layout(layout), m_side(side), m_person(personPlays) {
  // Codes 8 to 10 are factories, 5 to 7 cities; 5 and 8 belong to nobody.
  m_factory = (oldCode - 5) / 3 != 0;
  m_hadOwner = (oldCode - 5) % 3 != 0;
  // BLUE comes in from the right, RED from the left.
  m_startLeft = layout.Width - (layout.FigureWidth + layout.Width) * side;
  Start();
}

void CaptureAnimation::Start() {
  m_n = 0;
  m_figureLeft = m_startLeft;
  m_figureVisible = true;
  if (m_hadOwner) {
    // The old owner's flag flies at the head of the pole.
    m_flagTop = m_layout.FlagHighest;
    m_flag = ColourOf(1 - m_side);
  } else {
    // A place of nobody: the capturer's flag waits at the foot of the pole.
    m_flagTop = m_layout.FlagLowest;
    m_flag = ColourOf(m_side);
  }
}

CaptureTickResult CaptureAnimation::Tick() {
  const int n = ++m_n;
  const int y1 = m_layout.FlagHighest, y2 = m_layout.FlagLowest;
  if (n <= 20) {
    // Steps, not a glide: the figure moves on two ticks out of four.
    if (n % 4 == 0 || n % 4 == 1) {
      const int middle = (m_layout.Width - m_layout.FigureWidth) / 2;
      m_figureLeft = Along(m_startLeft, middle, n, 20);
    }
  } else if (n == 25) {
    m_figureVisible = false;
  } else if (n >= 26 && n <= 36) {
    m_flagTop = m_hadOwner ? Along(y1, y2, n - 26, 10) : Along(y2, y1, n - 26, 10);
  } else if (n == 37) {
    m_flag = ColourOf(m_side);
  } else if (n >= 38 && n <= 48) {
    if (m_hadOwner) m_flagTop = Along(y2, y1, n - 38, 10);
  } else if (n > 100) {
    if (!m_person) return CaptureTickResult::Close;
    Start();
    return CaptureTickResult::Restart;
  }
  return CaptureTickResult::None;
}

}  // namespace vorq
