// The handshake and the sealed messages between a host and a guest, the bytes carried by
// hand: who knows the code gets in, nobody learns it from the line, and nothing can be
// injected, replayed or reordered once the session is open.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/gui/qt_mac.h"
#include "net/join_code.h"
#include "net/session.h"

using namespace vorq::net;

namespace {

// The rules number both sides put in their setups; the junk test builds a hello with kRules + 1 so
// that it closes with CloseReason::Version.
constexpr uint16_t kRules = 1;

// The tests give each side its own nonceSeed (host 1, guest 2, the replay host 3), so the two
// sides never share a nonce. PauseAfterTries is fixed at 1000, which the three-tries test reads
// back as PauseMs.
SessionSetup SetupOf(Role me, const std::string& code, uint64_t nonceSeed) {
  SessionSetup s;
  s.Me = me;
  s.Code = code;
  s.MacOf = QtHmacSha256;
  s.Fresh = NonceSource(nonceSeed).Next();
  // Non-ASCII names let the open test check that each side receives the other's name intact.
  s.Name = me == Role::Host ? "ホスト" : "ゲスト";
  s.Rules = kRules;
  s.PauseAfterTries = [] { return 1000u; };
  return s;
}

// Carries what each side wrote to the other until neither has anything to say; everything
// that went from the guest to the host is kept in wire.
void Pump(Session& host, Session& guest, std::string* wire = nullptr) {
  // Ten rounds bound the exchange, so sides that keep answering each other cannot loop forever;
  // anything still unsaid after ten rounds is left undelivered.
  for (int round = 0; round < 10; ++round) {
    // Both outputs are taken before either side is fed, so each round delivers only what was
    // written in the round before, like one trip each way.
    const std::string toHost = guest.TakeOutput();
    const std::string toGuest = host.TakeOutput();
    if (toHost.empty() && toGuest.empty()) return;
    // Only the guest-to-host direction is recorded: the open test searches it for the code, and
    // the replay test feeds it to a new host.
    if (wire) *wire += toHost;
    if (!toHost.empty()) host.Feed(toHost);
    if (!toGuest.empty()) guest.Feed(toGuest);
  }
}

// Reading events also removes them from the session, so a second call returns only newer events.
std::vector<SessionEvent> Events(Session& s) {
  std::vector<SessionEvent> out;
  while (s.HasEvent()) out.push_back(s.NextEvent());
  return out;
}

// The constructor lets the guest start and pumps until quiet. With matching codes both sides end
// Open; with a wrong code the guest waits for a Retry.
struct Pair {
  Session host;
  Session guest;
  std::string guestWire;
  Pair(const std::string& hostCode, const std::string& guestCode)
      : host(SetupOf(Role::Host, hostCode, 1)), guest(SetupOf(Role::Guest, guestCode, 2)) {
    guest.Start();
    Pump(host, guest, &guestWire);
  }
};

}  // namespace

TEST(NetMac, QtHmacSha256GivesTheKnownAnswer) {
  // RFC 4231, test case 2.
  const Mac m = QtHmacSha256("Jefe", "what do ya want for nothing?");
  // Only the first four bytes and bytes 30 and 31 of the MAC are compared.
  const uint8_t expected[4] = {0x5b, 0xdc, 0xc1, 0x46};
  const uint8_t last[2] = {0x38, 0x43};
  EXPECT_EQ(m[0], expected[0]);
  EXPECT_EQ(m[1], expected[1]);
  EXPECT_EQ(m[2], expected[2]);
  EXPECT_EQ(m[3], expected[3]);
  EXPECT_EQ(m[30], last[0]);
  EXPECT_EQ(m[31], last[1]);
}

TEST(NetSession, TheRightCodeOpensBothSidesAndTheCodeNeverTravels) {
  Pair p("ABCDEFGH23", "ABCDEFGH23");
  ASSERT_EQ(p.host.State(), SessionState::Open);
  ASSERT_EQ(p.guest.State(), SessionState::Open);
  EXPECT_EQ(p.host.PeerName(), "ゲスト");
  EXPECT_EQ(p.guest.PeerName(), "ホスト");
  // The guest's whole output is searched for the code's text, so the handshake must prove the code
  // without carrying it.
  EXPECT_EQ(p.guestWire.find("ABCDEFGH23"), std::string::npos);
  ASSERT_TRUE(p.guest.Send(Topic::Chat, ChatPayload("よろしく")));
  ASSERT_TRUE(p.host.Send(Topic::Resume, ResumePayload(5)));
  Pump(p.host, p.guest);
  const auto hostEvents = Events(p.host);
  // The host's first event is Opened from the handshake, and the chat comes second; likewise the
  // guest's resume sits at index 1.
  ASSERT_EQ(hostEvents.size(), 2u);
  EXPECT_EQ(hostEvents[0].What, SessionEvent::Type::Opened);
  EXPECT_EQ(hostEvents[1].About, Topic::Chat);
  EXPECT_EQ(ReadChat(hostEvents[1].Payload), "よろしく");
  const auto guestEvents = Events(p.guest);
  ASSERT_EQ(guestEvents.size(), 2u);
  EXPECT_EQ(ReadResume(guestEvents[1].Payload), 5u);
}

TEST(NetSession, AWrongCodeHasThreeTriesThenTheHostCloses) {
  Pair p("ABCDEFGH23", "ZZZZZZZZZZ");
  // After a refusal the guest returns to AwaitCode for a retry, while the host keeps waiting for a
  // proof.
  EXPECT_EQ(p.guest.State(), SessionState::AwaitCode);
  EXPECT_EQ(p.host.State(), SessionState::AwaitProof);
  auto refused = Events(p.guest);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].No.Why, Refusal::WrongCode);
  EXPECT_EQ(refused[0].No.TriesLeft, 2);
  ASSERT_TRUE(p.guest.Retry("YYYYYYYYYY"));
  Pump(p.host, p.guest);
  // The refusal for the second try is the guest's latest event, and it leaves one try.
  EXPECT_EQ(Events(p.guest).back().No.TriesLeft, 1);
  ASSERT_TRUE(p.guest.Retry("XXXXXXXXXX"));
  Pump(p.host, p.guest);
  EXPECT_EQ(p.host.State(), SessionState::Closed);
  EXPECT_EQ(p.host.ClosedBecause(), CloseReason::WrongCode);
  EXPECT_EQ(p.guest.State(), SessionState::Closed);
  const auto last = Events(p.guest);
  ASSERT_GE(last.size(), 1u);
  // The third refusal carries the pause from PauseAfterTries. After the close, Retry fails even
  // with the right code.
  EXPECT_EQ(last[0].No.PauseMs, 1000u);
  EXPECT_FALSE(p.guest.Retry("ABCDEFGH23"));
}

TEST(NetSession, ASecondTryWithTheRightCodeOpens) {
  Pair p("ABCDEFGH23", "ZZZZZZZZZZ");
  ASSERT_TRUE(p.guest.Retry("ABCDEFGH23"));
  Pump(p.host, p.guest);
  EXPECT_EQ(p.host.State(), SessionState::Open);
  EXPECT_EQ(p.guest.State(), SessionState::Open);
}

TEST(NetSession, AGuestTellsAHostWithoutTheCode) {
  // Someone who answers as the host but does not know the code cannot prove it.
  Session guest(SetupOf(Role::Guest, "ABCDEFGH23", 2));
  Session fake(SetupOf(Role::Host, "ABCDEFGH23", 1));
  guest.Start();
  fake.Feed(guest.TakeOutput());
  // The fake host's first output is only its hello, so the guest waits in AwaitProof. An empty
  // proof then closes it as ForgedHost instead of opening.
  std::string answer = fake.TakeOutput();  // the hello
  guest.Feed(answer);
  ASSERT_EQ(guest.State(), SessionState::AwaitProof);
  guest.Feed(ProofFrame({}));
  EXPECT_EQ(guest.State(), SessionState::Closed);
  EXPECT_EQ(guest.ClosedBecause(), CloseReason::ForgedHost);
}

TEST(NetSession, AnOldHandshakeReplayedOnANewConnectionFails) {
  Pair p("ABCDEFGH23", "ABCDEFGH23");
  ASSERT_EQ(p.host.State(), SessionState::Open);
  // The same bytes the real guest sent, to a host with a fresh nonce.
  Session host(SetupOf(Role::Host, "ABCDEFGH23", 3));
  // These are the guest's hello and proof from the first pair. The new host has a different nonce,
  // so the old proof counts as one wrong try instead of opening the session.
  host.Feed(p.guestWire);
  EXPECT_NE(host.State(), SessionState::Open);
  EXPECT_EQ(host.WrongTries(), 1);
}

TEST(NetSession, ReplayedDroppedSwappedOrChangedMessagesCloseTheSession) {
  enum class Harm { Replay, Drop, Swap, FlipPayload, FlipTag, Reflect };
  for (const Harm harm :
       {Harm::Replay, Harm::Drop, Harm::Swap, Harm::FlipPayload, Harm::FlipTag, Harm::Reflect}) {
    Pair p("ABCDEFGH23", "ABCDEFGH23");
    // Drains the host's Opened event so that the events counted below come only from the fed
    // bytes.
    Events(p.host);
    p.guest.Send(Topic::Chat, ChatPayload("one"));
    const std::string first = p.guest.TakeOutput();
    p.guest.Send(Topic::Chat, ChatPayload("two"));
    const std::string second = p.guest.TakeOutput();
    std::string bytes;
    // Replay, Drop and Swap all break the expected order of sequence numbers and keep BadSequence;
    // damaged or reflected bytes fail the MAC first.
    CloseReason expected = CloseReason::BadSequence;
    switch (harm) {
      case Harm::Replay:
        bytes = first + first;
        break;
      case Harm::Drop:
        bytes = second;
        break;
      case Harm::Swap:
        bytes = second + first;
        break;
      case Harm::FlipPayload:
        bytes = first;
        // The frame is a 4-byte length, kind, 4-byte sequence and topic (10 bytes), so byte 12
        // falls inside the chat payload.
        bytes[12] ^= 1;
        expected = CloseReason::BadMac;
        break;
      case Harm::FlipTag:
        bytes = first;
        // The tag ends the sealed frame, so the last byte belongs to the MAC.
        bytes.back() ^= 1;
        expected = CloseReason::BadMac;
        break;
      case Harm::Reflect:
        // The host's own message sent back to it: sealed by the other direction.
        p.host.Send(Topic::Chat, ChatPayload("one"));
        bytes = p.host.TakeOutput();
        expected = CloseReason::BadMac;
        break;
    }
    p.host.Feed(bytes);
    const auto events = Events(p.host);
    // Only a replay lets a good message through before the close, so it yields the chat and then
    // Closed; every other harm yields Closed alone.
    const bool firstRead = harm == Harm::Replay;
    ASSERT_EQ(events.size(), firstRead ? 2u : 1u) << int(harm);
    if (firstRead) {
      EXPECT_EQ(ReadChat(events[0].Payload), "one");
    }
    EXPECT_EQ(events.back().What, SessionEvent::Type::Closed) << int(harm);
    EXPECT_EQ(p.host.ClosedBecause(), expected) << int(harm);
    // Once closed, the host refuses to send.
    EXPECT_FALSE(p.host.Send(Topic::Chat, ChatPayload("x")));
  }
}

TEST(NetSession, JunkOutOfTurnMessagesAndOtherRulesClose) {
  struct Row {
    const char* what;
    std::string bytes;
    CloseReason why;
  };
  Hello otherRules;
  otherRules.From = Role::Guest;
  otherRules.Rules = kRules + 1;
  Hello asHost;
  asHost.From = Role::Host;
  asHost.Rules = kRules;
  // Each row goes to a fresh host that has seen nothing. "oversize" is a length prefix alone,
  // refused before any body arrives.
  const std::vector<Row> rows = {
      {"junk", "GET / HTTP/1.1\r\n\r\n", CloseReason::Malformed},
      {"oversize", std::string("\x00\x10\x00\x00", 4), CloseReason::Malformed},
      {"a proof before the hello", ProofFrame({}), CloseReason::OutOfTurn},
      {"a sealed message before the hello", SealedFrame({}), CloseReason::OutOfTurn},
      {"a hello that says it is the host", HelloFrame(asHost), CloseReason::OutOfTurn},
      {"other rules", HelloFrame(otherRules), CloseReason::Version},
      {"a refusal sent to the host", RefusedFrame({}), CloseReason::OutOfTurn},
  };
  for (const Row& r : rows) {
    // Feed returns false on the first bad frame, and ClosedBecause names why.
    Session host(SetupOf(Role::Host, "ABCDEFGH23", 1));
    EXPECT_FALSE(host.Feed(r.bytes)) << r.what;
    EXPECT_EQ(host.ClosedBecause(), r.why) << r.what;
  }
}

TEST(NetJoinCode, CodesUseTheAlphabetAndDiffer) {
  vorq::Random own;
  own.SetState(12345);
  const std::string a = NewJoinCode(own);
  const std::string b = NewJoinCode(own);
  EXPECT_EQ(a.size(), kCodeLength);
  EXPECT_NE(a, b);
  for (const char c : a + b) EXPECT_NE(kCodeAlphabet.find(c), std::string_view::npos) << c;
  // The overload without an argument is checked only for giving two different codes.
  EXPECT_NE(NewJoinCode(), NewJoinCode());
  // Every letter turns up over many codes, and the look-alikes never.
  std::string all;
  // Two hundred codes give enough draws for every alphabet letter to turn up, while the
  // look-alikes 0, 1, I, L and O must never appear.
  for (int i = 0; i < 200; ++i) all += NewJoinCode(own);
  for (const char c : kCodeAlphabet) EXPECT_NE(all.find(c), std::string::npos) << c;
  EXPECT_EQ(all.find_first_of("01ILO"), std::string::npos);
}

TEST(NetJoinCode, TypedCodesAreNormalizedOrRefused) {
  // Lowercase is raised and dashes and spaces are dropped, but a newline makes the whole code
  // refused.
  EXPECT_EQ(NormalizeCode("abcd-efgh 23"), "ABCDEFGH23");
  EXPECT_FALSE(NormalizeCode("ABCDEFG"));    // too short
  EXPECT_FALSE(NormalizeCode("ABCDEFGH0"));  // a look-alike
  EXPECT_FALSE(NormalizeCode("ABCDEFGH\n23"));
  // The shown code reads back as the code itself.
  vorq::Random own;
  own.SetState(7);
  const std::string code = NewJoinCode(own);
  // A code of kCodeLength letters gains a single dash after its fifth letter; the 13-letter
  // example shows a dash after every five.
  EXPECT_EQ(GroupedCode(code).size(), code.size() + 1);
  EXPECT_EQ(GroupedCode(code)[5], '-');
  EXPECT_EQ(NormalizeCode(GroupedCode(code)), code);
  EXPECT_EQ(GroupedCode("ABCDEFGHJKMNP"), "ABCDE-FGHJK-MNP");
}

// Two separately made sources must not start with the same nonce, and one source must not repeat
// its first nonce.
TEST(NetJoinCode, NoncesDifferBetweenSourcesAndDraws) {
  NonceSource a;
  NonceSource b;
  const Nonce first = a.Next();
  EXPECT_NE(first, a.Next());
  EXPECT_NE(first, b.Next());
}
