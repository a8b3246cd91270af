#pragma once

// SIGINT (Ctrl+C in the terminal) and SIGTERM (kill, the desktop session's logout) end the game
// as its close box does. The handler itself only writes a byte into a pipe; the user-interface
// thread reads the pipe and does the rest, so nothing but that write runs inside the handler.

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace vorq {

class QuitSignals : public QObject {
 public:
  // From now on SIGINT and SIGTERM run onSignal on the user-interface thread, once for every
  // time it reads the pipe; a signal the program was started to ignore stays ignored. One at a
  // time in a program.
  explicit QuitSignals(std::function<void()> onSignal, QObject* parent = nullptr);
  // The signals end the program at once again, as they do by default.
  ~QuitSignals() override;
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

 private:
  std::function<void()> m_onSignal;
  QSocketNotifier* m_notifier = nullptr;
};

}  // namespace vorq
