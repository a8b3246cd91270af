#pragma once

// The host's door: an address that used up its three tries of the code waits before it may
// knock again, and the wait doubles with every further round (1 s, 2 s, 4 s, … at most five
// minutes). Other addresses are not held up, so someone guessing codes cannot keep the real
// guest out. Timed by the caller's clock in milliseconds.

#include <cstdint>
#include <map>
#include <string>

namespace vorq::net {

inline constexpr uint32_t kFirstPauseMs = 1000;
inline constexpr uint32_t kLongestPauseMs = 5 * 60 * 1000;
// How many addresses the door remembers; past that the oldest wait is forgotten.
inline constexpr size_t kRememberedAddresses = 1024;

class Doorkeeper {
 public:
  // The wait the address has left, 0 when it may knock.
  uint32_t WaitLeft(const std::string& address, int64_t nowMs) const;
  // The address used up its tries: the wait it now has.
  uint32_t TriesUsedUp(const std::string& address, int64_t nowMs);

 private:
  struct Entry {
    int Rounds = 0;
    int64_t Until = 0;
  };
  std::map<std::string, Entry> m_entries;
};

}  // namespace vorq::net
