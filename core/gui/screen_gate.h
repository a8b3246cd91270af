#pragma once

// A screen the game waits for (the capture screen, the battle screen a person closes, the
// version box, a message) holds back the presses and keys meant for every other window of
// the program, as a modal window would. It is not made modal, though: a modal window also
// swallows the close box of the board window, and closing must end the program from every
// screen, at once.

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <functional>

class QDialog;
class QWidget;

namespace vorq {

class ScreenGate : public QObject {
 public:
  // Holds back the input of every window but screen's until the gate goes.
  explicit ScreenGate(QWidget* screen);
  ~ScreenGate() override;
  ScreenGate(const ScreenGate&) = delete;
  ScreenGate& operator=(const ScreenGate&) = delete;

  // Called when the screen is hidden.
  std::function<void()> OnHidden;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> m_screen;
};

// Shows a dialog behind a gate and returns its result when it is done, hidden or gone.
int RunScreen(QDialog& screen);

// A message box run as a screen: the board window's close box still works while it is up.
QMessageBox::StandardButton RunMessageBox(QWidget* parent, QMessageBox::Icon icon,
                                          const QString& title, const QString& text,
                                          QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton);

}  // namespace vorq
