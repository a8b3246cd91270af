#pragma once

// A whole turn as the operations staff writes it down: every unit's order in the order the
// units act, then what each factory builds. Orders name units by their index for the turn
// (indexes change only when the turn ends) and enemies by theirs.

#include <cstdint>
#include <vector>

namespace vorq::planner {

// Target of an order: an enemy index, or one of these.
inline constexpr int kHoldFire = 0;
inline constexpr int kBestTarget = -1;  // whichever enemy in reach promises the best exchange

struct Order {
  int Unit = 0;  // index of the unit of the side to move
  int Cell = 0;  // where it goes (its own cell to stay)
  int Target = kHoldFire;
  bool operator==(const Order&) const = default;
};

// What a factory builds at the end of the turn; Type -1 builds nothing.
struct Build {
  int Cell = 0;
  int Type = -1;
  bool operator==(const Build&) const = default;
};

struct Plan {
  std::vector<Order> Orders;
  std::vector<Build> Builds;
  bool operator==(const Plan&) const = default;
};

}  // namespace vorq::planner
