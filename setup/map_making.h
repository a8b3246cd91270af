#pragma once

// Generated maps as the wizard and the command line put them on the board: from the wizard's
// fresh seed and difficulty bar, from a kept map's numbers, or as a won campaign region again.

#include <cstdint>
#include <string>

#include "core/game.h"
#include "setup/map_catalogue.h"
#include "setup/map_generator.h"

namespace vorq {

// Said when no attempt of a seed gave a playable map.
inline constexpr const char* kUnusableSeed =
    "この番号からは戦場を作れませんでした。別の番号でもう一度お試しください。";

// The wizard's seed: the generator seeded from the clock, then one draw taken to a whole
// number from -30000 to 29999.
int32_t WizardSeed(Random& rng);

// Clears MapFile, generates the map and sets up the board under the map's own name. False
// (and nothing set up) for an unusable seed.
bool MakeGeneratedMap(Game& game, const GeneratorData& data, int difficulty, int32_t seed);
// A won campaign region again, the very map the campaign played there (its difficulty and
// seed), set up without a name, then the caption "Vorq：" and the region's name.
bool MakeRegionMap(Game& game, const GeneratorData& data, int region, const CampaignRegion& where);

// "--generate DIFFICULTY:SEED": the difficulty 0 to 1000 and a 32-bit seed; false for any
// other text.
bool ParseGenerateOption(const std::string& text, int& difficulty, int32_t& seed);

}  // namespace vorq
