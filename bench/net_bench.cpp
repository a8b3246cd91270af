// The network link on this machine's loopback: the round trip of one sealed action, from
// one side's send to the other's answer coming back, through Qt's sockets, the sessions'
// MACs and the strict reader; and the sealing alone.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <memory>

#include "net/gui/link.h"
#include "net/gui/qt_mac.h"
#include "net/session.h"

namespace {

using namespace vorq::net;

// Creates the Qt application once, on first use. argc and argv are static because QCoreApplication
// keeps references to them for its whole lifetime.
QCoreApplication& App() {
  static int argc = 1;
  static char name[] = "vorq-bench-net";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

void Spin() {
  // Handles pending socket events, waiting up to 5 ms for new ones.
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void BM_ActionRoundTrip(benchmark::State& state) {
  App();
  LinkSetup setup{"ABCDEFGH23", "bench", 1};
  HostLink host(setup);
  GuestLink guest(setup);
  // Port 0 lets the system pick a free port, which Port() then reports.
  if (!host.Listen(0)) {
    state.SkipWithError("no port");
    return;
  }
  int back = 0;
  // The host sends each action straight back, so one iteration is a full round trip.
  host.OnReceived = [&](Topic t, const std::string& p) {
    if (t == Topic::Action) host.Send(Topic::Action, p);
  };
  guest.OnReceived = [&](Topic t, const std::string&) { back += t == Topic::Action; };
  guest.Connect("127.0.0.1", host.Port());
  // Waits for both ends to open, for at most 2000 spins, before any timing.
  for (int i = 0; i < 2000 && !(guest.Open() && host.Open()); ++i) Spin();
  if (!guest.Open()) {
    state.SkipWithError("no link");
    return;
  }
  ActionInfo a;
  a.Kind = 0;
  a.A = 145;
  a.B = 3;
  a.Rng = 0x0123456789ABCDEFULL;
  const std::string payload = ActionPayload(a);
  for (auto _ : state) {
    // Each iteration waits for its own echo, so at most one action is in flight at a time.
    const int want = back + 1;
    guest.Send(Topic::Action, payload);
    while (back < want) Spin();
  }
  state.counters["bytes_per_action"] =
      static_cast<double>(SealedFrame({1, Topic::Action, payload, {}}).size());
}
BENCHMARK(BM_ActionRoundTrip)->Unit(benchmark::kMicrosecond);

// The same sealing and opening, done in memory between two sessions with no sockets.
void BM_SealAndOpen(benchmark::State& state) {
  SessionSetup h;
  h.Me = Role::Host;
  h.Code = "ABCDEFGH23";
  h.MacOf = QtHmacSha256;
  h.Fresh[0] = 1;
  h.Rules = 1;
  SessionSetup g = h;
  g.Me = Role::Guest;
  g.Fresh[0] = 2;
  Session host(h), guest(g);
  guest.Start();
  // Four rounds of passing each session's output to the other, done before timing so setup traffic
  // is not measured.
  for (int i = 0; i < 4; ++i) {
    host.Feed(guest.TakeOutput());
    guest.Feed(host.TakeOutput());
  }
  const std::string payload = ActionPayload({});
  for (auto _ : state) {
    guest.Send(Topic::Action, payload);
    host.Feed(guest.TakeOutput());
    while (host.HasEvent()) benchmark::DoNotOptimize(host.NextEvent());
  }
}
BENCHMARK(BM_SealAndOpen);

}  // namespace

BENCHMARK_MAIN();
