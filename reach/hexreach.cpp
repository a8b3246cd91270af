#include "reach/hexreach.h"

#include <stdint.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Both searches are Dijkstra's on a board where the cost of a step depends on one cell only:
// in ToGoArea the cell entered, in ToComeArea (searched backwards from Start) the cell left.
// Cells are taken in order of cost, so the first time a cell is touched is already its
// cheapest: every cell is settled once, the answer is exact whatever the costs (zero
// included) and no pending step is ever lost. Costs above the limit can never be paid and do
// not count.
//
// Move costs are a handful of small whole numbers, so on boards like the game's the cells of
// one cost level are found all at once, as bit sets: the cells at level d are the neighbours
// of level d - c that cost c to enter, for each cost c on the board. Other boards (many
// different costs, very wide boards) take the cells one by one from buckets by cost (Dial's
// queue), and boards with steps dearer than 255 from a binary heap.
//
// The searches run on a copy of the board framed by a border of cells that are never
// entered, so the six neighbours of a cell lie at fixed offsets and need no edge tests.

namespace {

constexpr int32_t kBlockedCost = 2147483647;
constexpr int32_t kMaxBucketStep = 255;  // dearer usable steps go to the heap
constexpr int32_t kUnseen = -2;          // dist of a cell not touched yet
constexpr int32_t kWall = -1;            // dist of the frame, and of blocked cells in ToGoArea

// Working storage, one set per thread, reused from call to call. Every call sets up what it
// reads, so nothing carries over from one call to the next.
struct Work {
  std::vector<int32_t> cost;   // per framed cell; -1 = blocked in ToComeArea
  std::vector<uint8_t> small;  // per framed cell: its cost when it is usable and below 255
  std::vector<int32_t> dist;   // cheapest cost, kUnseen or kWall
  std::vector<int32_t> heads;  // bucket -> first entry
  std::vector<std::pair<int32_t, int32_t>> pool;  // bucket entries: cell, next entry
  std::vector<std::pair<int32_t, int32_t>> heap;  // cost, cell
  std::vector<uint64_t> bits;                     // the bit sets of the level search
  int bitsWords = 0;                              // their layout: words per set
};

thread_local Work t_work;

// Dial's queue. Pending costs all lie within one step of the cheapest, so with a ring longer
// than the dearest step no two pending costs share a bucket.
class BucketQueue {
 public:
  BucketQueue(Work& work, int32_t dearestStep, int32_t cells) : m_w(work) {
    int32_t size = 1;
    while (size <= dearestStep) size <<= 1;
    m_mask = size - 1;
    if (static_cast<int32_t>(m_w.heads.size()) < size) m_w.heads.resize(size);
    std::fill_n(m_w.heads.begin(), size, -1);
    if (static_cast<int32_t>(m_w.pool.size()) < cells) m_w.pool.resize(cells);  // one each
    m_heads = m_w.heads.data();
    m_pool = m_w.pool.data();
  }
  void Push(int32_t cell, int32_t key) {
    int32_t& head = m_heads[key & m_mask];
    m_pool[m_used] = {cell, head};
    head = m_used++;
  }
  int32_t Pop() {
    if (m_taken == m_used) return -1;  // every entry made was taken
    while (m_heads[m_cursor & m_mask] < 0) ++m_cursor;
    int32_t& head = m_heads[m_cursor & m_mask];
    const auto [cell, next] = m_pool[head];
    head = next;
    ++m_taken;
    return cell;
  }
  int32_t Key() const { return m_cursor; }

 private:
  Work& m_w;
  int32_t* m_heads;
  std::pair<int32_t, int32_t>* m_pool;
  int32_t m_mask = 0;
  int32_t m_used = 0;
  int32_t m_taken = 0;
  int32_t m_cursor = 0;
};

// Binary heap of (cost, cell), for boards with dear steps.
class HeapQueue {
 public:
  explicit HeapQueue(Work& work) : m_w(work) { m_w.heap.clear(); }
  void Push(int32_t cell, int32_t key) {
    m_w.heap.emplace_back(key, cell);
    std::push_heap(m_w.heap.begin(), m_w.heap.end(), std::greater<>());
  }
  int32_t Pop() {
    if (m_w.heap.empty()) return -1;
    std::pop_heap(m_w.heap.begin(), m_w.heap.end(), std::greater<>());
    m_key = m_w.heap.back().first;
    const int32_t cell = m_w.heap.back().second;
    m_w.heap.pop_back();
    return cell;
  }
  int32_t Key() const { return m_key; }

 private:
  Work& m_w;
  int32_t m_key = 0;
};

// The framed board: fw columns (W + 2); cell parity as the game numbers cells.
struct Frame {
  int32_t fw;
  int32_t start;
  int32_t maxCost;
  int32_t parityShift;  // framed cell f is an odd cell of the game when (f + shift) is odd
};

// Cheapest costs from (toGo) or to (!toGo) the start into dist, for the cells within the
// limit.
template <bool toGo, class Queue>
void Search(const Frame& f, Work& work, Queue& queue) {
  const int32_t* cost = work.cost.data();
  int32_t* dist = work.dist.data();
  const int64_t limit = f.maxCost;
  const int32_t fw = f.fw;
  // Down, lower left, upper left, up, upper right, lower right; odd columns stand half a
  // tile higher.
  const int32_t oddSteps[6] = {-fw, 1, fw + 1, fw, fw - 1, -1};
  const int32_t evenSteps[6] = {-fw, -fw + 1, 1, fw, -1, -fw - 1};

  if constexpr (toGo) {
    // Cells wait under their own cost; each step pays the cost of the cell it enters.
    dist[f.start] = 0;
    queue.Push(f.start, 0);
    for (int32_t g = queue.Pop(); g >= 0; g = queue.Pop()) {
      const int64_t dg = queue.Key();
      const int32_t* steps = ((g + f.parityShift) & 1) != 0 ? oddSteps : evenSteps;
      for (int k = 0; k < 6; ++k) {
        const int32_t n = g + steps[k];
        if (dist[n] != kUnseen) continue;
        const int64_t d = dg + cost[n];
        if (d > limit) continue;
        dist[n] = static_cast<int32_t>(d);
        queue.Push(n, dist[n]);
      }
    }
  } else {
    // Searching backwards from the start: a neighbour reaches the start through g by paying
    // g's cost on top of g's own cost to the start. Cells wait under that sum; a blocked
    // cell, or one whose sum is beyond the limit, is reached but leads nowhere.
    auto leads = [&](int32_t g, int64_t dg) {
      const int32_t c = cost[g];
      if (c >= 0 && dg + c <= limit) queue.Push(g, static_cast<int32_t>(dg + c));
    };
    dist[f.start] = 0;
    leads(f.start, 0);
    for (int32_t g = queue.Pop(); g >= 0; g = queue.Pop()) {
      const int32_t e = queue.Key();
      const int32_t* steps = ((g + f.parityShift) & 1) != 0 ? oddSteps : evenSteps;
      for (int k = 0; k < 6; ++k) {
        const int32_t n = g + steps[k];
        if (dist[n] != kUnseen) continue;
        dist[n] = e;
        leads(n, e);
      }
    }
  }
}

// --- The level search -------------------------------------------------------------------

constexpr int kMaxWords = 16;                           // framed boards up to 1024 cells
constexpr int kMaxClasses = 16;                         // different usable costs
constexpr int kRing = 256;                              // levels kept: more than the dearest step
constexpr int kSets = kMaxClasses + 1 + 1 + kRing + 4;  // classes, a spare, unseen, ring, scratch

// Bit sets of nw words over the framed board, each with a zero word before and after so that
// shifting needs no end tests. The storage is zeroed whenever its layout changes and the
// guard words are never written.
class LevelBits {
 public:
  LevelBits(Work& work, int nw) : m_stride(nw + 2) {
    const size_t words = static_cast<size_t>(m_stride) * kSets;
    if (work.bits.size() < words || work.bitsWords != nw) {
      work.bits.assign(std::max(words, work.bits.size()), 0);
      work.bitsWords = nw;
    }
    m_base = work.bits.data() + 1;
  }
  uint64_t* Class(int k) { return Set(k); }  // k = kMaxClasses: the cells that cost nothing
  uint64_t* Unseen() { return Set(kMaxClasses + 1); }
  uint64_t* Level(int32_t d) { return Set(kMaxClasses + 2 + (d & (kRing - 1))); }
  uint64_t* Scratch(int k) { return Set(kMaxClasses + 2 + kRing + k); }

 private:
  uint64_t* Set(int k) { return m_base + static_cast<size_t>(k) * m_stride; }
  int m_stride;
  uint64_t* m_base;
};

inline void SetBit(uint64_t* b, int32_t p) {
  b[p >> 6] |= uint64_t{1} << (p & 63);
}

// out = the neighbours of the cells in x (x holds board cells only, so nothing falls off the
// frame). Every cell reaches left, right, up and down; odd cells also the cells beside the
// one above, even cells those beside the one below. The cells beside an odd cell are even,
// so those are the horizontal neighbours on even places, moved up one row.
struct Neighbourhood {
  int nw;
  int fw;
  uint64_t oddPlaces;  // the game's odd cells within a word (the same in every word)

  void operator()(const uint64_t* x, uint64_t* out) const {
    uint64_t hBuf[kMaxWords + 2];
    uint64_t upBuf[kMaxWords + 2];
    uint64_t downBuf[kMaxWords + 2];
    uint64_t* h = hBuf + 1;
    uint64_t* up = upBuf + 1;
    uint64_t* down = downBuf + 1;
    h[-1] = h[nw] = up[-1] = up[nw] = down[-1] = down[nw] = 0;
    for (int i = 0; i < nw; ++i) {
      h[i] = (x[i] << 1) | (x[i - 1] >> 63) | (x[i] >> 1) | (x[i + 1] << 63);
    }
    for (int i = 0; i < nw; ++i) {
      up[i] = x[i] | (h[i] & ~oddPlaces);
      down[i] = x[i] | (h[i] & oddPlaces);
    }
    const int k = fw;
    for (int i = 0; i < nw; ++i) {
      out[i] = h[i] | (up[i] << k) | (up[i - 1] >> (64 - k)) | (down[i] >> k) |
               (down[i + 1] << (64 - k));
    }
  }
};

inline bool Empty(const uint64_t* x, int nw) {
  uint64_t any = 0;
  for (int i = 0; i < nw; ++i) any |= x[i];
  return any == 0;
}

// Gives every cell of x the cost d.
inline void Record(const uint64_t* x, int nw, int32_t d, int32_t* dist) {
  for (int i = 0; i < nw; ++i) {
    for (uint64_t w = x[i]; w != 0; w &= w - 1) dist[i * 64 + __builtin_ctzll(w)] = d;
  }
}

struct Classes {
  int count = 0;
  bool zero = false;  // some cells cost nothing
  int32_t cost[kMaxClasses];
};

// The level search; dist holds kUnseen for the cells to find.
template <bool toGo>
void LevelSearch(const Frame& f, LevelBits& bits, const Classes& classes, int32_t dearest,
                 const Neighbourhood& around, int32_t* dist) {
  const int nw = around.nw;
  uint64_t* unseen = bits.Unseen();
  uint64_t* s = bits.Scratch(0);      // the cells of this level
  uint64_t* fresh = bits.Scratch(1);  // cells just found
  uint64_t* near = bits.Scratch(2);   // their neighbours
  uint64_t* from = bits.Scratch(3);   // ToComeArea: the cells stepped from at this level
  const uint64_t* zero = classes.zero ? bits.Class(kMaxClasses) : nullptr;
  // Levels kept: in ToGoArea the neighbours of each level, in ToComeArea the level itself.
  bool filled[kRing];
  int32_t last = 0;  // the last level that found cells

  for (int64_t d = 0; d <= f.maxCost && d - last <= dearest; ++d) {
    const int32_t level = static_cast<int32_t>(d);
    std::fill_n(s, nw, 0);
    if constexpr (toGo) {
      // Entering a cell of cost c from a cell of level d - c.
      if (level == 0) {
        SetBit(s, f.start);
      } else {
        for (int k = 0; k < classes.count; ++k) {
          const int32_t c = classes.cost[k];
          if (c > level || !filled[(level - c) & (kRing - 1)]) continue;
          const uint64_t* prev = bits.Level(level - c);
          const uint64_t* cls = bits.Class(k);
          for (int i = 0; i < nw; ++i) s[i] |= prev[i] & cls[i] & unseen[i];
        }
        for (int i = 0; i < nw; ++i) unseen[i] &= ~s[i];
      }
      // Cells free to enter join the level of their neighbour.
      if (zero != nullptr) {
        std::copy_n(s, nw, fresh);
        while (!Empty(fresh, nw)) {
          around(fresh, near);
          for (int i = 0; i < nw; ++i) {
            fresh[i] = near[i] & zero[i] & unseen[i];
            unseen[i] &= ~fresh[i];
            s[i] |= fresh[i];
          }
        }
      }
      const bool found = !Empty(s, nw);
      filled[level & (kRing - 1)] = found;
      if (!found) continue;
      last = level;
      Record(s, nw, level, dist);
      around(s, bits.Level(level));
    } else {
      // Cells left at this level: those of level d - c that cost c, and (cost 0) those of
      // this level. Their neighbours not reached yet reach the start for d.
      if (level == 0) {
        SetBit(s, f.start);
        for (int i = 0; i < nw; ++i) from[i] = zero != nullptr ? s[i] & zero[i] : 0;
      } else {
        std::fill_n(from, nw, 0);
        for (int k = 0; k < classes.count; ++k) {
          const int32_t c = classes.cost[k];
          if (c > level || !filled[(level - c) & (kRing - 1)]) continue;
          const uint64_t* prev = bits.Level(level - c);
          const uint64_t* cls = bits.Class(k);
          for (int i = 0; i < nw; ++i) from[i] |= prev[i] & cls[i];
        }
      }
      while (!Empty(from, nw)) {
        around(from, near);
        for (int i = 0; i < nw; ++i) {
          const uint64_t got = near[i] & unseen[i];
          unseen[i] &= ~got;
          s[i] |= got;
          from[i] = zero != nullptr ? got & zero[i] : 0;
        }
      }
      const bool found = !Empty(s, nw);
      filled[level & (kRing - 1)] = found;
      if (!found) continue;
      last = level;
      Record(s, nw, level, dist);
      std::copy_n(s, nw, bits.Level(level));
    }
  }
}

constexpr uint8_t kNoClass = 255;  // the small cost of a cell that is never left or entered

// The bits of 64 cells from p on: which have the small cost c, and which are still unseen.
inline uint64_t CostBits(const uint8_t* small, int32_t p, uint8_t c) {
#if defined(__SSE2__)
  const __m128i v = _mm_set1_epi8(static_cast<char>(c));
  uint64_t m = 0;
  for (int q = 0; q < 4; ++q) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(small + p + 16 * q));
    m |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, v))))
         << (16 * q);
  }
  return m;
#else
  uint64_t m = 0;
  for (int j = 0; j < 64; ++j) m |= static_cast<uint64_t>(small[p + j] == c) << j;
  return m;
#endif
}

inline uint64_t UnseenBits(const int32_t* dist, int32_t p) {
#if defined(__SSE2__)
  const __m128i v = _mm_set1_epi32(kUnseen);
  uint64_t m = 0;
  for (int q = 0; q < 16; ++q) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dist + p + 4 * q));
    m |= static_cast<uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(x, v)))) << (4 * q);
  }
  return m;
#else
  uint64_t m = 0;
  for (int j = 0; j < 64; ++j) m |= static_cast<uint64_t>(dist[p + j] == kUnseen) << j;
  return m;
#endif
}

// Sets up and runs the level search when the board suits it; false when it does not. The
// framed arrays reach to a whole number of words, the part past the board a wall.
template <bool toGo>
bool TryLevelSearch(const Frame& f, Work& work, int nw, int32_t dearest) {
  if (nw > kMaxWords || f.fw + 1 >= 64 || dearest >= kNoClass) return false;
  const uint8_t* small = work.small.data();
  int32_t* dist = work.dist.data();

  LevelBits bits(work, nw);
  uint64_t* unseen = bits.Unseen();
  for (int i = 0; i < nw; ++i) unseen[i] = UnseenBits(dist, i * 64);

  // Each cost that can be paid gets a class of its own; cost 0 is kept apart. With few
  // possible costs each is simply tried; otherwise a table says which occur.
  constexpr int32_t kTryAll = 16;
  bool present[kNoClass + 1];
  if (dearest > kTryAll) {
    std::fill_n(present, dearest + 1, false);
    for (int32_t p = f.fw; p < nw * 64 - f.fw; ++p) present[small[p]] = true;
  }
  Classes classes;
  for (int32_t c = 0; c <= dearest; ++c) {
    if (dearest > kTryAll && !present[c]) continue;
    if (c > 0 && classes.count == kMaxClasses) return false;
    uint64_t* cls = bits.Class(c == 0 ? kMaxClasses : classes.count);
    uint64_t any = 0;
    for (int i = 0; i < nw; ++i) {
      cls[i] = CostBits(small, i * 64, static_cast<uint8_t>(c));
      any |= cls[i];
    }
    if (any == 0) continue;
    if (c == 0) {
      classes.zero = true;
    } else {
      classes.cost[classes.count++] = c;
    }
  }
  unseen[f.start >> 6] &= ~(uint64_t{1} << (f.start & 63));

  // Framed cell p is odd in the game's numbering when p + parityShift is odd; 64 is even, so
  // every word has the same pattern.
  const uint64_t oddPlaces = f.parityShift != 0 ? 0x5555555555555555u : 0xAAAAAAAAAAAAAAAAu;
  const Neighbourhood around{nw, f.fw, oddPlaces};
  dist[f.start] = 0;
  LevelSearch<toGo>(f, bits, classes, dearest, around, dist);
  return true;
}

template <bool toGo>
void Reach(int32_t* cost, int32_t* result, const int32_t* block, const int32_t* exclude, int32_t w,
           int32_t h, int32_t start, int32_t maxCost) {
  if (w <= 0 || h <= 0) return;
  const int64_t cells64 = static_cast<int64_t>(w) * h;
  const int64_t framed64 = static_cast<int64_t>(w + 2) * (h + 2);
  if (framed64 > 2147483647 / 8) return;  // no board of ours comes near
  const int32_t cells = static_cast<int32_t>(cells64);

  // Nothing is in reach with a negative limit, and a start off the board reaches nothing.
  if (maxCost < 0 || start < 0 || start >= cells) {
    for (int32_t i = 0; i < cells; ++i) {
      if (block[i] > 0) cost[i] = kBlockedCost;
      result[i] = 0;
    }
    return;
  }

  const int32_t fw = w + 2;
  const int32_t framed = static_cast<int32_t>(framed64);
  const int nw = (framed + 63) / 64;
  const int32_t padded = nw * 64;  // whole words for the level search
  Work& work = t_work;
  if (static_cast<int32_t>(work.dist.size()) < padded) {
    work.cost.resize(padded);
    work.small.resize(padded);
    work.dist.resize(padded);
  }
  int32_t* __restrict dist = work.dist.data();
  int32_t* __restrict fcost = work.cost.data();
  uint8_t* __restrict small = work.small.data();

  // The frame is wall; a blocked cell costs more than any limit (the caller sees its Cost
  // changed) and is a wall for ToGoArea. A cost below 0 is not allowed; it counts as 0
  // rather than send the search astray.
  std::fill_n(dist, fw, kWall);
  std::fill_n(dist + framed - fw, padded - framed + fw, kWall);
  std::fill_n(small, fw, kNoClass);
  std::fill_n(small + framed - fw, padded - framed + fw, kNoClass);
  int32_t dearest = 0;
  for (int32_t r = 0; r < h; ++r) {
    int32_t* __restrict rowCost = cost + r * w;
    const int32_t* __restrict rowBlock = block + r * w;
    const int32_t f0 = (r + 1) * fw + 1;
    dist[f0 - 1] = dist[f0 + w] = kWall;
    small[f0 - 1] = small[f0 + w] = kNoClass;
    // Without branches, so the compiler can work on several cells at once. ToGoArea never
    // enters a blocked cell (a blocked start is left, never re-entered); ToComeArea may
    // reach one but never goes on through it.
    for (int32_t c = 0; c < w; ++c) {
      const int32_t given = rowCost[c];
      const int32_t blocked = -static_cast<int32_t>(rowBlock[c] > 0);  // all ones or 0
      const int32_t step = given & ~(given >> 31);
      const int32_t usable = ~blocked & -static_cast<int32_t>(step <= maxCost);
      const int32_t smallOk = usable & -static_cast<int32_t>(step < kNoClass);
      rowCost[c] = (blocked & kBlockedCost) | (~blocked & given);
      fcost[f0 + c] = step | blocked;
      dist[f0 + c] = toGo ? (kUnseen ^ ((kUnseen ^ kWall) & blocked)) : kUnseen;
      small[f0 + c] = static_cast<uint8_t>((step & smallOk) | (kNoClass & ~smallOk));
      const int32_t paid = step & usable;
      dearest = paid > dearest ? paid : dearest;
    }
  }

  const int32_t sr = start / w;
  const Frame frame{fw, (sr + 1) * fw + 1 + start % w, maxCost, (w + 3) & 1};
  if (TryLevelSearch<toGo>(frame, work, nw, dearest)) {
    // done
  } else if (dearest <= kMaxBucketStep) {
    BucketQueue queue(work, dearest, framed);
    Search<toGo>(frame, work, queue);
  } else {
    HeapQueue queue(work);
    Search<toGo>(frame, work, queue);
  }

  // Points left plus 1; with the whole 32-bit range as the limit a free path would leave one
  // more than a 32-bit number holds, so it stays at the largest.
  const bool whole = maxCost == kBlockedCost;
  const int32_t top = whole ? maxCost : maxCost + 1;
  const int32_t shift = whole ? 1 : 0;
  for (int32_t r = 0; r < h; ++r) {
    const int32_t* __restrict rowDist = dist + (r + 1) * fw + 1;
    int32_t* __restrict rowResult = result + r * w;
    const int32_t* __restrict rowExclude = exclude + r * w;
    for (int32_t c = 0; c < w; ++c) {
      const int32_t d = rowDist[c];
      const int32_t shown =
          -static_cast<int32_t>(d >= 0) & -static_cast<int32_t>(rowExclude[c] == 0);
      const int32_t paid = d - shift > 0 ? d - shift : 0;
      rowResult[c] = (top - paid) & shown;
    }
  }
}

}  // namespace

extern "C" {

HEXREACH_API void HEXREACH_CALL ToGoArea(int32_t* Cost, int32_t* Result, const int32_t* Block,
                                         const int32_t* Exclude, int32_t W, int32_t H,
                                         int32_t Start, int32_t MaxCost) {
  Reach<true>(Cost, Result, Block, Exclude, W, H, Start, MaxCost);
}

HEXREACH_API void HEXREACH_CALL ToComeArea(int32_t* Cost, int32_t* Result, const int32_t* Block,
                                           const int32_t* Exclude, int32_t W, int32_t H,
                                           int32_t Start, int32_t MaxCost) {
  Reach<false>(Cost, Result, Block, Exclude, W, H, Start, MaxCost);
}

}  // extern "C"
