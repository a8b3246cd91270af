/*
 * Turns a position with its generator state, or a unit table, into a 64-bit FNV-1a value by
 * feeding every field as little-endian bytes in a fixed order, so equal inputs always hash alike;
 * WinnerOf reads the city counts.
 */
#include "replay/state_hash.h"

#include <string>

namespace vorq::replay {

namespace {

class Fnv {
 public:
  void Byte(uint8_t b) {
    // Xor first, then multiply by the prime, so the order of bytes changes the result.
    m_h ^= b;
    m_h *= 0x100000001b3ULL;
  }
  void U64(uint64_t v) {
    // Low byte first, always eight bytes.
    for (int k = 0; k < 8; ++k) Byte(static_cast<uint8_t>(v >> (8 * k)));
  }
  void I32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) Byte(static_cast<uint8_t>(u >> (8 * k)));
  }
  template <size_t N>
  void I32s(const std::array<int32_t, N>& a) {
    for (const int32_t v : a) I32(v);
  }
  void Text(const std::string& t) {
    // The length prefix keeps names "ab","c" apart from "a","bc".
    I32(static_cast<int32_t>(t.size()));
    for (const char c : t) Byte(static_cast<uint8_t>(c));
  }
  uint64_t Value() const { return m_h; }

 private:
  uint64_t m_h = 0xcbf29ce484222325ULL;
};

}  // namespace

uint64_t StateHash(const Position& s, uint64_t rngState) {
  Fnv h;
  h.I32(s.CurrentSide);
  h.I32(s.TurnNumber);
  for (int side = 0; side < 2; ++side) {
    const int n = s.UnitCount[side];
    h.I32(n);
    // Units count from 1; an oversized count is hashed as given, but at most kMaxUnits records are
    // read.
    for (int i = 1; i <= n && i <= kMaxUnits; ++i) {
      const UnitRec& u = s.Units[side][i];
      h.I32(u.Cell);
      h.I32(u.Type);
      h.I32(u.Acted);
      h.I32(u.Strength);
      h.I32(u.Experience);
    }
  }
  h.I32s(s.Funds);
  h.I32s(s.CityCount);
  h.I32s(s.FactoryCount);
  h.I32s(s.Terrain);
  h.I32s(s.Occupant);
  h.I32(s.SelectedUnit);
  // The pending cell counts only while a unit is selected: it is left behind afterwards.
  h.I32(s.SelectedUnit != 0 ? s.PendingCell : 0);
  for (const auto& row : s.BattleStats) h.I32s(row);
  h.I32(s.StopRequested);
  h.U64(rngState);
  return h.Value();
}

uint64_t UnitTableSum(const std::array<UnitTypeRec, kUnitTypeCount>& types) {
  Fnv h;
  for (const UnitTypeRec& t : types) {
    h.Text(t.Name);
    h.I32(t.MovePower);
    h.I32s(t.MoveCost);
    h.I32s(t.Attack);
    h.I32s(t.TerrainEffect);
    h.I32(t.Price);
    h.I32(t.MinRange);
    h.I32(t.MaxRange);
  }
  return h.Value();
}

int WinnerOf(const GameState& s) {
  // Blue is tested first, so with both sides cityless kRed wins.
  if (s.CityCount[kBlue] == 0) return kRed;
  if (s.CityCount[kRed] == 0) return kBlue;
  return -1;
}

}  // namespace vorq::replay
