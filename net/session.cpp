/*
 * Runs one connection's handshake and sealed traffic as a state machine over bytes. Feed pushes
 * bytes through m_reader, ReadBody decodes each body, and Handle sends it to OnHello, OnProof,
 * OnSealed or the refusal branch, each of which checks m_state first and closes on anything out of
 * place. The order is: guest hello (Start), host hello, guest proof, then host proof and Open on
 * the host, then Open on the guest once it checks that proof. Outgoing frames pile up in m_out
 * through Write until TakeOutput, and events queue in m_events until NextEvent. Open derives
 * m_key, which Send and OnSealed use with one counter per direction.
 */
#include "net/session.h"

namespace vorq::net {

namespace {

// The length prefix HelloFrame puts before a body; cutting it off leaves exactly the body the
// peer's reader hands to Handle, so both sides keep the same hello bytes.
constexpr size_t kLengthBytes = 4;

// Label(Role::Guest, "proof") gives "guest proof"; the role word keeps the two proofs, and the two
// directions of sealing, from ever sharing a MAC.
std::string Label(Role who, const char* what) {
  return std::string(who == Role::Host ? "host " : "guest ") + what;
}

std::string_view NonceBytes(const Nonce& n) {
  return {reinterpret_cast<const char*>(n.data()), n.size()};
}

}  // namespace

bool SameMac(const Mac& a, const Mac& b) {
  uint8_t diff = 0;
  // Every byte pair is XORed into diff with no early exit, so any differing byte leaves diff
  // nonzero.
  for (size_t i = 0; i < a.size(); ++i) diff = static_cast<uint8_t>(diff | (a[i] ^ b[i]));
  return diff == 0;
}

Session::Session(SessionSetup setup) : m_setup(std::move(setup)) {}

void Session::Write(const std::string& frame) {
  m_out += frame;
  m_bytesOut += frame.size();
}

std::string Session::TakeOutput() {
  std::string out;
  out.swap(m_out);
  return out;
}

SessionEvent Session::NextEvent() {
  // Only when HasEvent is true: front on an empty deque is undefined.
  SessionEvent e = std::move(m_events.front());
  m_events.pop_front();
  return e;
}

void Session::Start() {
  // Only a guest that has not yet said hello speaks first; a second call does nothing.
  if (m_setup.Me != Role::Guest || m_state != SessionState::AwaitHello || !m_myHello.empty())
    return;
  SendHello();
}

// Our hello, kept as sent: both proofs are made over both hellos.
void Session::SendHello() {
  Hello h;
  h.Rules = m_setup.Rules;
  h.From = m_setup.Me;
  h.Fresh = m_setup.Fresh;
  h.Name = m_setup.Name;
  const std::string frame = HelloFrame(h);
  m_myHello = frame.substr(kLengthBytes);
  Write(frame);
}

void Session::Close(CloseReason why) {
  // Closing twice changes nothing and emits one Closed event only; clearing m_key ends sealing
  // with it.
  if (m_state == SessionState::Closed) return;
  m_state = SessionState::Closed;
  m_closed = why;
  m_key.clear();
  SessionEvent e;
  e.What = SessionEvent::Type::Closed;
  e.Why = why;
  Emit(std::move(e));
}

void Session::Refuse(const Refused& r, CloseReason why) {
  // Write does not look at the state, so the refusal frame stays in m_out for TakeOutput even
  // though the session closes at once.
  Write(RefusedFrame(r));
  Close(why);
}

bool Session::Feed(std::string_view bytes) {
  if (m_state == SessionState::Closed) return false;
  m_bytesIn += bytes.size();
  if (!m_reader.Feed(bytes)) {
    Close(CloseReason::Malformed);
    return false;
  }
  // The loop stops at the first close, so frames that came in the same bytes after a fault are
  // never handled.
  while (m_state != SessionState::Closed) {
    const auto body = m_reader.Next();
    if (!body) break;
    const auto m = ReadBody(*body);
    if (!m) {
      Close(CloseReason::Malformed);
      break;
    }
    Handle(*m, *body);
  }
  // m_reader judges the next length after each body, so a bad length that arrived behind the last
  // whole frame is caught here.
  if (m_state != SessionState::Closed && m_reader.Broken()) Close(CloseReason::Malformed);
  return m_state != SessionState::Closed;
}

void Session::Handle(const Message& m, std::string_view body) {
  switch (m.Type) {
    case Kind::Hello:
      OnHello(m.Hi, body);
      return;
    case Kind::Proof:
      OnProof(m.Proof);
      return;
    case Kind::Refused: {
      // Only the host refuses; a guest's refusal is out of turn.
      if (m_setup.Me != Role::Guest) {
        Close(CloseReason::OutOfTurn);
        return;
      }
      SessionEvent e;
      e.What = SessionEvent::Type::Refused;
      e.No = m.No;
      Emit(e);
      // A wrong code with tries left puts the guest in AwaitCode for Retry; any other refusal ends
      // the session.
      if (m.No.Why == Refusal::WrongCode && m.No.TriesLeft > 0 &&
          m_state == SessionState::AwaitProof) {
        m_state = SessionState::AwaitCode;
      } else {
        Close(m.No.Why == Refusal::WrongCode ? CloseReason::WrongCode : CloseReason::PeerRefused);
      }
      return;
    }
    case Kind::Sealed:
      OnSealed(m.Box);
      return;
  }
}

void Session::OnHello(const Hello& h, std::string_view body) {
  const Role expected = m_setup.Me == Role::Host ? Role::Guest : Role::Host;
  if (m_state != SessionState::AwaitHello || h.From != expected) {
    Close(CloseReason::OutOfTurn);
    return;
  }
  if (h.Protocol != kProtocolVersion || h.Rules != m_setup.Rules) {
    if (m_setup.Me == Role::Host) {
      Refuse({Refusal::Version, 0, 0}, CloseReason::Version);
    } else {
      Close(CloseReason::Version);
    }
    return;
  }
  // A nonce sent back is no nonce: someone reflects our own hello.
  if (h.Fresh == m_setup.Fresh) {
    Close(CloseReason::OutOfTurn);
    return;
  }
  m_peerHello = std::string(body);
  m_peerNonce = h.Fresh;
  m_peerName = h.Name;
  m_state = SessionState::AwaitProof;
  // The host answers with its own hello; the guest has already sent its hello, so the transcript
  // is whole and it proves itself now.
  if (m_setup.Me == Role::Host) {
    SendHello();
  } else {
    SendProof();
  }
}

Mac Session::ProofOf(Role who, const std::string& code) const {
  const bool host = m_setup.Me == Role::Host;
  // The guest's hello always comes first in the transcript, whichever side computes it, so both
  // sides MAC the same bytes.
  const std::string& guestHello = host ? m_peerHello : m_myHello;
  const std::string& hostHello = host ? m_myHello : m_peerHello;
  return m_setup.MacOf(code, Label(who, "proof") + guestHello + hostHello);
}

void Session::SendProof() {
  Write(ProofFrame(ProofOf(Role::Guest, m_setup.Code)));
}

bool Session::Retry(const std::string& code) {
  if (m_setup.Me != Role::Guest || m_state != SessionState::AwaitCode) return false;
  m_setup.Code = code;
  m_state = SessionState::AwaitProof;
  // Retry reuses both hellos, so the new proof is still bound to this connection's nonces.
  SendProof();
  return true;
}

void Session::OnProof(const Mac& proof) {
  if (m_state != SessionState::AwaitProof) {
    Close(CloseReason::OutOfTurn);
    return;
  }
  if (m_setup.Me == Role::Guest) {
    if (!SameMac(proof, ProofOf(Role::Host, m_setup.Code))) {
      Close(CloseReason::ForgedHost);
      return;
    }
    Open();
    return;
  }
  if (!SameMac(proof, ProofOf(Role::Guest, m_setup.Code))) {
    ++m_wrongTries;
    // With kCodeTries 3: the first wrong proof leaves 2 and the second leaves 1, each refused
    // while staying in AwaitProof; the third leaves 0 and closes with the pause.
    const int left = kCodeTries - m_wrongTries;
    if (left > 0) {
      Write(RefusedFrame({Refusal::WrongCode, static_cast<uint8_t>(left), 0}));
      return;
    }
    const uint32_t pause = m_setup.PauseAfterTries ? m_setup.PauseAfterTries() : 0;
    Refuse({Refusal::WrongCode, 0, pause}, CloseReason::WrongCode);
    return;
  }
  // The host proves itself only after the guest's proof fits, so a guest with the wrong code never
  // gets a host proof to test codes against.
  Write(ProofFrame(ProofOf(Role::Host, m_setup.Code)));
  Open();
}

void Session::Open() {
  const bool host = m_setup.Me == Role::Host;
  const Nonce& hostNonce = host ? m_setup.Fresh : m_peerNonce;
  const Nonce& guestNonce = host ? m_peerNonce : m_setup.Fresh;
  // The host's nonce always comes first, so both sides derive the same key.
  const Mac key = m_setup.MacOf(m_setup.Code, "key " + std::string(NonceBytes(hostNonce)) +
                                                  std::string(NonceBytes(guestNonce)));
  m_key.assign(reinterpret_cast<const char*>(key.data()), key.size());
  m_state = SessionState::Open;
  SessionEvent e;
  e.What = SessionEvent::Type::Opened;
  Emit(std::move(e));
}

Mac Session::SealOf(Role from, uint32_t seq, Topic what, std::string_view payload) const {
  return m_setup.MacOf(m_key, Label(from, "says ") + SealedCovered(seq, what, payload));
}

bool Session::Send(Topic what, std::string_view payload) {
  if (m_state != SessionState::Open) return false;
  // The numbers never wrap round: a session that has said four thousand million things is
  // closed instead.
  if (m_sendSeq == UINT32_MAX) {
    Close(CloseReason::Local);
    return false;
  }
  Sealed s;
  // Pre-increment makes the first number 1, the one the peer's m_recvSeq of 0 expects next.
  s.Seq = ++m_sendSeq;
  s.What = what;
  s.Payload = std::string(payload);
  s.Tag = SealOf(m_setup.Me, s.Seq, what, payload);
  Write(SealedFrame(s));
  return true;
}

void Session::OnSealed(const Sealed& s) {
  if (m_state != SessionState::Open) {
    Close(CloseReason::OutOfTurn);
    return;
  }
  const Role from = m_setup.Me == Role::Host ? Role::Guest : Role::Host;
  // The MAC first: a forged message says nothing about the sequence.
  if (!SameMac(s.Tag, SealOf(from, s.Seq, s.What, s.Payload))) {
    Close(CloseReason::BadMac);
    return;
  }
  // Checking for UINT32_MAX first keeps m_recvSeq + 1 from wrapping to 0.
  if (m_recvSeq == UINT32_MAX || s.Seq != m_recvSeq + 1) {
    Close(CloseReason::BadSequence);
    return;
  }
  m_recvSeq = s.Seq;
  SessionEvent e;
  e.What = SessionEvent::Type::Received;
  e.About = s.What;
  e.Payload = s.Payload;
  Emit(std::move(e));
}

}  // namespace vorq::net
