#pragma once

// The politics scenes' window (frmMiskelInitial, "就任式", borderless): the ceremony with the
// commander's name, the big letters and three buttons, and the opinion event with the
// people's mood and two answers. It shows what the politics hold, moves their clock on from
// a timer of its own, passes the presses in, and holds the board window's turn-end timer
// back while a scene is open.

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>

#include "players/miskel/politics.h"

class QLabel;
class QPushButton;

namespace vorq {

class BoardWindow;

class PoliticsWindow : public QWidget, public PoliticsView {
  Q_OBJECT

 public:
  PoliticsWindow(MiskelPolitics& politics, BoardWindow* board);

  void ShowScene(const PoliticsScene& scene) override;
  void RunScene(MiskelPolitics& politics) override;
  void SetTurnEndInterval(int ms) override;

  std::array<QLabel*, 8> lblName{};
  std::array<QLabel*, 2> lblCmt{};
  std::array<QPushButton*, 3> Cmd{};
  QLabel* lblYORON = nullptr;
  std::array<QPushButton*, 2> CmdTAIDO{};
  QLabel* lblMassage = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void OnClock();

  MiskelPolitics& m_politics;
  QPointer<BoardWindow> m_board;
  QTimer m_clock;
  QElapsedTimer m_elapsed;
};

}  // namespace vorq
