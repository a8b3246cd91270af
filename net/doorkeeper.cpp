/*
 * Remembers, per address, the rounds of used-up tries and when its wait ends; WaitLeft compares
 * that end with the caller's clock.
 */
#include "net/doorkeeper.h"

#include <algorithm>

namespace vorq::net {

uint32_t Doorkeeper::WaitLeft(const std::string& address, int64_t nowMs) const {
  const auto it = m_entries.find(address);
  if (it == m_entries.end() || it->second.Until <= nowMs) return 0;
  return static_cast<uint32_t>(it->second.Until - nowMs);
}

uint32_t Doorkeeper::TriesUsedUp(const std::string& address, int64_t nowMs) {
  // When full, a new address evicts the wait that ends earliest.
  if (m_entries.size() >= kRememberedAddresses && !m_entries.count(address)) {
    const auto oldest = std::min_element(m_entries.begin(), m_entries.end(), [](auto& a, auto& b) {
      return a.second.Until < b.second.Until;
    });
    m_entries.erase(oldest);
  }
  Entry& e = m_entries[address];
  // Rounds 0, 1 and 2 give 1000, 2000 and 4000 ms; from round 9 the cap of kLongestPauseMs holds.
  const uint64_t pause =
      std::min<uint64_t>(uint64_t{kFirstPauseMs} << std::min(e.Rounds, 20), kLongestPauseMs);
  ++e.Rounds;
  e.Until = nowMs + static_cast<int64_t>(pause);
  return static_cast<uint32_t>(pause);
}

}  // namespace vorq::net
