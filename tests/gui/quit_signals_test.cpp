// SIGINT and SIGTERM reach the program on its user-interface thread, never inside the handler.

#include <gtest/gtest.h>
#include <QTest>
#include <csignal>

#include "gui/quit_signals.h"

namespace vorq::testing {
namespace {

int Disposition(int signal) {
  struct sigaction now = {};
  sigaction(signal, nullptr, &now);
  return now.sa_handler == SIG_DFL ? 0 : now.sa_handler == SIG_IGN ? 1 : 2;
}

TEST(QuitSignals, ASignalIsAnsweredOnTheEventLoopAndTheDefaultComesBack) {
  for (const int signal : {SIGINT, SIGTERM}) {
    std::signal(signal, SIG_DFL);
    int calls = 0;
    {
      QuitSignals quit([&calls] { ++calls; });
      EXPECT_EQ(Disposition(signal), 2) << signal;
      std::raise(signal);
      std::raise(signal);
      EXPECT_EQ(calls, 0) << "ran inside the handler";
      for (int i = 0; i < 100 && calls == 0; ++i) QTest::qWait(10);
      EXPECT_GE(calls, 1) << signal;
      // One read takes every byte waiting: two signals at once end the program once.
      QTest::qWait(50);
      EXPECT_EQ(calls, 1) << signal;
    }
    EXPECT_EQ(Disposition(signal), 0) << signal;
  }
}

// A program started as a script's background job ignores SIGINT, and goes on ignoring it.
TEST(QuitSignals, ASignalIgnoredFromTheStartStaysIgnored) {
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGTERM, SIG_DFL);
  int calls = 0;
  {
    QuitSignals quit([&calls] { ++calls; });
    EXPECT_EQ(Disposition(SIGINT), 1);
    std::raise(SIGINT);
    QTest::qWait(50);
    EXPECT_EQ(calls, 0);
  }
  EXPECT_EQ(Disposition(SIGINT), 1);
  std::signal(SIGINT, SIG_DFL);
}

}  // namespace
}  // namespace vorq::testing
