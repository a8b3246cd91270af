#pragma once

// The messages two programs exchange in a network game, and the strict reader of the bytes
// that come in. Every message travels as a frame: four bytes of length (big-endian), then
// that many bytes of body, the first of which names the kind. Numbers are big-endian,
// texts are a length and UTF-8 bytes. A frame longer than kMaxFrame, a kind nobody knows, a
// body a byte too short or too long, a text that is not UTF-8 or holds control characters:
// the reader refuses it, and the connection is closed.
//
// The first three kinds travel in the clear (the code itself is never sent): the hello with
// its fresh nonce, the proof that the sender knows the code, and the refusal. Every later
// message is sealed (net/session.h): a sequence number before the payload and a MAC after.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorq::net {

// The protocol's own version: raised whenever a message changes.
inline constexpr uint16_t kProtocolVersion = 2;
inline constexpr size_t kMaxFrame = 64 * 1024;
inline constexpr size_t kNonceBytes = 16;
inline constexpr size_t kMacBytes = 32;
inline constexpr size_t kMaxNameBytes = 64;
// A chat message: up to 200 characters, each at most four UTF-8 bytes.
inline constexpr size_t kMaxChatChars = 200;
inline constexpr size_t kMaxChatBytes = kMaxChatChars * 4;
inline constexpr size_t kMaxMapNameBytes = 255;
// A start position travels as the replay header's line, which is bounded alike.
inline constexpr size_t kMaxPositionBytes = 16 * 1024;

using Nonce = std::array<uint8_t, kNonceBytes>;
using Mac = std::array<uint8_t, kMacBytes>;

enum class Kind : uint8_t {
  Hello = 1,    // in the clear
  Proof = 2,    // in the clear
  Refused = 3,  // in the clear
  Sealed = 4,   // everything after the handshake
};

// The payloads inside a sealed message.
enum class Topic : uint8_t {
  Start = 1,   // the host's game: seed, map, sides, limits, the hash of the start
  Action = 2,  // one action of the sender's side
  Chat = 3,
  Resume = 4,  // after a rejoin: how many actions of the stream the sender holds
  Over = 5,    // the game is over: turn, winner, hash of the end
  Bye = 6,     // the sender leaves, and why
  Ping = 7,    // nothing to say: the link is alive
};

enum class Role : uint8_t { Host = 0, Guest = 1 };

struct Hello {
  uint16_t Protocol = kProtocolVersion;
  uint16_t Rules = 0;
  Role From = Role::Host;
  Nonce Fresh{};
  std::string Name;  // the player's name, UTF-8, no control characters
  bool operator==(const Hello&) const = default;
};

enum class Refusal : uint8_t {
  WrongCode = 1,  // TriesLeft more tries on this connection
  Busy = 2,       // a game is already being played, or too many knock at once
  Version = 3,    // another protocol or other rules
  Paused = 4,     // too many wrong codes from this address: come back after PauseMs
  Protocol = 5,   // a message out of turn or malformed
};

struct Refused {
  Refusal Why = Refusal::Busy;
  uint8_t TriesLeft = 0;
  uint32_t PauseMs = 0;
  bool operator==(const Refused&) const = default;
};

struct Sealed {
  uint32_t Seq = 0;
  Topic What = Topic::Bye;
  std::string Payload;
  Mac Tag{};
  bool operator==(const Sealed&) const = default;
};

// One frame's body as read.
struct Message {
  Kind Type = Kind::Hello;
  Hello Hi;
  Mac Proof{};
  Refused No;
  Sealed Box;
};

// The payloads of sealed messages.
struct StartInfo {
  uint8_t HostSide = 0;  // kBlue or kRed
  int32_t Seed = 0;
  std::array<int8_t, 2> Kinds{};  // the player kinds of BLUE and RED
  uint16_t MaxTurns = 0;
  uint16_t StallTurns = 0;
  std::string MapName;
  uint64_t MapSum = 0;     // a hash of the map file's bytes
  uint64_t StartHash = 0;  // the state hash once the board is set up
  // The whole start position as a replay's header line; empty when the map file is played
  // from its start.
  std::string Position;
  bool operator==(const StartInfo&) const = default;
};

struct ActionInfo {
  uint32_t Index = 0;  // the action's place in the game's stream, from 0
  int32_t Turn = 0;
  uint8_t Kind = 0;  // ActionKind
  int32_t A = 0;
  int32_t B = 0;
  std::optional<uint64_t> Rng;  // the generator's state before the action, when it moved
  uint64_t Hash = 0;            // a turn end: the state hash before the turn passes
  bool operator==(const ActionInfo&) const = default;
};

struct OverInfo {
  int32_t Turn = 0;
  int32_t Winner = -1;
  uint64_t Rng = 0;  // where the sender's generator stands at the end
  uint64_t Hash = 0;
  bool operator==(const OverInfo&) const = default;
};

enum class ByeReason : uint8_t {
  Leaving = 0,
  IllegalAction = 1,
  HashMismatch = 2,
  GameOver = 3,
};

// Writing: a whole frame, length included.
std::string HelloFrame(const Hello& h);
std::string ProofFrame(const Mac& m);
std::string RefusedFrame(const Refused& r);
std::string SealedFrame(const Sealed& s);
// The bytes a sealed message's MAC covers: everything of its body but the MAC.
std::string SealedCovered(uint32_t seq, Topic what, std::string_view payload);

std::string StartPayload(const StartInfo& s);
std::string ActionPayload(const ActionInfo& a);
std::string ChatPayload(std::string_view text);
std::string ResumePayload(uint32_t known);
std::string OverPayload(const OverInfo& o);
std::string ByePayload(ByeReason why);

// Reading a body (the frame's bytes after the length): nullopt when anything is wrong.
std::optional<Message> ReadBody(std::string_view body);
std::optional<StartInfo> ReadStart(std::string_view payload);
std::optional<ActionInfo> ReadAction(std::string_view payload);
std::optional<std::string> ReadChat(std::string_view payload);
std::optional<uint32_t> ReadResume(std::string_view payload);
std::optional<OverInfo> ReadOver(std::string_view payload);
std::optional<ByeReason> ReadBye(std::string_view payload);

// A text fit to show: control characters (and a broken UTF-8 sequence) removed, cut to at
// most maxChars characters.
std::string CleanText(std::string_view text, size_t maxChars);
// Whether text is valid UTF-8 without control characters.
bool IsCleanText(std::string_view text);

// Cuts the bytes of a connection into frame bodies as they come in.
class FrameReader {
 public:
  // Takes more bytes; false once the stream is broken (a length of 0 or past kMaxFrame),
  // after which it takes nothing more.
  bool Feed(std::string_view bytes);
  // The next whole body, if one is there.
  std::optional<std::string> Next();
  bool Broken() const { return m_broken; }
  size_t Pending() const { return m_buffer.size() - m_start; }

 private:
  size_t Length() const;
  void Judge();
  std::string m_buffer;
  size_t m_start = 0;
  bool m_broken = false;
};

}  // namespace vorq::net
