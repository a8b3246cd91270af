/*
 * Reads the port and host text typed to host or join, picks which of the machine's addresses to
 * show, and cleans player names. Digits bounds both length and value before callers cast its
 * result to uint16_t. ReadHostAndPort splits at the last colon, so an IPv6 host keeps its own
 * colons and needs its brackets. The name functions trim and cut a name so it fits the wire's byte
 * limit without splitting a UTF-8 character.
 */
#include "net/net_address.h"

#include <algorithm>

#include "net/wire.h"

namespace vorq::net {

namespace {

std::optional<uint32_t> Digits(std::string_view text, uint32_t max) {
  // Five digits at most keeps n at or below 99999, so it cannot overflow before the max check.
  if (text.empty() || text.size() > 5) return std::nullopt;
  uint32_t n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<uint32_t>(c - '0');
  }
  if (n > max) return std::nullopt;
  return n;
}

bool IsHostChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u > 0x20 && u < 0x7F && c != '/' && c != '@' && c != '\\';
}

}  // namespace

std::optional<uint16_t> ReadListenPort(std::string_view text) {
  const auto n = Digits(text, 65535);
  if (!n) return std::nullopt;
  return static_cast<uint16_t>(*n);
}

std::optional<HostAndPort> ReadHostAndPort(std::string_view text) {
  // Taking the last colon means "[::1]:7000" splits into the host "[::1]" and the port 7000.
  const size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view host = text.substr(0, colon);
  const auto port = Digits(text.substr(colon + 1), 65535);
  if (!port || *port == 0) return std::nullopt;
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  } else if (host.find(':') != std::string_view::npos) {
    return std::nullopt;  // an IPv6 address needs its brackets
  }
  if (host.empty() || host.size() > 255) return std::nullopt;
  for (const char c : host)
    if (!IsHostChar(c) || c == '[' || c == ']') return std::nullopt;
  return HostAndPort{std::string(host), static_cast<uint16_t>(*port)};
}

std::vector<std::string> ShownAddresses(const std::vector<std::string>& all) {
  std::vector<std::string> v4;
  std::vector<std::string> v6;
  for (const std::string& a : all) {
    const bool six = a.find(':') != std::string::npos;
    std::string lower;
    for (const char c : a) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // Lower-casing first lets an address written "FE80:..." match the "fe80:" prefix.
    const bool loopback = six ? lower == "::1" : lower.starts_with("127.");
    const bool linkLocal = six ? lower.starts_with("fe80:") : lower.starts_with("169.254.");
    if (a.empty() || loopback || linkLocal) continue;
    auto& list = six ? v6 : v4;
    // Duplicates are compared as given, not lower-cased.
    if (std::find(list.begin(), list.end(), a) == list.end()) list.push_back(a);
  }
  v4.insert(v4.end(), v6.begin(), v6.end());
  if (v4.empty()) v4.push_back("127.0.0.1");
  return v4;
}

std::string CleanPlayerName(std::string_view typed) {
  std::string name = CleanText(typed, kMaxNameBytes);
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  if (name.size() > kMaxNameBytes) {
    size_t end = kMaxNameBytes;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    name.resize(end);
  }
  return name;
}

std::string DefaultPlayerName(std::string_view userName) {
  std::string name = CleanPlayerName(userName);
  return name.empty() ? std::string("プレイヤー") : name;
}

}  // namespace vorq::net
