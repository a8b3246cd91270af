#pragma once

// A plain reference for the reach library: Bellman-Ford over the paths as the game defines
// them, in 64-bit numbers, sharing no code with the library.

#include <cstdint>
#include <vector>

#include "core/reach_library.h"

namespace vorq::testing {

struct ReachBoard {
  int32_t W = 20;
  int32_t H = 15;
  std::vector<int32_t> Cost;
  std::vector<int32_t> Block;
  std::vector<int32_t> Exclude;
  int32_t Start = 0;
  int32_t MaxCost = 0;

  ReachBoard() = default;
  ReachBoard(int32_t w, int32_t h, int32_t cost)
      : W(w), H(h), Cost(w * h, cost), Block(w * h, 0), Exclude(w * h, 0) {}
  int32_t Cells() const { return W * H; }
};

// The neighbours of g in the library's order: down, lower left, upper left, up, upper right,
// lower right (cell parity is column parity on an even-width board).
std::vector<int32_t> ReferenceNeighbours(int32_t g, int32_t w, int32_t h);

// Expected Result of ToGoArea / ToComeArea.
std::vector<int32_t> ReferenceToGo(const ReachBoard& b);
std::vector<int32_t> ReferenceToCome(const ReachBoard& b);

// The library bound from the test program's folder, where the build puts it.
ReachLibrary& BuiltReachLibrary();

// Calls the library on a copy of the board; the copy's Cost shows what the call changed.
struct ReachCall {
  std::vector<int32_t> Result;
  std::vector<int32_t> Cost;
};
ReachCall CallToGo(const ReachBoard& b);
ReachCall CallToCome(const ReachBoard& b);

}  // namespace vorq::testing
