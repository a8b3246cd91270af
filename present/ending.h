#pragma once

// The ending roll after the enemy capital has fallen: lines of text with their own size and
// colour scroll up a black screen at a speed the text itself sets, then the last lines fade
// out and "The End" fades in. The text lives in data/ending.dll, a plain text file: records
// of five items (text, size in points, red, green, blue). A line whose text is one blank is
// a speed mark: it shows as an empty line, and from the moment it reaches the top of the view
// its blue value is the scroll speed in pixels per tick.
//
// EndingRoll is the roll itself as a state machine: the window steps it on its two timers
// (the scroll every 100 ms, the finale every 50 ms) and shows what it holds, so a test can
// run it on a fake clock.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vorq {

struct EndingLine {
  std::string Text;
  int Size = 0;  // points
  int Red = 0, Green = 0, Blue = 0;
  bool IsSpeedMark() const { return Text == " "; }
};

struct Rgb {
  int Red = 0, Green = 0, Blue = 0;
  bool operator==(const Rgb&) const = default;
};

inline constexpr const char* kEndingFile = "ending.dll";
inline constexpr int kScrollTickMs = 100;
inline constexpr int kFinaleTickMs = 50;
// The largest size of a line in points, and the fastest a speed mark can make the roll (in
// pixels per tick); a file's numbers beyond them are taken as these.
inline constexpr int kMaxLinePoints = 200;
inline constexpr int kMaxScrollSpeed = 1000;
inline constexpr const char* kTheEnd = "The End";
inline constexpr int kTheEndSize = 24;

// The records of an ending text (UTF-8). Items missing at the end of the last record read as
// empty text or 0; a text without any item gives no line. Sizes are bounded to 1 to
// kMaxLinePoints, colours to 0 to 255, a speed mark's blue (its speed) to 0 to
// kMaxScrollSpeed.
std::vector<EndingLine> ParseEnding(const std::string& text);

// Reads data/ending.dll. A missing file or one without a single line gives nullopt and a
// message in Japanese that names the file.
std::optional<std::vector<EndingLine>> LoadEnding(const std::filesystem::path& dataDir,
                                                  std::string& error);

// The tops of the lines on the canvas: each line 1.2 times the height of the line before it
// below that line's top; the line before the first is the template at templateTop.
std::vector<int> LineTops(int templateTop, int templateHeight, const std::vector<int>& heights);

class EndingRoll {
 public:
  enum class Phase { Scroll, Finale, Done };

  // tops: each line's top on the canvas (LineTops); lastHeight: the last line's height;
  // viewHeight: the height of the visible part of the canvas.
  EndingRoll(std::vector<EndingLine> lines, std::vector<int> tops, int lastHeight, int viewHeight);

  // One tick of the scroll timer: the canvas moves up by the speed, a speed mark that has
  // reached the top sets the speed, and once the last line has risen past the middle of the
  // view the scroll stops and the finale begins.
  void ScrollTick();
  // One tick of the finale timer: a second's pause, the last six lines fade to black, then
  // the last line becomes "The End" and fades in from black to white.
  void FinaleTick();

  Phase CurrentPhase() const { return m_phase; }
  // Clicks close the roll only once both timers have stopped.
  bool Closable() const { return m_phase == Phase::Done; }
  int CanvasTop() const { return m_canvasTop; }
  int Speed() const { return m_speed; }

  size_t LineCount() const { return m_lines.size(); }
  const EndingLine& Line(size_t j) const { return m_lines[j]; }
  int Top(size_t j) const { return m_tops[j]; }
  Rgb Colour(size_t j) const { return m_colours[j]; }

 private:
  void StartFinale();

  std::vector<EndingLine> m_lines;
  std::vector<int> m_tops;
  std::vector<Rgb> m_colours;
  std::vector<size_t> m_marks;  // the speed marks, in file order
  size_t m_nextMark = 0;
  int m_lastHeight = 0;
  int m_viewHeight = 0;
  int m_canvasTop = 0;
  int m_speed = 1;
  // The finale's counter in hundredths: 0 to 100 the pause, to 200 the fade, to 300 "The End".
  int m_t = 0;
  bool m_theEnd = false;
  Phase m_phase = Phase::Scroll;
};

}  // namespace vorq
