#pragma once

// The chat beside a network game: each message at most 200 characters with the control
// characters taken out, and the last 50 lines kept, the oldest dropped first. Lines are
// "name: text" as the side panel shows them; a message that is empty once cleaned is no
// message.

#include <deque>
#include <string>
#include <string_view>

namespace vorq::net {

inline constexpr size_t kChatLines = 50;

class ChatLog {
 public:
  // The text to send for what the player typed; empty when there is nothing to send.
  static std::string Outgoing(std::string_view typed);
  // Adds a message said by name (the player's own or the peer's); false when it was empty.
  bool Add(std::string_view name, std::string_view text);
  const std::deque<std::string>& Lines() const { return m_lines; }

 private:
  std::deque<std::string> m_lines;
};

}  // namespace vorq::net
