#pragma once

// What the two dialogs of a network game yield from what a person typed: the guest's address,
// port and join code; the host's port, code, side and the start it plays. Each value is read
// strictly and refused with its reason in Japanese before anything is opened.

#include <cstdint>
#include <optional>
#include <string>

namespace vorq::net {

// The port both dialogs offer first. Above 1024, so the host needs no privileges to listen;
// below 32768, where Linux begins handing out ports for outgoing connections (Windows and
// macOS begin at 49152), so it is never taken by one; and used by no common service, so a
// router is unlikely to forward it elsewhere already.
inline constexpr uint16_t kDefaultPort = 28642;

struct JoinForm {
  std::string Address;
  std::string Port;
  std::string Code;
  std::string Name;
};

struct JoinChoice {
  std::string Host;
  uint16_t Port = 0;
  std::string Code;  // normalized
  std::string Name;  // cleaned
  bool operator==(const JoinChoice&) const = default;
};

std::optional<JoinChoice> ReadJoinForm(const JoinForm& form, std::string& error);

// Where the host's game comes from.
enum class HostFrom {
  Preset,     // a preset map, from its start
  Generated,  // a map generated at the difficulty, from a fresh seed
  Slot,       // a save slot's game as it stands
  Board,      // the game standing on the board
};

struct HostForm {
  std::string Port;
  std::string Code;  // empty: a new one
  std::string Name;
  int Side = 0;  // kBlue or kRed
  HostFrom From = HostFrom::Preset;
  int Preset = -1;       // the preset map's index in the list shown
  int PresetCount = 0;   // how many the list holds
  int Difficulty = 500;  // 0 to 1000
  int Slot = -1;         // 0 to 9, or 10 the autosave
  bool BoardAllowed = false;
};

struct HostChoice {
  uint16_t Port = 0;
  std::string Code;  // normalized; empty: a new one
  std::string Name;
  int Side = 0;
  HostFrom From = HostFrom::Preset;
  int Preset = -1;
  int Difficulty = 500;
  int Slot = -1;
  bool operator==(const HostChoice&) const = default;
};

std::optional<HostChoice> ReadHostForm(const HostForm& form, std::string& error);

}  // namespace vorq::net
