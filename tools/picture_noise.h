#pragma once

// The hashing that the picture generators build their noise from: the same inputs always
// give the same values, so the pictures come out the same on every run.

#include <cstdint>

namespace vorq::picture_noise {

inline uint32_t mixBits(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

// A value in [0, 1) for a lattice point and a seed.
inline float hashUnit(int x, int y, uint32_t seed) {
  const uint32_t h = mixBits(static_cast<uint32_t>(x) * 0x9E3779B1U ^
                             mixBits(static_cast<uint32_t>(y) + 0x632BE5ABU * seed));
  return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
}

// The smooth step between lattice points.
inline float smooth(float t) {
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace vorq::picture_noise
