#pragma once

// The capture screen (frmSenryou): the infantryman marches to the taken city or factory, the
// old flag comes down and the capturer's goes up. The game waits for it, the other windows'
// input held back, until a click or a key; it replays for a person and goes away by itself
// for a computer.

#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

#include "rules/gui/capture_animation.h"

class QLabel;

namespace vorq {

class Pictures;

class CaptureScreen : public QDialog {
  Q_OBJECT

 public:
  CaptureScreen(const Pictures& pictures, QWidget* parent, int oldCode, int side, bool personPlays,
                std::function<void()> restart);

  // Shows the screen and returns when it closes.
  void Run();
  // One 50 ms tick of the animation (the timer calls it; tests may too).
  void Tick();

  static CaptureLayout Layout();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Draw();

  std::unique_ptr<CaptureAnimation> m_anim;
  std::function<void()> m_restart;
  QTimer m_timer;
  QLabel* m_picture = nullptr;
  QLabel* lblFlag = nullptr;
  QLabel* imgHohei = nullptr;
};

}  // namespace vorq
