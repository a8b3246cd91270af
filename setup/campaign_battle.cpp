/*
 * Connects the region tables to the map generator and the board. PrepareRegion must succeed first;
 * StartCampaignBattle then only sets the players and the music on the board already made.
 */
#include "setup/campaign_battle.h"

#include <string>

#include "core/board_setup.h"
#include "core/music.h"
#include "core/slot_format.h"
#include "setup/campaign.h"
#include "setup/map_generator.h"

namespace vorq {

MapMaker GeneratorMaker(const GeneratorData& data) {
  return [&data](Game& game, int difficulty, int32_t seed) {
    // Only the generator's success flag is passed on; its other results are dropped.
    return GenerateMap(game, data, difficulty, seed).Ok;
  };
}

bool PrepareRegion(Game& game, int region, const MapMaker& make) {
  GameState& s = game.S;
  if (region < 0 || region >= kRegionCount) return false;
  const auto i = static_cast<size_t>(region);
  game.View.SetBusy(true);
  s.RegionIndex = region;
  // An empty MapMaker counts as a failure and is never called.
  const bool made = make && make(game, RegionDifficulty(region), s.RegionSeeds[i]);
  s.MapFile.clear();
  // The board is set up from the state whether or not a map was made, before the result is
  // checked.
  SetUpBoard(game, "");
  game.View.SetBusy(false);
  if (!made) {
    game.View.ShowMessage("「" + s.RegionNames[i] + "」のマップを作れませんでした。");
    return false;
  }
  game.View.SetCaption(slot::GameCaption(true, s.RegionNames[i]));
  s.MapName = s.RegionNames[i];
  return true;
}

void StartCampaignBattle(Game& game) {
  GameState& s = game.S;
  s.CampaignGame = 1;
  // The players change while the window is disabled, so the change hands no turn over.
  s.WindowEnabled = false;
  game.View.SetWindowEnabled(false);
  s.PlayerChoice = {Person, Dravel};
  game.View.ShowPlayerChoices(Person, Dravel);
  s.WindowEnabled = true;
  game.View.SetWindowEnabled(true);
  GameStartMusic(game);
}

}  // namespace vorq
