#pragma once

// A campaign battle: a region's map put on the board, and the start of the fight as BLUE, a
// person, against General ドラベル on RED.

#include <cstdint>
#include <functional>

#include "core/game.h"

namespace vorq {

// Makes a map into the game state from a difficulty and a seed, as the map generator does
// (terrain and the starting units' placement codes, the rest reset); false when it could
// not make one.
using MapMaker = std::function<bool(Game& game, int difficulty, int32_t seed)>;

struct GeneratorData;
// The map generator as a MapMaker; the data must outlive it.
MapMaker GeneratorMaker(const GeneratorData& data);

// Generates region i's map with its seed and difficulty and sets the board up under the
// region's name: the window title "Vorq 因縁の戦い：" and the name. RegionIndex becomes i.
// False, after a message, when no map could be made.
bool PrepareRegion(Game& game, int region, const MapMaker& make);

// Starts the battle on the prepared board: a campaign game, BLUE a person who moves first,
// RED General ドラベル, BLUE's march.
void StartCampaignBattle(Game& game);

}  // namespace vorq
