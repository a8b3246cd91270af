#pragma once

// A one-line note over the top of the board: a save's note that fades by itself
// (core/board_notes.h) or the start hint, which stays until the game no longer calls for it and
// has a close box of its own. It takes no clicks away from the board but its close box.

#include <QLabel>
#include <QTimer>
#include <functional>

class QGraphicsOpacityEffect;
class QToolButton;

namespace vorq {

class BoardNote : public QLabel {
  Q_OBJECT

 public:
  // Over `board`, centred near its top, or near its foot.
  BoardNote(QWidget* board, const QString& name, bool atTop);

  // Shows the text and starts the fade: held, then fading, then hidden, by ticks.
  void ShowFading(const QString& text);
  // Shows the text until Hide(); the close box runs `closed`.
  void ShowStaying(const QString& text, std::function<void()> closed);
  void Hide();
  // The board's zoom: the note's letters, frame and place follow it.
  void SetScale(double scale);
  // One tick of the fade (the timer's; tests call it on their own clock).
  void Tick();
  bool Fading() const { return m_timer.isActive(); }
  double Opacity() const;

  QToolButton* cmdClose = nullptr;

 private:
  void Show(const QString& text, bool closable);

  QGraphicsOpacityEffect* m_effect = nullptr;
  QTimer m_timer;
  int m_ticks = 0;
  bool m_atTop = true;
  std::function<void()> m_closed;
};

}  // namespace vorq
