#pragma once

// The screens beside the board: the battle screen, the capture screen, the production dialog,
// the results report, the unit data panel and the ending roll, and the way back to the title
// once a game is over. The rules call these in the order the game fixes; the program's set of
// screens implements them with windows, the headless view does nothing or records. Every
// method has a harmless default, so a plain ScreenView shows nothing at all.

#include <functional>
#include <string>

#include "core/view_data.h"

namespace vorq {

class ScreenView {
 public:
  virtual ~ScreenView() = default;

  // --- battle screen ---
  virtual void BattleOpen(const BattleSetUpData& /*data*/) {}
  virtual void BattleStage(const std::string& /*title*/, const std::string& /*inputBlue*/,
                           const std::string& /*inputRed*/) {}
  virtual void BattleValue(int /*side*/, const std::string& /*value*/) {}
  virtual void BattleBanner(bool /*shown*/) {}
  // Figure slot 0..9 of a side shows explosion frame 0..3.
  virtual void BattleFigureFrame(int /*side*/, int /*figure*/, int /*frame*/) {}
  // The fight is over: 了承 enabled; the screen hides itself unless a person must close it.
  virtual void BattleFinished(bool /*personCloses*/) {}
  // Waits until the person closes the battle screen.
  virtual void BattleWaitClosed() {}
  // Abandoned or closed from the program.
  virtual void BattleClose() {}

  // --- capture screen: runs until it closes; restart() replays the capture tune ---
  virtual void CaptureScreen(int /*oldCode*/, int /*side*/, bool /*personPlays*/,
                             const std::function<void()>& /*restart*/) {}

  // --- production dialog ---
  virtual void ShowProduction(const ProductionData& /*data*/) {}
  virtual void HideProduction() {}

  // --- results report, unit data panel ---
  virtual void ShowResults(const ResultsData& /*data*/) {}
  virtual void HideResults() {}
  virtual void ShowUnitData(int /*type*/, int /*strength*/, int /*side*/, int /*experience*/) {}

  // --- after the report ---
  // The ending roll after the campaign's last region.
  virtual void ShowEndingRoll() {}
  // The report's OK hides the computer players' thinking windows.
  virtual void CloseComputerWindows() {}
  // The game is left for the title screen.
  virtual void ReturnToTitle() {}
};

// The screens of a game that has none: shows nothing. Shared, since it holds nothing.
inline ScreenView& NoScreens() {
  static ScreenView none;
  return none;
}

}  // namespace vorq
