/*
 * Lays the board out in the map view, picks its colours and gives the headless view its recording
 * behaviour. DravelViewBox, TerrainViewColour and ScoreViewColours are shared with the Qt view,
 * which also turns terrain codes and scores into 0xRRGGBB with them before painting. The headless
 * view keeps the last colours, flags and caption. While Recording is set, Note adds one log line
 * for each call that changes the view, so a test can read the sequence back.
 */
#include "players/dravel/dravel_view.h"

#include <algorithm>

#include "core/text_file.h"

namespace vorq {

ViewBox DravelViewBox(int cell) {
  // Example: cell 21 is column 1, row 1, so X = 79 - 4 = 75 and Y = 59 - 4 - 2 = 53; cell 299
  // (column 19, row 14) lands at X 3, Y 1.
  const int column = cell % 20, row = cell / 20;
  return {79 - 4 * column, 59 - 4 * row - 2 * (column % 2)};
}

uint32_t TerrainViewColour(int code) {
  static constexpr std::array<uint32_t, 12> kColours = {
      0x00c800,  // plain
      0x008000,  // forest
      0xa06000,  // mountain
      0x0050ff,  // sea
      0xa0a0c8,  // high mountain
      0x808080,  // neutral city
      0x0000ff,  // BLUE city
      0xff0000,  // RED city
      0x646464,  // neutral factory
      0x000080,  // BLUE factory
      0x800000,  // RED factory
      0xbebebe,  // road
  };
  // Codes outside the twelve listed give black instead of reading past the table.
  if (code < 0 || code >= static_cast<int>(kColours.size())) return 0;
  return kColours[static_cast<size_t>(code)];
}

std::array<uint32_t, 300> ScoreViewColours(const std::array<float, 300>& scores) {
  // The lowest non-zero score sets black, so the unscored cells do not flatten the picture.
  float hi = 0, lo = 10000;
  for (float v : scores) {
    hi = std::max(hi, v);
    if (v != 0) lo = std::min(lo, v);
  }
  // Maps lo..hi onto 0..768; when every non-zero score is equal the scale is 1, so those cells all
  // come out black.
  const double scale = hi != lo ? 768.0 / (static_cast<double>(hi) - lo) : 1.0;
  std::array<uint32_t, 300> out{};
  for (size_t c = 0; c < out.size(); ++c) {
    const double v = std::max(0.0, (static_cast<double>(scores[c]) - lo) * scale);
    // Three ramps over v: red over 0..255, then green from 64 over 256..511, then blue over
    // 512..767. For example, v = 384 gives red 255, e = 128, green 160 and blue 0, an orange.
    const int red = std::min(255, RoundToLong(v));
    const int e = RoundToLong(v - 256);
    const int green = e < 0 ? 0 : e < 256 ? RoundToLong(e * 3.0 / 4.0 + 64) : 255;
    const int blue = std::clamp(RoundToLong(v - 512), 0, 255);
    out[c] = (static_cast<uint32_t>(red) << 16) | (static_cast<uint32_t>(green) << 8) |
             static_cast<uint32_t>(blue);
  }
  return out;
}

void HeadlessDravelView::Note(const std::string& line) {
  if (Recording) Log.push_back(line);
}

void HeadlessDravelView::Open() {
  IsOpen = true;
  Note("open");
}

void HeadlessDravelView::Close() {
  IsOpen = false;
  Shown = false;
  Note("close");
}

void HeadlessDravelView::PlaceBelowMain(int side) {
  Shown = true;
  Note("place " + std::to_string(side));
}

void HeadlessDravelView::Show() {
  Shown = true;
}

void HeadlessDravelView::Hide() {
  // Only a hide of a shown view is logged, so repeated hides leave one line.
  if (Shown) Note("hide");
  Shown = false;
}

void HeadlessDravelView::SetCaption(const std::string& caption) {
  Caption = caption;
  Note("caption " + caption);
}

void HeadlessDravelView::SetTask(const std::string& text) {
  Task = text;
  Note("task " + text);
}

void HeadlessDravelView::DrawTerrainView(const std::array<int32_t, 300>& terrain) {
  // Without recording, the stored colours and ScoresOnView keep their last values; only the open,
  // shown, caption and task state follow the calls.
  if (!Recording) return;
  for (size_t c = 0; c < terrain.size(); ++c) TerrainColours[c] = TerrainViewColour(terrain[c]);
  ScoresOnView = false;
  Note("terrain");
}

void HeadlessDravelView::DrawScoreView(const std::array<float, 300>& scores) {
  if (!Recording) return;
  ScoreColours = ScoreViewColours(scores);
  ScoresOnView = true;
  ++ScoreViews;
  Note("scores");
}

void HeadlessDravelView::ClearView() {
  ScoresOnView = false;
  Note("clear");
}

}  // namespace vorq
