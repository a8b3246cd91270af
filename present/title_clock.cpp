/*
 * Turns tick counts into requests for the title window. SparkleAt maps a sparkle tick to what
 * changes. TitleClock keeps n, k and two flags, so only one of the sparkle and the scroll advances
 * at a time.
 */
#include "present/title_clock.h"

namespace vorq {

SparkleTick SparkleAt(int n, int underlineLeft, int underlineRight) {
  SparkleTick t;
  const int length = underlineRight - underlineLeft;
  if (n == 0) {
    t.Show = true;
    t.Frame = 0;
  } else if (n >= 1 && n <= 40) {
    // Runs leftwards along the underline.
    t.Left = underlineRight - 16 - length * n / 41;
  } else if (n == 41) {
    t.Left = underlineLeft - 16;
    t.Frame = 1;
  } else if (n == 43) {
    t.Frame = 2;
  } else if (n == 45) {
    t.Frame = 1;
  } else if (n == 47) {
    t.Frame = 0;
  } else if (n == 49) {
    t.Hide = true;
  } else if (n == 200) {
    t.StartScroll = true;
  }
  return t;
}

void TitleClock::Restart() {
  m_n = 0;
  m_k = 0;
  m_sparkling = true;
  m_scrolling = false;
}

SparkleTick TitleClock::Sparkle(int underlineLeft, int underlineRight) {
  if (!m_sparkling) return {};
  const SparkleTick t = SparkleAt(m_n, underlineLeft, underlineRight);
  if (t.StartScroll) {
    m_sparkling = false;
    m_scrolling = true;
    m_n = 0;
  } else {
    ++m_n;
  }
  return t;
}

ScrollTick TitleClock::Scroll() {
  ScrollTick t;
  if (!m_scrolling) return t;
  if (m_k < kLastStep) {
    ++m_k;
    t.Step = m_k;
    // A step that lands on a whole page (k = 20, 40, …, 160) rests 4 s. The tick after k = 160
    // goes back to the name page.
    t.NextMs = m_k % kStepsPerPage == 0 ? kPageRestMs : kScrollStepMs;
    return t;
  }
  // The last page has rested: back to the name page and its sparkle.
  m_k = 0;
  m_scrolling = false;
  m_sparkling = true;
  m_n = 0;
  t.Back = true;
  return t;
}

bool TitleClock::Press() {
  if (m_k == 0) return true;
  m_k = 0;
  m_scrolling = false;
  m_sparkling = true;
  m_n = 0;
  return false;
}

}  // namespace vorq
