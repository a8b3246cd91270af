#pragma once

// All the screens the rules show beside the board: the battle screen, the capture screen,
// the production dialog, the results report, the unit data panel, the ending roll and the
// version box, and for now the base computer player's window. The screens call back into
// the rules themselves ("生産", "性能", the report's "OK").

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/screen_view.h"
#include "core/view_data.h"

class QWidget;

namespace vorq {

class Pictures;
class BattleScreen;
class ProductionDialog;
class ResultsReport;
class UnitDataPanel;
class ThinkingWindow;
class QtBaseView;
class BaseView;
class EndingWindow;

class ScreenSet : public ScreenView {
 public:
  ScreenSet(Game& game, const Pictures& pictures, QWidget* mainWindow);
  ~ScreenSet() override;
  ScreenSet(const ScreenSet&) = delete;
  ScreenSet& operator=(const ScreenSet&) = delete;

  // --- battle screen ---
  void BattleOpen(const BattleSetUpData& data) override;
  void BattleStage(const std::string& title, const std::string& inputBlue,
                   const std::string& inputRed) override;
  void BattleValue(int side, const std::string& value) override;
  void BattleBanner(bool shown) override;
  void BattleFigureFrame(int side, int figure, int frame) override;
  void BattleFinished(bool personCloses) override;
  void BattleWaitClosed() override;
  void BattleClose() override;

  // --- capture screen: runs until it closes ---
  void CaptureScreen(int oldCode, int side, bool personPlays,
                     const std::function<void()>& restart) override;

  // --- production dialog ---
  void ShowProduction(const ProductionData& data) override;
  void HideProduction() override;

  // --- results report and unit data panel ---
  void ShowResults(const ResultsData& data) override;
  void HideResults() override;
  void ShowUnitData(int type, int strength, int side, int experience) override;

  // The base computer player's thinking window, which the screen set keeps and hides with
  // the other screens; the program hands it to the player.
  BaseView& BaseWindow();

  // The ending roll after the campaign's last region, modal; a missing or empty ending text
  // is reported and the game goes on to the title.
  void ShowEndingRoll() override;

  // The results report's OK closes the computer players' windows.
  void CloseComputerWindows() override;
  // Back to the title once the game is over: what TitleReturn does.
  void ReturnToTitle() override;
  std::function<void()> TitleReturn;
  // Another computer player's window that CloseComputerWindows hides too.
  void AddComputerWindow(QWidget* window);
  // バージョン情報: the version box with the main window's icon and "Vorq", modal.
  void ShowVersionBox();
  // Closes every screen (the program ends).
  void CloseAll();

  // The screens, created on first use (for the window and for tests); nullptr before.
  BattleScreen* Battle() const;
  ProductionDialog* Production() const;
  ResultsReport* Results() const;
  UnitDataPanel* UnitData() const;
  ThinkingWindow* Thinking() const;

  // For tests: called with every capture screen just before it runs; a test may close it.
  std::function<void(QWidget* captureScreen)> CaptureStarting;
  // For tests: called with the ending roll just before it runs.
  std::function<void(EndingWindow* ending)> EndingStarting;

 private:
  // The screens of a battle are shown at the board's zoom, as far as the screen has room.
  void FollowZoom(QWidget* screen) const;
  BattleScreen& EnsureBattle();
  ProductionDialog& EnsureProduction();
  ResultsReport& EnsureResults();
  UnitDataPanel& EnsureUnitData();

  Game& m_game;
  const Pictures& m_pics;
  QPointer<QWidget> m_main;
  QPointer<BattleScreen> m_battle;
  QPointer<ProductionDialog> m_production;
  QPointer<ResultsReport> m_results;
  QPointer<UnitDataPanel> m_unitData;
  std::unique_ptr<QtBaseView> m_baseWindow;
  std::vector<QPointer<QWidget>> m_otherComputerWindows;
};

}  // namespace vorq
