#include "core/gui/screen_gate.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QWidget>

namespace vorq {

namespace {

// What a person does with mouse, keys or pen: the input a modal window keeps from the others.
bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

}  // namespace

ScreenGate::ScreenGate(QWidget* screen) : m_screen(screen) {
  qApp->installEventFilter(this);
}

ScreenGate::~ScreenGate() {
  qApp->removeEventFilter(this);
}

bool ScreenGate::eventFilter(QObject* watched, QEvent* event) {
  if (m_screen.isNull()) return false;
  if (watched == m_screen && event->type() == QEvent::Hide) {
    if (OnHidden) OnHidden();
    return false;
  }
  if (!IsInput(event->type())) return false;
  // The screen's own widgets take their input; a key shortcut of another window (F5 on the
  // board) is held back like its keys.
  const auto* widget = qobject_cast<const QWidget*>(watched);
  if (widget != nullptr) {
    const QWidget* window = widget->window();
    return window != m_screen && window->windowType() != Qt::Popup;
  }
  return event->type() == QEvent::Shortcut;
}

int RunScreen(QDialog& screen) {
  // Modality would swallow the board window's close box; the gate holds the rest back.
  screen.setWindowModality(Qt::NonModal);
  QPointer<QDialog> alive(&screen);
  QEventLoop loop;
  ScreenGate gate(&screen);
  gate.OnHidden = [&loop] { loop.quit(); };
  QObject::connect(&screen, &QDialog::finished, &loop, &QEventLoop::quit);
  QObject::connect(&screen, &QObject::destroyed, &loop, &QEventLoop::quit);
  screen.show();
  screen.raise();
  screen.activateWindow();
  if (screen.isVisible()) loop.exec();
  return alive.isNull() ? QDialog::Rejected : alive->result();
}

QMessageBox::StandardButton RunMessageBox(QWidget* parent, QMessageBox::Icon icon,
                                          const QString& title, const QString& text,
                                          QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton) {
  QMessageBox box(icon, title, text, buttons, parent);
  box.setDefaultButton(defaultButton);
  RunScreen(box);
  // A box closed from outside (the program ending) answers as its Escape button would.
  const auto answer = box.standardButton(box.clickedButton());
  return answer == QMessageBox::NoButton ? QMessageBox::Cancel : answer;
}

}  // namespace vorq
