#pragma once

// The operations staff's window "作戦参謀 思考中": while the staff thinks it shows how much of
// the turn's budget of simulations is spent and the score of the best plan found so far;
// STOP plays that plan at once. It stands below the board window like the other players'
// windows; its close box only hides it.

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "core/game.h"
#include "players/planner/planner_view.h"

namespace vorq {

class PlannerWindow : public QWidget {
  Q_OBJECT

 public:
  explicit PlannerWindow(QWidget* mainWindow);

  // A new turn's thinking: the bar empty, STOP ready, the window beside the main window.
  void Begin(int side, int budget);
  void Progress(int simulations, int budget, double bestScore);
  // The plan is chosen: STOP has nothing more to stop.
  void End();
  bool StopPressed() const { return m_stopPressed; }

  QProgressBar* prgKentou = nullptr;
  QLabel* lblKentou = nullptr;
  QPushButton* cmdStop = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QPointer<QWidget> m_main;
  bool m_stopPressed = false;
};

// The staff's view as that window, made on first use.
class QtPlannerView : public PlannerView {
 public:
  explicit QtPlannerView(QWidget* mainWindow);
  ~QtPlannerView() override;

  void Begin(int side, int budget) override;
  void Progress(int simulations, int budget, double bestScore) override;
  void End() override;
  void Hide() override;
  bool StopPressed() override;

  // The window once made, nullptr before (for tests).
  PlannerWindow* Window() const { return m_window.data(); }

 private:
  QPointer<QWidget> m_main;
  QPointer<PlannerWindow> m_window;
};

// Gives the game's operations staff (if it has one) its window below mainWindow.
void InstallPlannerWindow(Game& game, QWidget* mainWindow);

}  // namespace vorq
