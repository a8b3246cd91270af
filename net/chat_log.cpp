/*
 * Cleans chat text and keeps a bounded history: Add runs text through Outgoing, so a blank message
 * is refused before the sender's name is cleaned into a "name: text" line.
 */
#include "net/chat_log.h"

#include "net/wire.h"

namespace vorq::net {

std::string ChatLog::Outgoing(std::string_view typed) {
  const std::string clean = CleanText(typed, kMaxChatChars);
  // Blanks alone say nothing.
  return clean.find_first_not_of(' ') == std::string::npos ? std::string() : clean;
}

bool ChatLog::Add(std::string_view name, std::string_view text) {
  const std::string clean = Outgoing(text);
  if (clean.empty()) return false;
  m_lines.push_back(CleanText(name, kMaxNameBytes) + ": " + clean);
  while (m_lines.size() > kChatLines) m_lines.pop_front();
  return true;
}

}  // namespace vorq::net
