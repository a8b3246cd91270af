#include "gui/quit_signals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace vorq {

namespace {

// The pipe from the handler to the user-interface thread. A signal handler reaches nothing but
// what lies outside every object, hence these two numbers of the whole program.
int g_signalPipe[2] = {-1, -1};

constexpr int kQuitSignals[] = {SIGINT, SIGTERM};

void WriteSignal(int signal) {
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(signal);
  // Full pipe: a byte is waiting already, and one is enough.
  [[maybe_unused]] const ssize_t written = write(g_signalPipe[1], &byte, 1);
  errno = saved;
}

// A signal the program was started to ignore (a background job of a script ignores SIGINT)
// stays ignored.
void SetHandler(void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kQuitSignals) {
    struct sigaction now = {};
    sigaction(signal, nullptr, &now);
    if (now.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
  }
}

}  // namespace

QuitSignals::QuitSignals(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), m_onSignal(std::move(onSignal)) {
  // Without a pipe the signals keep ending the program at once.
  if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  m_notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, [this] {
    unsigned char bytes[64];
    while (read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    if (m_onSignal) m_onSignal();
  });
  SetHandler(&WriteSignal);
}

QuitSignals::~QuitSignals() {
  if (m_notifier == nullptr) return;
  SetHandler(SIG_DFL);
  delete m_notifier;
  for (int& end : g_signalPipe) {
    close(end);
    end = -1;
  }
}

}  // namespace vorq
