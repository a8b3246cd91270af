#pragma once

// The capture screen's animation, tick by tick, without any window: the infantryman walks in
// to the middle, goes into the place, the old flag comes down and the new one goes up. Every
// tick is 50 ms; after 100 ticks the animation starts again for a person, or the screen goes
// away for a computer (about five seconds).

namespace vorq {

enum class FlagColour { Blue, Red };

// Where things are on the capture screen, in pixels.
struct CaptureLayout {
  int Width = 360;       // W: the window's width
  int FigureWidth = 40;  // w: the walking figure's width
  int FlagHighest = 26;  // Y1: flag top at the head of the pole
  int FlagLowest = 134;  // Y2: flag top at the foot of the pole
};

// What one tick asks of the screen besides redrawing.
enum class CaptureTickResult { None, Restart, Close };

class CaptureAnimation {
 public:
  CaptureAnimation(int oldCode, int side, bool personPlays, CaptureLayout layout = {});

  // Back to tick 0: the figure outside the window, the flag where it starts.
  void Start();
  // One 50 ms tick.
  CaptureTickResult Tick();

  int TickCount() const { return m_n; }
  bool IsFactory() const { return m_factory; }
  bool HadOwner() const { return m_hadOwner; }
  int FigureLeft() const { return m_figureLeft; }
  bool FigureVisible() const { return m_figureVisible; }
  int FlagTop() const { return m_flagTop; }
  FlagColour Flag() const { return m_flag; }

 private:
  CaptureLayout m_layout;
  int m_side = 0;
  bool m_person = false;
  bool m_factory = false;
  bool m_hadOwner = false;
  int m_startLeft = 0;
  int m_n = 0;
  int m_figureLeft = 0;
  bool m_figureVisible = true;
  int m_flagTop = 0;
  FlagColour m_flag = FlagColour::Blue;
};

}  // namespace vorq
