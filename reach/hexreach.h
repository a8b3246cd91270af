#pragma once

// hexreach: how cheaply every cell of a hex board can be reached from one cell (ToGoArea)
// or can reach it (ToComeArea) when entering each cell costs a given number of points.
//
// The board has W columns (an even number) and H rows; cell = column + W * row. Every array
// holds W * H 32-bit integers:
//   Cost     points needed to enter each cell (>= 0); a blocked cell's entry is set to
//            2147483647 by the call
//   Result   written whole: for each cell the points left on arrival plus 1, 0 = out of reach
//   Block    > 0 marks a cell that can never be entered
//   Exclude  != 0 forces Result of that cell to 0 (the cell still conducts paths)
// Calls keep nothing from one to the next and may run on several threads at once.

#include <stdint.h>

#if defined(_WIN32)
#define HEXREACH_CALL __stdcall
#if defined(HEXREACH_BUILD)
#define HEXREACH_API __declspec(dllexport)
#else
#define HEXREACH_API __declspec(dllimport)
#endif
#else
// The callee-pops convention exists only on 32-bit x86; elsewhere the platform's one.
#if defined(__i386__)
#define HEXREACH_CALL __attribute__((stdcall))
#else
#define HEXREACH_CALL
#endif
#define HEXREACH_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Result(i) = MaxCost + 1 - C(i), C(i) the cheapest sum of Cost over the cells entered on a
// path from Start to i (Start itself costs nothing); 0 when C(i) > MaxCost. A path may start
// on a blocked cell but never enters one.
HEXREACH_API void HEXREACH_CALL ToGoArea(int32_t* Cost, int32_t* Result, const int32_t* Block,
                                         const int32_t* Exclude, int32_t W, int32_t H,
                                         int32_t Start, int32_t MaxCost);

// Result(i) = MaxCost + 1 - D(i), D(i) the cheapest sum of Cost over the cells entered on a
// path from i to Start (Start's own cost included, i's not); 0 when D(i) > MaxCost. A unit
// may leave a blocked cell but no path passes through one.
HEXREACH_API void HEXREACH_CALL ToComeArea(int32_t* Cost, int32_t* Result, const int32_t* Block,
                                           const int32_t* Exclude, int32_t W, int32_t H,
                                           int32_t Start, int32_t MaxCost);

// The type the game binds both functions as.
typedef void(HEXREACH_CALL* HexReachFunction)(int32_t*, int32_t*, const int32_t*, const int32_t*,
                                              int32_t, int32_t, int32_t, int32_t);

#ifdef __cplusplus
}
#endif
