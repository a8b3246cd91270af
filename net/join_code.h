#pragma once

// The join code the host shows and the guest types, and the fresh nonces of the handshake.
// Each comes from a generator of its own, seeded from the system's entropy and the clock:
// the game's generator is never drawn from, so hosting or joining leaves every battle as it
// would have been. Codes and nonces never share a generator: the nonces travel in the clear,
// and whoever reads enough of a generator's output can work out its state and run it back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/random.h"
#include "net/wire.h"

namespace vorq::net {

// No 0/O, 1/I/L: what a person reads off the screen is what the other types.
inline constexpr std::string_view kCodeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr size_t kCodeLength = 10;

// A new code from a generator seeded afresh for it.
std::string NewJoinCode();
// A code drawn from the given generator (tests).
std::string NewJoinCode(Random& own);

// A generator for nonces only.
class NonceSource {
 public:
  // Seeded from the system's entropy and the clock.
  NonceSource();
  // Seeded by the caller (tests).
  explicit NonceSource(uint64_t state) { m_rng.SetState(state); }
  Nonce Next();

 private:
  Random m_rng;
};

// A code as typed, made ready to compare: spaces and hyphens dropped, lower case raised;
// nullopt when it holds a character off the alphabet or is shorter than eight.
std::optional<std::string> NormalizeCode(std::string_view typed);
// A code as shown to be read aloud or typed: groups of five joined by hyphens
// ("ABCDE-FGHJK"), which NormalizeCode takes back.
std::string GroupedCode(std::string_view code);

}  // namespace vorq::net
