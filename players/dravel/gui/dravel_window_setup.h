#pragma once

// Gives General ドラベル his window in the game program.

#include <memory>

#include "core/game.h"
#include "players/dravel/dravel_view.h"

class QWidget;

namespace vorq {

class DravelWindow;

// The general's view as the window frmDravelComp below the main window. The window is made
// when the general's state loads and closed for good when it is discarded.
class QtDravelView : public DravelView {
 public:
  explicit QtDravelView(QWidget* mainWindow);
  ~QtDravelView() override;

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

  // The window while the general's state is loaded, nullptr otherwise (for tests).
  DravelWindow* Window() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};

// Gives the game's General ドラベル (if it has one) his window below mainWindow, and lets him
// seed the program's random generator from the clock whenever his window loads.
void InstallDravelWindow(Game& game, QWidget* mainWindow);

}  // namespace vorq
