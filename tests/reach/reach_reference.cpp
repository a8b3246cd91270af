#include "reach/reach_reference.h"

#include <limits>

#include "core/program_folder.h"

namespace vorq::testing {

namespace {

constexpr int64_t kInfinite = std::numeric_limits<int64_t>::max();

std::vector<int32_t> Results(const ReachBoard& b, const std::vector<int64_t>& best) {
  std::vector<int32_t> out(b.Cells(), 0);
  for (int32_t i = 0; i < b.Cells(); ++i) {
    if (b.Exclude[i] != 0 || best[i] == kInfinite || best[i] > b.MaxCost) continue;
    const int64_t v = int64_t{b.MaxCost} + 1 - best[i];
    out[i] = static_cast<int32_t>(std::min<int64_t>(v, std::numeric_limits<int32_t>::max()));
  }
  return out;
}

}  // namespace

std::vector<int32_t> ReferenceNeighbours(int32_t g, int32_t w, int32_t h) {
  const int32_t c = g % w;
  const int32_t r = g / w;
  const bool odd = g % 2 != 0;
  std::vector<int32_t> out;
  if (r > 0) out.push_back(g - w);
  if (c < w - 1 && (odd || r > 0)) out.push_back(odd ? g + 1 : g - w + 1);
  if (c < w - 1 && (!odd || r < h - 1)) out.push_back(odd ? g + w + 1 : g + 1);
  if (r < h - 1) out.push_back(g + w);
  if (c > 0 && (!odd || r < h - 1)) out.push_back(odd ? g + w - 1 : g - 1);
  if (c > 0 && (odd || r > 0)) out.push_back(odd ? g - 1 : g - w - 1);
  return out;
}

std::vector<int32_t> ReferenceToGo(const ReachBoard& b) {
  // C(i): the cheapest sum of Cost over the cells entered from Start to i; never entering a
  // blocked cell.
  std::vector<int64_t> best(b.Cells(), kInfinite);
  best[b.Start] = 0;
  for (bool changed = true; changed;) {
    changed = false;
    for (int32_t g = 0; g < b.Cells(); ++g) {
      if (best[g] == kInfinite) continue;
      for (int32_t n : ReferenceNeighbours(g, b.W, b.H)) {
        if (b.Block[n] > 0) continue;
        const int64_t via = best[g] + b.Cost[n];
        if (via < best[n]) {
          best[n] = via;
          changed = true;
        }
      }
    }
  }
  return Results(b, best);
}

std::vector<int32_t> ReferenceToCome(const ReachBoard& b) {
  // D(n): the cheapest sum of Cost over the cells entered from n to Start (Start's cost
  // included); a step from n into g costs Cost(g) and g must not be blocked.
  std::vector<int64_t> best(b.Cells(), kInfinite);
  best[b.Start] = 0;
  for (bool changed = true; changed;) {
    changed = false;
    for (int32_t g = 0; g < b.Cells(); ++g) {
      if (best[g] == kInfinite || b.Block[g] > 0) continue;
      for (int32_t n : ReferenceNeighbours(g, b.W, b.H)) {
        const int64_t via = best[g] + b.Cost[g];
        if (via < best[n]) {
          best[n] = via;
          changed = true;
        }
      }
    }
  }
  return Results(b, best);
}

ReachLibrary& BuiltReachLibrary() {
  static ReachLibrary library(ProgramFolder());
  return library;
}

namespace {
ReachCall Call(const ReachBoard& b, bool toGo) {
  ReachCall call;
  call.Cost = b.Cost;
  // Stale values everywhere: every entry must be written.
  call.Result.assign(b.Cells(), 0x5A5A5A5A);
  auto& lib = BuiltReachLibrary();
  if (toGo) {
    lib.ToGoArea(call.Cost.data(), call.Result.data(), b.Block.data(), b.Exclude.data(), b.W, b.H,
                 b.Start, b.MaxCost);
  } else {
    lib.ToComeArea(call.Cost.data(), call.Result.data(), b.Block.data(), b.Exclude.data(), b.W, b.H,
                   b.Start, b.MaxCost);
  }
  return call;
}
}  // namespace

ReachCall CallToGo(const ReachBoard& b) {
  return Call(b, true);
}
ReachCall CallToCome(const ReachBoard& b) {
  return Call(b, false);
}

}  // namespace vorq::testing
