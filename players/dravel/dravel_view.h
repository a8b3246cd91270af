#pragma once

// What General ドラベル shows of his thinking: his window "作戦司令室" with its caption, the
// label lblMas that names what he works on and the small map view (terrain as background,
// cell scores as a heat map over it). The player talks to his window only through this
// interface; the Qt window implements it in players/dravel/gui, the headless view below
// serves the arena and the tests.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vorq {

// The map view's inner area in pixels.
inline constexpr int kDravelViewWidth = 86;
inline constexpr int kDravelViewHeight = 68;

// Top left corner of a cell's 4 x 4 box in the map view: column 0 at the right, row 0 at the
// bottom and odd columns two pixels higher, as the board is drawn.
struct ViewBox {
  int X = 0;
  int Y = 0;
};
ViewBox DravelViewBox(int cell);

// 0xRRGGBB of a terrain code in the map view (black for a code the game does not use).
uint32_t TerrainViewColour(int code);

// The heat map of 300 scores as 0xRRGGBB: from the lowest non-zero score (black) through red
// and yellow to the highest (white).
std::array<uint32_t, 300> ScoreViewColours(const std::array<float, 300>& scores);

class DravelView {
 public:
  virtual ~DravelView() = default;

  // The window is loaded (laid out, not yet shown) or closed for good.
  virtual void Open() {}
  virtual void Close() {}
  // Directly below the main window, flush with its left edge for RED and its right edge for
  // BLUE, and shown.
  virtual void PlaceBelowMain(int /*side*/) {}
  virtual void Show() {}
  virtual void Hide() {}
  virtual void SetCaption(const std::string& /*caption*/) {}
  // lblMas: what the general is working on.
  virtual void SetTask(const std::string& /*text*/) {}
  // Paints every cell in its terrain's colour; this picture becomes the view's background.
  virtual void DrawTerrainView(const std::array<int32_t, 300>& /*terrain*/) {}
  // Paints the scores as a heat map over the background.
  virtual void DrawScoreView(const std::array<float, 300>& /*scores*/) {}
  // Back to the background alone.
  virtual void ClearView() {}
};

// The window without a screen. When recording, it keeps one line per call and the colours of
// the last pictures, so a test can see what the general showed.
class HeadlessDravelView : public DravelView {
 public:
  bool Recording = false;
  std::vector<std::string> Log;
  bool IsOpen = false;
  bool Shown = false;
  std::string Caption;
  std::string Task;
  int ScoreViews = 0;  // heat maps drawn while recording
  std::array<uint32_t, 300> TerrainColours{};
  std::array<uint32_t, 300> ScoreColours{};
  bool ScoresOnView = false;

  void Open() override;
  void Close() override;
  void PlaceBelowMain(int side) override;
  void Show() override;
  void Hide() override;
  void SetCaption(const std::string& caption) override;
  void SetTask(const std::string& text) override;
  void DrawTerrainView(const std::array<int32_t, 300>& terrain) override;
  void DrawScoreView(const std::array<float, 300>& scores) override;
  void ClearView() override;

 private:
  void Note(const std::string& line);
};

}  // namespace vorq
