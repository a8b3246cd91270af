#pragma once

// The ending roll (frmEnding): a borderless dark-grey window whose black view (Picture2)
// shows part of a black canvas (Picture1) carrying one label per line of the ending text.
// The scroll timer (100 ms) and the finale timer (50 ms) step the EndingRoll of
// present/ending.h, and the window shows what it holds. A click on the canvas or a line
// closes it once both timers have stopped; F6, F7 and F8 go on to the board window.

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <vector>

#include "present/ending.h"

class QLabel;

namespace vorq {

class EndingWindow : public QDialog {
  Q_OBJECT

 public:
  EndingWindow(std::vector<EndingLine> lines, QWidget* mainWindow);
  ~EndingWindow() override;

  // Starts the scroll and waits until the roll is closed.
  void Run();

  // --- for tests: the roll on a fake clock ---
  // Stops both timers, so only the test's ticks move the roll.
  void StopClock();
  void ScrollTick();
  void FinaleTick();
  const EndingRoll& Roll() const { return *m_roll; }
  QWidget* Canvas() const { return Picture1; }
  // lblDat(j), j = 1 to N.
  QLabel* Line(size_t j) const { return lblDat[j]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

 private:
  void ShowColours();

  QPointer<QWidget> m_main;
  std::unique_ptr<EndingRoll> m_roll;
  QTimer m_scrollTimer;
  QTimer m_finaleTimer;
  QWidget* Picture2 = nullptr;
  QWidget* Picture1 = nullptr;
  std::vector<QLabel*> lblDat;  // 0 is the hidden template
  bool m_theEndShown = false;
};

}  // namespace vorq
