#pragma once

// One connection between a host and a guest, from the first byte to the last, without the
// socket: bytes go in through Feed, bytes to send pile up in Output, and what happened
// comes out as events. The link (net/gui) only moves the bytes.
//
// The handshake. The guest says hello with a fresh nonce; the host answers with its own.
// Both hellos, byte for byte, make the transcript. The guest proves it knows the code with
// MAC(code, "guest" + transcript); the host checks it and proves itself the same way with
// "host". The code never travels, and a proof is worth nothing on another connection,
// whose nonces differ. A wrong proof costs one of three tries; after the third the host
// closes the connection (the doorkeeper then makes the address wait).
//
// After the handshake. Both derive the session key MAC(code, "key" + host nonce + guest
// nonce). Every message is sealed: a sequence number counting up from 1 in each direction,
// and a MAC under the session key over the direction, the number and the payload. A message
// whose number is not the next one (a replay, a message left out or swapped) or whose MAC
// does not fit (an injection, a change) closes the connection before anyone reads it.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "net/wire.h"

namespace vorq::net {

// The message authentication code the session uses: HMAC-SHA-256 of data under key. The
// headless layer only calls it; the program gives it Qt's (net/gui/qt_mac.h).
using MacFunction = std::function<Mac(std::string_view key, std::string_view data)>;

inline constexpr int kCodeTries = 3;

enum class SessionState {
  AwaitHello,  // host: the guest's hello; guest: the host's hello
  AwaitProof,  // host: the guest's proof; guest: the host's proof
  AwaitCode,   // guest: the code was wrong, a new one may be tried (Retry)
  Open,
  Closed,
};

enum class CloseReason {
  None,
  Malformed,    // bytes the reader refuses, or an oversize length
  OutOfTurn,    // a message that has no place in the state the session is in
  Version,      // another protocol or other rules
  WrongCode,    // the three tries are used up (host), or the host refused the last (guest)
  ForgedHost,   // guest: the host's proof does not fit the code
  BadMac,       // a sealed message whose MAC does not fit
  BadSequence,  // a sealed message out of order, or one seen before
  PeerRefused,  // the other side refused (busy, paused, protocol)
  Local,        // this side closed it
};

struct SessionEvent {
  enum class Type { Opened, Received, Refused, Closed };
  Type What = Type::Opened;
  Topic About = Topic::Bye;  // Received
  std::string Payload;       // Received
  Refused No;                // Refused
  CloseReason Why = CloseReason::None;
};

struct SessionSetup {
  Role Me = Role::Host;
  std::string Code;
  MacFunction MacOf;
  Nonce Fresh{};       // this side's nonce, never used twice
  std::string Name;    // this side's player
  uint16_t Rules = 0;  // the rules' version both must share
  // Host: how long the address must wait once the tries are used up (told to the guest).
  std::function<uint32_t()> PauseAfterTries;
};

class Session {
 public:
  explicit Session(SessionSetup setup);

  // The guest says hello; the host waits for the guest's.
  void Start();
  // Takes bytes that came from the other side; false once the session is closed.
  bool Feed(std::string_view bytes);
  // Seals and sends a message; false (and nothing sent) unless open.
  bool Send(Topic what, std::string_view payload);
  // Guest: tries another code after a refusal of the last.
  bool Retry(const std::string& code);
  // Closes from this side (after sending whatever is pending).
  void Close(CloseReason why = CloseReason::Local);

  // The bytes to write to the socket, taken away.
  std::string TakeOutput();
  bool HasEvent() const { return !m_events.empty(); }
  SessionEvent NextEvent();

  SessionState State() const { return m_state; }
  CloseReason ClosedBecause() const { return m_closed; }
  const std::string& PeerName() const { return m_peerName; }
  int WrongTries() const { return m_wrongTries; }
  uint64_t BytesIn() const { return m_bytesIn; }
  uint64_t BytesOut() const { return m_bytesOut; }

 private:
  void Handle(const Message& m, std::string_view body);
  void OnHello(const Hello& h, std::string_view body);
  void OnProof(const Mac& proof);
  void OnSealed(const Sealed& s);
  void Emit(SessionEvent e) { m_events.push_back(std::move(e)); }
  void Refuse(const Refused& r, CloseReason why);
  void SendHello();
  void SendProof();
  void Open();
  Mac ProofOf(Role who, const std::string& code) const;
  Mac SealOf(Role from, uint32_t seq, Topic what, std::string_view payload) const;
  void Write(const std::string& frame);

  SessionSetup m_setup;
  SessionState m_state = SessionState::AwaitHello;
  CloseReason m_closed = CloseReason::None;
  FrameReader m_reader;
  std::string m_out;
  std::deque<SessionEvent> m_events;
  std::string m_myHello;    // my hello's body, as sent
  std::string m_peerHello;  // the peer's hello's body, as received
  Nonce m_peerNonce{};
  std::string m_peerName;
  std::string m_key;
  uint32_t m_sendSeq = 0;
  uint32_t m_recvSeq = 0;
  int m_wrongTries = 0;
  uint64_t m_bytesIn = 0;
  uint64_t m_bytesOut = 0;
};

// Compares two MACs in time that does not depend on where they first differ.
bool SameMac(const Mac& a, const Mac& b);

}  // namespace vorq::net
