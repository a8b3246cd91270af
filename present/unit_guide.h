#pragma once

// The unit guide of the title: one page per unit type with its name and a description of
// five lines (the first begins with two blanks; then a second line, an empty line, what the
// type is strong against and what it is weak against).

#include <array>
#include <string>

#include "core/game_state.h"

namespace vorq {

struct GuidePage {
  const char* Name;
  const char* Line1;
  const char* Line2;
  const char* Strong;
  const char* Weak;
};

extern const std::array<GuidePage, kUnitTypeCount> kUnitGuide;

// The five lines of a type's description, each ended by a line break.
std::string GuideDescription(int type);

}  // namespace vorq
