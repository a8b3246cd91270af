#include "net/join_code.h"

#include <chrono>
#include <random>

namespace vorq::net {

namespace {

// The generator's 64-bit state from several draws of the system's entropy, so that no
// 32-bit seed (a few thousand million codes) limits what an eavesdropper must try.
uint64_t EntropyState() {
  uint64_t state =
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  try {
    std::random_device device;
    for (int i = 0; i < 4; ++i) state = (state << 17 | state >> 47) ^ device();
  } catch (const std::exception&) {
    // No entropy device: the clock alone.
  }
  return state ^
         static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) *
             0x9E3779B97F4A7C15ULL;
}

}  // namespace

std::string NewJoinCode() {
  Random own;
  own.SetState(EntropyState());
  return NewJoinCode(own);
}

std::string NewJoinCode(Random& own) {
  std::string code;
  while (code.size() < kCodeLength) {
    // Rejection keeps every letter equally likely: 31 does not divide 2^32.
    const uint32_t bits = own.NextBits();
    const uint32_t limit = UINT32_MAX - UINT32_MAX % kCodeAlphabet.size();
    if (bits >= limit) continue;
    code += kCodeAlphabet[bits % kCodeAlphabet.size()];
  }
  return code;
}

NonceSource::NonceSource() {
  m_rng.SetState(EntropyState());
}

Nonce NonceSource::Next() {
  Nonce n{};
  for (size_t i = 0; i < n.size(); i += 4) {
    const uint32_t bits = m_rng.NextBits();
    for (size_t k = 0; k < 4; ++k) n[i + k] = static_cast<uint8_t>(bits >> (8 * k));
  }
  return n;
}

std::optional<std::string> NormalizeCode(std::string_view typed) {
  std::string code;
  for (char c : typed) {
    if (c == ' ' || c == '-') continue;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (kCodeAlphabet.find(c) == std::string_view::npos) return std::nullopt;
    code += c;
  }
  if (code.size() < 8 || code.size() > 64) return std::nullopt;
  return code;
}

std::string GroupedCode(std::string_view code) {
  std::string out;
  for (size_t i = 0; i < code.size(); ++i) {
    if (i > 0 && i % 5 == 0) out += '-';
    out += code[i];
  }
  return out;
}

}  // namespace vorq::net
