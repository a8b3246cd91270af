#include "present/ending.h"

#include <algorithm>

#include "core/text_file.h"

namespace vorq {

namespace {

// The finale's counter runs in hundredths: a pause up to 100 in steps of 5 (20 ticks, one
// second), the fade up to 200 in steps of 2 (50 ticks), "The End" up to 300.
constexpr int kPauseEnd = 100;
constexpr int kFadeEnd = 200;
constexpr int kFinaleEnd = 300;
constexpr int kPauseStep = 5;
constexpr int kFadeStep = 2;
constexpr size_t kFadingLines = 6;

int Whole(const std::string& item) {
  const double v = NumberPrefix(item);
  if (!(v > -1e9 && v < 1e9)) return 0;
  return static_cast<int>(RoundHalfEven(v));
}

// value × hundredths / 100 to the nearest whole number, a half to the even neighbour.
int Scaled(int value, int hundredths) {
  const int product = value * hundredths;
  int q = product / 100;
  const int r = product % 100;
  if (r > 50 || (r == 50 && q % 2 != 0)) ++q;
  return q;
}

// The colour a line shows: a speed mark's blue is its speed and may pass a byte.
Rgb Shown(const EndingLine& l) {
  return {l.Red, l.Green, std::min(l.Blue, 255)};
}

}  // namespace

std::vector<EndingLine> ParseEnding(const std::string& text) {
  std::vector<EndingLine> lines;
  ItemReader reader(text);
  while (auto first = reader.Next()) {
    EndingLine line;
    line.Text = *first;
    int* numbers[] = {&line.Size, &line.Red, &line.Green, &line.Blue};
    int read = 0;
    for (int* n : numbers) {
      const auto item = reader.Next();
      if (!item) break;
      *n = Whole(*item);
      ++read;
    }
    // Blank lines after the last record are no line of the roll.
    if (read == 0 && line.Text.empty()) break;
    // What a line can show: a font of at least a point, colours of a byte; the speed a speed
    // mark sets is its blue, allowed beyond a byte.
    line.Size = std::clamp(line.Size, 1, kMaxLinePoints);
    line.Red = std::clamp(line.Red, 0, 255);
    line.Green = std::clamp(line.Green, 0, 255);
    line.Blue = std::clamp(line.Blue, 0, line.IsSpeedMark() ? kMaxScrollSpeed : 255);
    lines.push_back(line);
  }
  return lines;
}

std::optional<std::vector<EndingLine>> LoadEnding(const std::filesystem::path& dataDir,
                                                  std::string& error) {
  const auto path = dataDir / kEndingFile;
  const auto text = ReadTextFile(path);
  if (!text) {
    error = "エンディングのファイル「" + path.string() + "」が見つかりません。";
    return std::nullopt;
  }
  auto lines = ParseEnding(*text);
  if (lines.empty()) {
    error = "エンディングのファイル「" + path.string() + "」に行がありません。";
    return std::nullopt;
  }
  return lines;
}

std::vector<int> LineTops(int templateTop, int templateHeight, const std::vector<int>& heights) {
  std::vector<int> tops;
  int top = templateTop;
  int height = templateHeight;
  for (int h : heights) {
    top += RoundToLong(1.2 * height);
    tops.push_back(top);
    height = h;
  }
  return tops;
}

EndingRoll::EndingRoll(std::vector<EndingLine> lines, std::vector<int> tops, int lastHeight,
                       int viewHeight)
    : m_lines(std::move(lines)),
      m_tops(std::move(tops)),
      m_lastHeight(lastHeight),
      m_viewHeight(viewHeight) {
  m_tops.resize(m_lines.size(), m_tops.empty() ? 0 : m_tops.back());
  for (size_t j = 0; j < m_lines.size(); ++j) {
    const EndingLine& l = m_lines[j];
    m_colours.push_back(Shown(l));
    if (l.IsSpeedMark()) m_marks.push_back(j);
  }
  if (m_lines.empty()) m_phase = Phase::Done;
}

void EndingRoll::ScrollTick() {
  if (m_phase != Phase::Scroll) return;
  m_canvasTop -= m_speed;
  if (m_nextMark < m_marks.size()) {
    const size_t mark = m_marks[m_nextMark];
    if (m_tops[mark] + m_canvasTop <= 0) {
      // A speed below one would stop the roll for good, and its clicks wait for the end.
      m_speed = std::max(1, m_lines[mark].Blue);
      ++m_nextMark;
    }
  }
  if (m_tops.back() + m_canvasTop < (m_viewHeight - m_lastHeight) / 2) StartFinale();
}

void EndingRoll::StartFinale() {
  m_phase = Phase::Finale;
  m_t = 0;
}

void EndingRoll::FinaleTick() {
  if (m_phase != Phase::Finale) return;
  if (m_t < kPauseEnd) {
    m_t += kPauseStep;
    return;
  }
  const size_t last = m_lines.size() - 1;
  if (m_t < kFadeEnd) {
    const int left = kFadeEnd - m_t;
    for (size_t j = m_lines.size() - std::min(kFadingLines, m_lines.size()); j <= last; ++j) {
      const Rgb c = Shown(m_lines[j]);
      m_colours[j] = {Scaled(c.Red, left), Scaled(c.Green, left), Scaled(c.Blue, left)};
    }
    m_t += kFadeStep;
    return;
  }
  if (!m_theEnd) {
    m_theEnd = true;
    // The fade's last step leaves a fiftieth of each colour; the lines end in black, so
    // nothing shows through behind "The End".
    for (size_t j = m_lines.size() - std::min(kFadingLines, m_lines.size()); j <= last; ++j)
      m_colours[j] = {};
    m_lines[last].Text = kTheEnd;
    m_lines[last].Size = kTheEndSize;
    if (last > 0) m_tops[last] = m_tops[last - 1];
  }
  const int grey = Scaled(255, m_t - kFadeEnd);
  m_colours[last] = {grey, grey, grey};
  m_t += kFadeStep;
  if (m_t > kFinaleEnd) m_phase = Phase::Done;
}

}  // namespace vorq
