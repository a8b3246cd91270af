#pragma once

// The title (frmTitle): a borderless black page over the board with the product's name, the
// maker's emblem and a sparkle running along the underline, then a guide to the seven unit
// types that scrolls by one page at a time and comes back to the name. A click or key on
// the name page leads on to the wizard; on a guide page it returns to the name page.

#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

#include "present/title_clock.h"

class QLabel;
class QFrame;

namespace vorq {

class Pictures;

class TitleWindow : public QWidget {
  Q_OBJECT

 public:
  explicit TitleWindow(const Pictures& pictures, QWidget* parent = nullptr);

  // A fresh load: the name page in view, the sparkle from its start, the scroll stopped.
  void Restart();
  // A click or key, as the window receives them.
  void Press();
  // Closes the window from the program, without ending it.
  void CloseFromProgram();

  // A click or key on the name page: the way on to the wizard.
  std::function<void()> OnLeave;
  // The user closed the window (its close key): the program ends.
  std::function<void()> OnUserClose;

  // One tick of each timer (the timers call these; tests too).
  void SparkleTick();
  void ScrollTick();

  // For tests: the clock, the timers and where the canvas and the sparkle stand.
  const TitleClock& Clock() const { return m_clock; }
  QTimer& SparkleTimer() { return m_sparkleTimer; }
  QTimer& ScrollTimer() { return m_scrollTimer; }
  int CanvasTop() const;
  QLabel* Sparkle() const { return imgKira; }
  int PageHeight() const { return m_pageHeight; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildNamePage();
  void BuildGuide();
  void ShowPage(int k);

  const Pictures& m_pics;
  TitleClock m_clock;
  QTimer m_sparkleTimer;
  QTimer m_scrollTimer;
  int m_pageWidth = 640;
  int m_pageHeight = 420;
  bool m_closingFromProgram = false;
  bool m_guideBuilt = false;

  QWidget* Picture2 = nullptr;      // the viewport, one page high
  QWidget* Picture1 = nullptr;      // the canvas, nine pages high
  std::array<QLabel*, 3> Label1{};  // the product's name in three pieces
  std::array<QLabel*, 2> Label3{};  // "Modern", "Simulation"
  QLabel* Label2 = nullptr;         // "Dravel Software"
  QFrame* Line1 = nullptr;          // the underline
  QLabel* imgKira = nullptr;
  std::array<QPixmap, 3> m_kira;
};

}  // namespace vorq
