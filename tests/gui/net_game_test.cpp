// Two network games of the windows in one program: the host waits behind its window, the
// guest joins with the code, both hold the host's plan, and the chat goes both ways.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <optional>

#include "gui/chat_panel.h"
#include "gui/gui_fixture.h"
#include "gui/net_game.h"

namespace vorq::testing {
namespace {

// One NetGame is built for each window game in this single thread; the host's Meet returns only
// after the guest has joined with the same code.
TEST(NetGameWindows, HostAndGuestMeetHoldTheSamePlanAndChat) {
  WindowGame hostSide;
  WindowGame guestSide;
  const quint16 port = FreePort();
  NetStartOptions h;
  h.Host = true;
  h.Port = port;
  h.Code = "HJKMNPQR23";
  h.Name = "太郎";
  h.MapFile = (hostSide.game.DataDir() / "Kasen.tvm").string();
  h.MapName = "河川";
  h.HostSide = kRed;
  h.Seed = 4321;
  NetStartOptions g;
  g.Host = false;
  g.Port = port;
  g.HostName = "127.0.0.1";
  g.Code = "HJKMNPQR23";
  g.Name = "花子";
  NetGame host(hostSide.game, h);
  NetGame guest(guestSide.game, g);
  // The guest joins while the host waits (both in this one thread).
  std::optional<net::NetPlan> guestPlan;
  std::string guestError;
  // The guest's Meet starts from a timer 100 ms later. For the join to happen at all, the host's
  // Meet below must keep the event loop running while it waits.
  QTimer::singleShot(100, [&] { guestPlan = guest.Meet(guestError); });
  std::string hostError;
  const auto hostPlan = host.Meet(hostError);
  QElapsedTimer t;
  t.start();
  // Once the host has returned, the loop keeps processing events until the guest has a plan or an
  // error, with a limit of 10 s.
  while (!guestPlan && guestError.empty() && t.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(hostPlan) << hostError;
  ASSERT_TRUE(guestPlan) << guestError;
  EXPECT_EQ(host.PeerName(), "花子");
  EXPECT_EQ(guest.PeerName(), "太郎");
  // The host takes the side it asked for, the guest gets the other one, and each marks its own
  // side as Person.
  EXPECT_EQ(hostPlan->MySide, kRed);
  EXPECT_EQ(guestPlan->MySide, kBlue);
  EXPECT_EQ(guestPlan->Seed, 4321);
  EXPECT_EQ(guestPlan->MapFile.filename(), "Kasen.tvm");
  EXPECT_EQ(guestPlan->Kinds[kBlue], Person);
  // Both plans hold the host's seed and map, so the two games start from the same setup.
  EXPECT_EQ(hostPlan->Kinds[kRed], Person);

  ASSERT_NE(host.Chat(), nullptr);
  ASSERT_NE(guest.Chat(), nullptr);
  host.Chat()->Input()->setText(QStringLiteral("よろしく\n"));
  // Return sends the line, and the trailing newline in the text does not appear in what either
  // panel shows.
  QTest::keyClick(host.Chat()->Input(), Qt::Key_Return);
  t.restart();
  while (!guest.Chat()->Shown().contains(QStringLiteral("よろしく")) && t.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(guest.Chat()->Shown(), QStringLiteral("太郎: よろしく"));
  // The sender's own panel shows the line too, prefixed with the sender's name, exactly as the
  // receiver's does.
  EXPECT_EQ(host.Chat()->Shown(), QStringLiteral("太郎: よろしく"));
}

TEST(NetGameWindows, TheOtherSidesSlotIsTheLinksUntilTheGameIsLeft) {
  WindowGame hostSide;
  WindowGame guestSide;
  const quint16 port = FreePort();
  NetStartOptions h;
  h.Port = port;
  h.Code = "HJKMNPQR23";
  h.Name = "太郎";
  h.MapFile = (hostSide.game.DataDir() / "Kasen.tvm").string();
  // The guest copies the host's options, including code, port and name; only the role and the
  // address differ.
  NetStartOptions g = h;
  g.Host = false;
  g.HostName = "127.0.0.1";
  NetGame host(hostSide.game, h);
  NetGame guest(guestSide.game, g);
  std::optional<net::NetPlan> guestPlan;
  std::string error;
  // Both Meets write into the same error string, so whichever side fails fills it.
  QTimer::singleShot(100, [&] { guestPlan = guest.Meet(error); });
  ASSERT_TRUE(host.Meet(error)) << error;
  QElapsedTimer t;
  t.start();
  while (!guestPlan && t.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(guestPlan) << error;

  Game& game = hostSide.game;
  ComputerPlayer* own = game.Players[net::kPeerKind];
  ActionRecorder* recorder = game.Recorder;
  // Attach replaces the peer-side player and the recorder with different non-null objects. Detach
  // must then put back exactly the pointers saved before the Attach.
  host.Attach(nullptr);
  EXPECT_NE(game.Players[net::kPeerKind], own);
  EXPECT_NE(game.Players[net::kPeerKind], nullptr);
  EXPECT_NE(game.Recorder, recorder);
  host.Detach();
  EXPECT_EQ(game.Players[net::kPeerKind], own);
  EXPECT_EQ(game.Recorder, recorder);
}

}  // namespace
}  // namespace vorq::testing
