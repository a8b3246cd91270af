// Hostile peers against a host: junk, an oversize length, wrong codes, a flood of
// connections, a message sent twice, an action the rules refuse under a valid MAC. The host
// never crashes, its game stays as it was, and the real guest still joins and plays the
// same game as a local one.

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/action_record.h"
#include "core/game_state.h"
#include "core/program_folder.h"
#include "core/random.h"
#include "net/wire.h"
#include "net_programs.h"

namespace vorq::net::testing {
namespace {

constexpr const char* kCode = "STUVWXYZ45";

std::string Hantou() {
  return (ProgramFolder() / "data" / "Hantou.tvm").string();
}

// The refusal a host sent before it closed, if it sent one.
std::optional<Refused> RefusalIn(const std::string& bytes) {
  FrameReader reader;
  reader.Feed(bytes);
  while (const auto body = reader.Next()) {
    const auto m = ReadBody(*body);
    if (m && m->Type == Kind::Refused) return m->No;
  }
  return std::nullopt;
}

std::string AllUntilClosed(HandPeer& p) {
  std::string all;
  for (int i = 0; i < 200 && p.Connected(); ++i) all += p.Receive(100);
  return all;
}

// A peer that knows the code, in: the host may still be busy closing the connections of
// the intruders before it, and is asked again then.
std::unique_ptr<HandPeer> OpenPeer(int port) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    auto p = std::make_unique<HandPeer>(port);
    p->StartSession(kCode);
    if (p->Handshake()) return p;
    p->Receive(100);
  }
  ADD_FAILURE() << "the host never let the peer in";
  return nullptr;
}

// A guest that knows the code and says it plays RED with dravel.
std::unique_ptr<HandPeer> KnowingGuest(int port) {
  auto p = OpenPeer(port);
  if (!p) return std::make_unique<HandPeer>(port);
  StartInfo want;
  want.HostSide = kBlue;
  want.Kinds[kRed] = Dravel;
  p->Sess().Send(Topic::Start, StartPayload(want));
  p->Flush();
  return p;
}

// Reads what the host sends until its first turn is over; the actions of that turn.
std::vector<ActionInfo> HostFirstTurn(HandPeer& p) {
  std::vector<ActionInfo> actions;
  bool turnOver = false;
  p.PumpUntil([&] {
    while (p.Sess().HasEvent()) {
      const SessionEvent e = p.Sess().NextEvent();
      if (e.What != SessionEvent::Type::Received || e.About != Topic::Action) continue;
      const auto a = ReadAction(e.Payload);
      if (!a) continue;
      actions.push_back(*a);
      if (static_cast<ActionKind>(a->Kind) == ActionKind::TurnEnd) turnOver = true;
    }
    return turnOver;
  });
  return actions;
}

std::string HashOf(const std::string& line) {
  static const std::regex hash("\"hash\":\"([0-9a-f]{16})\"");
  std::smatch m;
  return std::regex_search(line, m, hash) ? m[1].str() : std::string();
}

TEST(NetHostile, TheHostOutlastsEveryIntruderAndTheRealGuestStillPlays) {
  const std::vector<std::string> common = {"--map",       Hantou(), "--seed", "12",
                                           "--max-turns", "6",      "--json"};
  std::vector<std::string> hostArgs = {"--serve", "0", "--code", kCode, "--blue", "miskel"};
  hostArgs.insert(hostArgs.end(), common.begin(), common.end());
  Program host(hostArgs);
  const int port = host.Port();
  ASSERT_GT(port, 0) << host.Err();

  {  // Junk: someone speaking another protocol.
    HandPeer junk(port);
    junk.SendBytes("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_TRUE(junk.ClosedByPeer());
  }
  {  // A length past 64 KiB: refused on the length alone.
    HandPeer big(port);
    big.SendBytes(std::string("\x00\x10\x00\x00", 4) + std::string(100, 'x'));
    EXPECT_TRUE(big.ClosedByPeer());
  }
  {  // A flood of connections at once: some are told the host is busy, none gets in.
    std::vector<std::unique_ptr<HandPeer>> flood;
    for (int i = 0; i < 24; ++i) flood.push_back(std::make_unique<HandPeer>(port));
    int busy = 0;
    for (auto& p : flood) {
      const std::string got = p->Receive(300);
      if (const auto r = RefusalIn(got); r && r->Why == Refusal::Busy) ++busy;
    }
    EXPECT_GT(busy, 0);
  }
  {  // A message sent twice: the host closes the connection before it reads the copy.
    auto replayer = OpenPeer(port);
    ASSERT_TRUE(replayer);
    replayer->Sess().Send(Topic::Chat, ChatPayload("こんにちは"));
    const std::string once = replayer->Sess().TakeOutput();
    replayer->SendBytes(once + once);
    EXPECT_TRUE(replayer->ClosedByPeer());
  }
  {  // Wrong codes: two more tries on the connection, then it is closed with a wait.
    HandPeer guesser(port);
    guesser.StartSession("ZZZZZZZZZZ");
    guesser.Handshake();
    ASSERT_EQ(guesser.Sess().State(), SessionState::AwaitCode);
    guesser.Sess().Retry("YYYYYYYYYY");
    guesser.Flush();
    guesser.PumpUntil([&] { return guesser.Sess().State() != SessionState::AwaitProof; });
    ASSERT_EQ(guesser.Sess().State(), SessionState::AwaitCode);
    guesser.Sess().Retry("XXXXXXXXXX");
    guesser.Flush();
    Refused last;
    guesser.PumpUntil([&] {
      while (guesser.Sess().HasEvent()) {
        const SessionEvent e = guesser.Sess().NextEvent();
        if (e.What == SessionEvent::Type::Refused) last = e.No;
      }
      return guesser.Sess().State() == SessionState::Closed;
    });
    EXPECT_EQ(last.Why, Refusal::WrongCode);
    EXPECT_EQ(last.TriesLeft, 0);
    EXPECT_GT(last.PauseMs, 0u);
    // At once again from the same address: told to wait.
    HandPeer again(port);
    const auto r = RefusalIn(AllUntilClosed(again));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Why, Refusal::Paused);
  }
  // The real guest comes after all of them (it waits out the pause by itself).
  Program guest({"--connect", "127.0.0.1:" + std::to_string(port), "--code", kCode, "--red",
                 "dravel", "--map", Hantou(), "--json"});
  EXPECT_EQ(guest.Wait(), 0) << guest.Err();
  EXPECT_EQ(host.Wait(), 0) << host.Err();
  const std::string err = host.Err();
  for (const char* noted : {"malformed bytes", "too many at the door", "out of sequence",
                            "wrong code three times", "still waiting after wrong codes"})
    EXPECT_NE(err.find(noted), std::string::npos) << noted << "\n" << err;
  std::vector<std::string> localArgs = {"--blue", "miskel", "--red", "dravel", "--hash", "--quiet"};
  localArgs.insert(localArgs.end(), common.begin(), common.end());
  const std::string local = RunLocal(localArgs);
  const std::string firstLine = WithoutTimes(local.substr(0, local.find('\n') + 1));
  EXPECT_EQ(WithoutTimes(host.Out()), firstLine);
  EXPECT_EQ(WithoutTimes(guest.Out()), firstLine);
}

// What the guest by hand does once the host's first turn is over.
enum class Then {
  Attack,     // an attack with nothing waiting to attack: the rules refuse it
  WrongHash,  // a turn end whose hash is not the host's
  Leave,      // goodbye
};

struct Ending {
  int Status = -1;
  std::string Out;
  std::string Err;
  std::optional<ByeReason> Told;
  bool ThirdRefusedBusy = false;
};

Ending HostAfterFirstTurn(Then then) {
  Program host({"--serve", "0", "--code", kCode, "--blue", "miskel", "--map", Hantou(), "--seed",
                "13", "--max-turns", "6", "--json"});
  Ending out;
  const int port = host.Port();
  if (port <= 0) return out;
  auto guest = KnowingGuest(port);
  const std::vector<ActionInfo> turn = HostFirstTurn(*guest);
  // One game per host: a third connection is turned away politely.
  HandPeer third(port);
  const auto r = RefusalIn(AllUntilClosed(third));
  out.ThirdRefusedBusy = r && r->Why == Refusal::Busy;
  if (then != Then::Leave && !turn.empty()) {
    ActionInfo a;
    a.Index = static_cast<uint32_t>(turn.size());
    a.Turn = 1;
    a.Kind = static_cast<uint8_t>(then == Then::Attack ? ActionKind::Attack : ActionKind::TurnEnd);
    a.A = then == Then::Attack ? 1 : 0;
    // A little way past where the host's generator stood at its turn end: within reach.
    Random ahead;
    ahead.SetState(turn.back().Rng.value_or(0));
    for (int k = 0; k < 10000; ++k) ahead.NextBits();
    a.Rng = ahead.State();
    a.Hash = 0x1234;
    guest->Sess().Send(Topic::Action, ActionPayload(a));
  } else {
    guest->Sess().Send(Topic::Bye, ByePayload(ByeReason::Leaving));
  }
  guest->Flush();
  guest->PumpUntil([&] {
    while (guest->Sess().HasEvent()) {
      const SessionEvent e = guest->Sess().NextEvent();
      if (e.What == SessionEvent::Type::Received && e.About == Topic::Bye)
        out.Told = ReadBye(e.Payload);
    }
    return out.Told.has_value() || !guest->Connected();
  });
  out.Status = host.Wait();
  out.Out = host.Out();
  out.Err = host.Err();
  return out;
}

TEST(NetHostile, AnActionTheRulesRefuseOrAnotherHashEndsTheGameAndChangesNothing) {
  // The same game left by the guest after the host's first turn: where the host stood.
  const Ending left = HostAfterFirstTurn(Then::Leave);
  EXPECT_EQ(left.Status, 1) << left.Err;
  EXPECT_NE(left.Err.find("相手が対戦をやめました。"), std::string::npos) << left.Err;
  ASSERT_FALSE(HashOf(left.Out).empty()) << left.Out;

  struct Row {
    Then then;
    const char* message;
    ByeReason told;
  };
  const Row rows[] = {
      {Then::Attack, "相手から不正な操作が送られました。", ByeReason::IllegalAction},
      {Then::WrongHash, "二つのゲームの局面が食い違いました。", ByeReason::HashMismatch},
  };
  for (const Row& r : rows) {
    const Ending e = HostAfterFirstTurn(r.then);
    EXPECT_EQ(e.Status, 1) << e.Err;
    EXPECT_NE(e.Err.find(r.message), std::string::npos) << e.Err;
    EXPECT_EQ(e.Told, r.told) << r.message;
    EXPECT_TRUE(e.ThirdRefusedBusy);
    EXPECT_NE(e.Out.find("\"end\":\"stopped\""), std::string::npos) << e.Out;
    EXPECT_EQ(HashOf(e.Out), HashOf(left.Out)) << r.message;
  }
}

}  // namespace
}  // namespace vorq::net::testing
