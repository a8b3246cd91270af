/*
 * Encodes and decodes every message of the protocol, with numbers big-endian. Writer builds a
 * body, Framed puts a four-byte length before it, and FrameReader cuts the incoming stream back
 * into bodies, judging each length as soon as it arrives. ReadBody decodes the four kinds of
 * frame, and the Read* functions decode the payloads that travel inside sealed frames, each
 * rejecting short or trailing bytes through Reader's sticky failure. Text is cleaned with
 * CleanText before sending and checked with IsCleanText on receipt.
 */
#include "net/wire.h"

#include <cstring>

namespace vorq::net {

namespace {

constexpr char kMagic[4] = {'V', 'O', 'R', 'Q'};
constexpr size_t kLengthBytes = 4;  // the length field before a body

class Writer {
 public:
  // Most significant byte first: U16(0x1234) appends 0x12 then 0x34, and the wider writers build
  // on it.
  void U8(uint8_t v) { m_out += static_cast<char>(v); }
  void U16(uint16_t v) {
    U8(static_cast<uint8_t>(v >> 8));
    U8(static_cast<uint8_t>(v));
  }
  void U32(uint32_t v) {
    U16(static_cast<uint16_t>(v >> 16));
    U16(static_cast<uint16_t>(v));
  }
  void U64(uint64_t v) {
    U32(static_cast<uint32_t>(v >> 32));
    U32(static_cast<uint32_t>(v));
  }
  // The two's-complement bits travel unchanged: -1 is written as FF FF FF FF, and Reader::I32
  // casts back.
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void Raw(std::string_view bytes) { m_out += bytes; }
  template <size_t N>
  void Raw(const std::array<uint8_t, N>& bytes) {
    m_out.append(reinterpret_cast<const char*>(bytes.data()), N);
  }
  // A text with a one-byte length (the caller keeps it short enough).
  void Text8(std::string_view t) {
    U8(static_cast<uint8_t>(t.size()));
    Raw(t);
  }
  void Text16(std::string_view t) {
    U16(static_cast<uint16_t>(t.size()));
    Raw(t);
  }
  std::string Take() { return std::move(m_out); }

 private:
  std::string m_out;
};

// Reads from a body, failing for good at the first byte missing; Done insists that nothing
// is left over.
class Reader {
 public:
  explicit Reader(std::string_view in) : m_in(in) {}
  bool Ok() const { return m_ok; }
  bool Done() const { return m_ok && m_at == m_in.size(); }
  uint8_t U8() {
    // After any failure every read returns 0 and m_ok stays false, so callers check once at the
    // end instead of after each field.
    if (!Need(1)) return 0;
    return static_cast<uint8_t>(m_in[m_at++]);
  }
  uint16_t U16() {
    // hi is read in its own statement because the two operands of one expression are unsequenced,
    // and the high byte must be read first.
    const uint16_t hi = U8();
    return static_cast<uint16_t>(hi << 8 | U8());
  }
  uint32_t U32() {
    const uint32_t hi = U16();
    return hi << 16 | U16();
  }
  uint64_t U64() {
    const uint64_t hi = U32();
    return hi << 32 | U32();
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  std::string_view Raw(size_t n) {
    if (!Need(n)) return {};
    const std::string_view v = m_in.substr(m_at, n);
    m_at += n;
    return v;
  }
  template <size_t N>
  void Raw(std::array<uint8_t, N>& out) {
    const std::string_view v = Raw(N);
    // On failure out keeps what it held before.
    if (m_ok) std::memcpy(out.data(), v.data(), N);
  }
  std::string_view Rest() { return Raw(m_in.size() - m_at); }
  // All but the last keep bytes: with 40 bytes left and keep 32 it returns 8 and leaves the 32 for
  // the caller; fewer than keep left is a failure.
  std::string_view Left(size_t keep) {
    if (!Need(keep)) return {};
    return Raw(m_in.size() - m_at - keep);
  }
  // A text of at most max bytes that must be clean.
  std::optional<std::string> Text(size_t length, size_t max) {
    // A length over max fails here; Raw then fails too through Need, so nothing is consumed.
    if (length > max) m_ok = false;
    const std::string_view t = Raw(length);
    if (!m_ok || !IsCleanText(t)) {
      m_ok = false;
      return std::nullopt;
    }
    return std::string(t);
  }

 private:
  bool Need(size_t n) {
    // Comparing the bytes left with n, instead of m_at + n with the size, keeps a huge n from
    // overflowing.
    if (m_ok && m_in.size() - m_at >= n) return true;
    m_ok = false;
    return false;
  }
  std::string_view m_in;
  size_t m_at = 0;
  bool m_ok = true;
};

std::string Framed(const std::string& body) {
  Writer w;
  // The caller keeps the body within 32 bits of length; ReadBody and FrameReader refuse more than
  // kMaxFrame on the other end.
  w.U32(static_cast<uint32_t>(body.size()));
  w.Raw(body);
  return w.Take();
}

// The length of the UTF-8 sequence a lead byte begins, 0 for a byte that begins none.
size_t SequenceLength(unsigned char c) {
  // C0, C1 and F5 to FF never begin a valid sequence, and 0x80 to 0xBF only continue one, so all
  // of these give 0.
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 0;
}

// The code point of a whole, shortest-form sequence at text[i]; -1 when broken.
int32_t CodePointAt(std::string_view text, size_t i, size_t n) {
  if (n == 0 || i + n > text.size()) return -1;
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
  if (n == 1) return byte(0);
  // 0x7F >> n keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four. C3 A9 gives 0x03 << 6 | 0x29 = 0xE9.
  int32_t cp = byte(0) & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return -1;
    cp = cp << 6 | (byte(k) & 0x3F);
  }
  static constexpr int32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  // kLeast rejects overlong forms: E0 80 80 decodes to 0, below 0x800. UTF-16 surrogates and
  // points past U+10FFFF are refused too.
  if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  return cp;
}

bool IsControl(int32_t cp) {
  // C0 controls, DEL, C1 controls, and the line and paragraph separators.
  return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029;
}

// The text cut to at most max bytes, at a character's boundary.
std::string CutToBytes(std::string text, size_t max) {
  // Backs up while text[end] is a continuation byte, so the cut falls before a whole character;
  // text[end] exists since size exceeds max. With max 5 and a two-byte character at 4 and 5, end
  // stops at 4.
  if (text.size() <= max) return text;
  size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

}  // namespace

// Each broken byte is skipped alone and each control character is dropped, and the limit counts
// the characters kept, not bytes; a lead byte that begins no sequence has n of 0 and is skipped as
// broken.
std::string CleanText(std::string_view text, size_t maxChars) {
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < text.size() && chars < maxChars;) {
    const size_t n = SequenceLength(static_cast<unsigned char>(text[i]));
    const int32_t cp = CodePointAt(text, i, n);
    if (cp < 0) {
      ++i;
      continue;
    }
    if (!IsControl(cp)) {
      out.append(text.substr(i, n));
      ++chars;
    }
    i += n;
  }
  return out;
}

// Any broken sequence or control character fails; an empty text is clean.
bool IsCleanText(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t n = SequenceLength(static_cast<unsigned char>(text[i]));
    const int32_t cp = CodePointAt(text, i, n);
    if (cp < 0 || IsControl(cp)) return false;
    i += n;
  }
  return true;
}

std::string HelloFrame(const Hello& h) {
  Writer w;
  w.U8(static_cast<uint8_t>(Kind::Hello));
  w.Raw(std::string_view(kMagic, sizeof kMagic));
  w.U16(h.Protocol);
  w.U16(h.Rules);
  w.U8(static_cast<uint8_t>(h.From));
  w.Raw(h.Fresh);
  // CleanText limits characters, not bytes, so CutToBytes still has to keep the name within the
  // one-byte length Text8 writes.
  w.Text8(CutToBytes(CleanText(h.Name, kMaxNameBytes), kMaxNameBytes));
  return Framed(w.Take());
}

std::string ProofFrame(const Mac& m) {
  Writer w;
  w.U8(static_cast<uint8_t>(Kind::Proof));
  w.Raw(m);
  return Framed(w.Take());
}

std::string RefusedFrame(const Refused& r) {
  Writer w;
  w.U8(static_cast<uint8_t>(Kind::Refused));
  w.U8(static_cast<uint8_t>(r.Why));
  w.U8(r.TriesLeft);
  w.U32(r.PauseMs);
  return Framed(w.Take());
}

// The sealed body before its tag: the MAC covers exactly these bytes, kind byte included, and
// SealedFrame appends the tag to the same bytes.
std::string SealedCovered(uint32_t seq, Topic what, std::string_view payload) {
  Writer w;
  w.U8(static_cast<uint8_t>(Kind::Sealed));
  w.U32(seq);
  w.U8(static_cast<uint8_t>(what));
  w.Raw(payload);
  return w.Take();
}

std::string SealedFrame(const Sealed& s) {
  std::string body = SealedCovered(s.Seq, s.What, s.Payload);
  body.append(reinterpret_cast<const char*>(s.Tag.data()), s.Tag.size());
  return Framed(body);
}

std::string StartPayload(const StartInfo& s) {
  Writer w;
  w.U8(s.HostSide);
  w.I32(s.Seed);
  w.U8(static_cast<uint8_t>(s.Kinds[0]));
  w.U8(static_cast<uint8_t>(s.Kinds[1]));
  w.U16(s.MaxTurns);
  w.U16(s.StallTurns);
  w.Text8(CutToBytes(CleanText(s.MapName, kMaxMapNameBytes), kMaxMapNameBytes));
  w.U64(s.MapSum);
  w.U64(s.StartHash);
  // A position too long or not clean is sent empty, never cut, since a cut position would be a
  // different one.
  w.Text16(s.Position.size() <= kMaxPositionBytes && IsCleanText(s.Position) ? s.Position : "");
  return w.Take();
}

std::string ActionPayload(const ActionInfo& a) {
  Writer w;
  w.U32(a.Index);
  w.I32(a.Turn);
  w.U8(a.Kind);
  w.I32(a.A);
  w.I32(a.B);
  // A flag byte of 0 or 1, then the state only when present; ReadAction refuses any other flag.
  w.U8(a.Rng ? 1 : 0);
  if (a.Rng) w.U64(*a.Rng);
  w.U64(a.Hash);
  return w.Take();
}

std::string ChatPayload(std::string_view text) {
  Writer w;
  w.Text16(CleanText(text, kMaxChatChars));
  return w.Take();
}

std::string ResumePayload(uint32_t known) {
  Writer w;
  w.U32(known);
  return w.Take();
}

std::string OverPayload(const OverInfo& o) {
  Writer w;
  w.I32(o.Turn);
  w.I32(o.Winner);
  w.U64(o.Rng);
  w.U64(o.Hash);
  return w.Take();
}

std::string ByePayload(ByeReason why) {
  Writer w;
  w.U8(static_cast<uint8_t>(why));
  return w.Take();
}

std::optional<Message> ReadBody(std::string_view body) {
  // Anything longer than kMaxFrame is refused before a byte is read, even when it arrives without
  // FrameReader.
  if (body.empty() || body.size() > kMaxFrame) return std::nullopt;
  Reader r(body);
  Message m;
  const uint8_t kind = r.U8();
  switch (kind) {
    case static_cast<uint8_t>(Kind::Hello): {
      m.Type = Kind::Hello;
      // A failed Raw returns an empty view, which never equals the magic.
      if (r.Raw(sizeof kMagic) != std::string_view(kMagic, sizeof kMagic)) return std::nullopt;
      m.Hi.Protocol = r.U16();
      m.Hi.Rules = r.U16();
      const uint8_t role = r.U8();
      if (role > static_cast<uint8_t>(Role::Guest)) return std::nullopt;
      m.Hi.From = static_cast<Role>(role);
      r.Raw(m.Hi.Fresh);
      // The length byte is read as the argument before Text runs, so the name follows it.
      const auto name = r.Text(r.U8(), kMaxNameBytes);
      if (!name) return std::nullopt;
      m.Hi.Name = *name;
      break;
    }
    case static_cast<uint8_t>(Kind::Proof):
      m.Type = Kind::Proof;
      r.Raw(m.Proof);
      break;
    case static_cast<uint8_t>(Kind::Refused): {
      m.Type = Kind::Refused;
      const uint8_t why = r.U8();
      // Reason values below WrongCode or above Protocol are refused.
      if (why < static_cast<uint8_t>(Refusal::WrongCode) ||
          why > static_cast<uint8_t>(Refusal::Protocol))
        return std::nullopt;
      m.No.Why = static_cast<Refusal>(why);
      m.No.TriesLeft = r.U8();
      m.No.PauseMs = r.U32();
      break;
    }
    case static_cast<uint8_t>(Kind::Sealed): {
      m.Type = Kind::Sealed;
      m.Box.Seq = r.U32();
      const uint8_t topic = r.U8();
      if (topic < static_cast<uint8_t>(Topic::Start) || topic > static_cast<uint8_t>(Topic::Ping))
        return std::nullopt;
      m.Box.What = static_cast<Topic>(topic);
      // Everything but the last kMacBytes is payload; those last bytes are the tag.
      m.Box.Payload = std::string(r.Left(kMacBytes));
      r.Raw(m.Box.Tag);
      break;
    }
    default:
      return std::nullopt;
  }
  // Done fails on a short body through the sticky flag and also on bytes left over.
  if (!r.Done()) return std::nullopt;
  return m;
}

std::optional<StartInfo> ReadStart(std::string_view payload) {
  Reader r(payload);
  StartInfo s;
  s.HostSide = r.U8();
  s.Seed = r.I32();
  s.Kinds[0] = static_cast<int8_t>(r.U8());
  s.Kinds[1] = static_cast<int8_t>(r.U8());
  s.MaxTurns = r.U16();
  s.StallTurns = r.U16();
  const auto name = r.Text(r.U8(), kMaxMapNameBytes);
  s.MapSum = r.U64();
  s.StartHash = r.U64();
  const auto position = r.Text(r.U16(), kMaxPositionBytes);
  // Reads go on after a failure and yield zeros, so every check waits until the end.
  if (!name || !position || !r.Done() || s.HostSide > 1) return std::nullopt;
  s.MapName = *name;
  s.Position = *position;
  return s;
}

std::optional<ActionInfo> ReadAction(std::string_view payload) {
  Reader r(payload);
  ActionInfo a;
  a.Index = r.U32();
  a.Turn = r.I32();
  a.Kind = r.U8();
  a.A = r.I32();
  a.B = r.I32();
  const uint8_t hasRng = r.U8();
  if (hasRng > 1) return std::nullopt;
  if (hasRng == 1) a.Rng = r.U64();
  a.Hash = r.U64();
  if (!r.Done()) return std::nullopt;
  return a;
}

std::optional<std::string> ReadChat(std::string_view payload) {
  Reader r(payload);
  auto text = r.Text(r.U16(), kMaxChatBytes);
  if (!text || !r.Done()) return std::nullopt;
  // Clean text longer than kMaxChatChars characters comes back shorter from CleanText and is
  // refused.
  if (CleanText(*text, kMaxChatChars).size() != text->size()) return std::nullopt;
  return text;
}

std::optional<uint32_t> ReadResume(std::string_view payload) {
  Reader r(payload);
  const uint32_t known = r.U32();
  if (!r.Done()) return std::nullopt;
  return known;
}

std::optional<OverInfo> ReadOver(std::string_view payload) {
  Reader r(payload);
  OverInfo o;
  o.Turn = r.I32();
  o.Winner = r.I32();
  o.Rng = r.U64();
  o.Hash = r.U64();
  // Winner may be only -1, 0 or 1.
  if (!r.Done() || o.Winner < -1 || o.Winner > 1) return std::nullopt;
  return o;
}

std::optional<ByeReason> ReadBye(std::string_view payload) {
  Reader r(payload);
  const uint8_t why = r.U8();
  if (!r.Done() || why > static_cast<uint8_t>(ByeReason::GameOver)) return std::nullopt;
  return static_cast<ByeReason>(why);
}

size_t FrameReader::Length() const {
  // Four big-endian bytes at m_start; callers call it only once Pending() holds at least four
  // bytes.
  const auto* p = reinterpret_cast<const unsigned char*>(m_buffer.data() + m_start);
  return size_t{p[0]} << 24 | size_t{p[1]} << 16 | size_t{p[2]} << 8 | p[3];
}

// A length is judged as soon as its four bytes are in, not when the body has come.
void FrameReader::Judge() {
  if (m_broken || Pending() < kLengthBytes) return;
  const size_t length = Length();
  // A zero or oversize length breaks the reader for good and drops the whole buffer, so nothing
  // after it is ever read.
  if (length == 0 || length > kMaxFrame) {
    m_broken = true;
    m_buffer.clear();
    m_start = 0;
  }
}

bool FrameReader::Feed(std::string_view bytes) {
  if (m_broken) return false;
  m_buffer.append(bytes);
  Judge();
  return !m_broken;
}

std::optional<std::string> FrameReader::Next() {
  if (m_broken || Pending() < kLengthBytes) return std::nullopt;
  const size_t length = Length();
  // A body is handed out only once all of it has come.
  if (Pending() - kLengthBytes < length) return std::nullopt;
  std::string body = m_buffer.substr(m_start + kLengthBytes, length);
  m_start += kLengthBytes + length;
  // Drop what has been read once it is most of the buffer.
  if (m_start > 4096 && m_start * 2 > m_buffer.size()) {
    m_buffer.erase(0, m_start);
    m_start = 0;
  }
  // The next frame's length may already be here, so it is judged now too.
  Judge();
  return body;
}

}  // namespace vorq::net
