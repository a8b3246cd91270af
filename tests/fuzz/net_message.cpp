// The bytes a network peer sends: the frame reader cuts them, every body read writes back to
// the very same bytes, and a host's session takes them all without crashing, opening only
// for the code.

#include <string>

#include "fuzz/fuzz_support.h"
#include "net/session.h"
#include "net/wire.h"
#include "replay/replay_format.h"

namespace {

using namespace vorq::net;

// A keyed hash standing in for HMAC (the fuzzer needs speed, not secrecy).
Mac CheapMac(std::string_view key, std::string_view data) {
  Mac m{};
  uint64_t h = 1469598103934665603ULL;
  for (const std::string_view part : {key, std::string_view("|"), data}) {
    for (const char c : part) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ULL;
  }
  for (size_t i = 0; i < m.size(); ++i) {
    h = (h ^ i) * 1099511628211ULL;
    m[i] = static_cast<uint8_t>(h >> 24);
  }
  return m;
}

std::string Rewritten(const Message& m) {
  switch (m.Type) {
    case Kind::Hello:
      return HelloFrame(m.Hi);
    case Kind::Proof:
      return ProofFrame(m.Proof);
    case Kind::Refused:
      return RefusedFrame(m.No);
    case Kind::Sealed:
      return SealedFrame(m.Box);
  }
  return {};
}

void CheckPayload(Topic what, const std::string& p) {
  using vorq::fuzz::Fail;
  switch (what) {
    case Topic::Start:
      if (const auto s = ReadStart(p); s) {
        if (StartPayload(*s) != p) Fail("a start reads differently");
        // The start position is read as the guest reads it, and writes back to a header
        // that reads the same.
        std::string error;
        if (const auto h = vorq::replay::ReadHeader(s->Position, error)) {
          if (vorq::replay::ReadHeader(vorq::replay::HeaderLine(*h), error) != h)
            Fail("a start position reads differently");
        }
      }
      break;
    case Topic::Action:
      if (const auto a = ReadAction(p); a && ActionPayload(*a) != p)
        Fail("an action reads differently");
      break;
    case Topic::Chat:
      if (const auto c = ReadChat(p); c && (ChatPayload(*c) != p || !IsCleanText(*c)))
        Fail("a chat line reads differently or holds a control character");
      break;
    case Topic::Resume:
      if (const auto r = ReadResume(p); r && ResumePayload(*r) != p) Fail("a resume differs");
      break;
    case Topic::Over:
      if (const auto o = ReadOver(p); o && OverPayload(*o) != p) Fail("an ending differs");
      break;
    case Topic::Bye:
      if (const auto b = ReadBye(p); b && ByePayload(*b) != p) Fail("a bye differs");
      break;
    case Topic::Ping:
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = vorq::fuzz::Bytes(data, size);
  FrameReader reader;
  reader.Feed(bytes);
  while (const auto body = reader.Next()) {
    if (body->empty() || body->size() > kMaxFrame) vorq::fuzz::Fail("a frame past the limits");
    const auto m = ReadBody(*body);
    if (!m) continue;
    const std::string again = Rewritten(*m);
    if (again.substr(4) != *body) vorq::fuzz::Fail("a body reads back differently");
    // Every payload reader sees every payload.
    for (uint8_t t = 1; t <= 7; ++t) CheckPayload(static_cast<Topic>(t), m->Box.Payload);
    if (m->Type == Kind::Sealed) CheckPayload(m->Box.What, m->Box.Payload);
  }

  SessionSetup setup;
  setup.Me = Role::Host;
  setup.Code = "ABCDEFGH23";
  setup.MacOf = CheapMac;
  setup.Rules = 1;
  Session host(setup);
  host.Feed(bytes);
  while (host.HasEvent()) {
    const SessionEvent e = host.NextEvent();
    if (e.What == SessionEvent::Type::Received && !host.PeerName().empty() &&
        !IsCleanText(host.PeerName()))
      vorq::fuzz::Fail("a peer's name with a control character");
  }
  return 0;
}
