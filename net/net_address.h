#pragma once

// What a person types to host or join a network game: a port to listen on, the host's
// address and port, and the name shown to the other player. Read strictly, so that a
// mistyped value is refused with its reason before anything is opened.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorq::net {

struct HostAndPort {
  std::string Host;
  uint16_t Port = 0;
  bool operator==(const HostAndPort&) const = default;
};

// A port to listen on: 0 (any free port) to 65535, digits only.
std::optional<uint16_t> ReadListenPort(std::string_view text);
// "HOST:PORT" with a port from 1 to 65535; an IPv6 address goes in brackets ("[::1]:7000").
// The host is a name or an address without blanks or control characters.
std::optional<HostAndPort> ReadHostAndPort(std::string_view text);

// The addresses a host shows the person it waits for, from all of the machine's: the
// loopback and link-local ones (no one elsewhere reaches them) left out, IPv4 before IPv6,
// each once, in the order given otherwise. Only the loopback address when nothing else is
// left (a machine without a network can still be joined from itself).
std::vector<std::string> ShownAddresses(const std::vector<std::string>& all);

// The name a player shows when none is kept: the machine user's name, cleaned; "プレイヤー"
// when that is empty.
std::string DefaultPlayerName(std::string_view userName);
// A name as typed, made fit to travel: control characters out, blanks trimmed, cut to the
// wire's limit at a character's boundary; empty when nothing is left.
std::string CleanPlayerName(std::string_view typed);

}  // namespace vorq::net
