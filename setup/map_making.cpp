/*
 * Puts generated maps on the board for the wizard, the command line and replayed campaign regions.
 * Both makers clear MapFile, run GenerateMap with retry 0, and call SetUpBoard only when it
 * succeeds. A region map is then renamed after the region. ParseGenerateOption turns the
 * command-line text into the difficulty and seed these makers take.
 */
#include "setup/map_making.h"

#include <charconv>

#include "core/board_setup.h"
#include "setup/campaign.h"

namespace vorq {

int32_t WizardSeed(Random& rng) {
  rng.SeedFromClock();
  // WholeOf maps the draw onto 0 to 59999 before the shift; for example a draw of 0.25 gives 15000
  // - 30000 = -15000.
  return WholeOf(rng.Next(), 60000) - 30000;
}

bool MakeGeneratedMap(Game& game, const GeneratorData& data, int difficulty, int32_t seed) {
  game.S.MapFile.clear();
  const GeneratedMap made = GenerateMap(game, data, difficulty, seed, 0);
  if (!made.Ok) return false;
  SetUpBoard(game, made.Name);
  return true;
}

bool MakeRegionMap(Game& game, const GeneratorData& data, int region, const CampaignRegion& where) {
  game.S.MapFile.clear();
  const GeneratedMap made = GenerateMap(game, data, RegionDifficulty(region), where.Seed, 0);
  if (!made.Ok) return false;
  SetUpBoard(game, "");
  game.View.SetCaption("Vorq：" + where.Name);
  game.S.MapName = where.Name;
  return true;
}

bool ParseGenerateOption(const std::string& text, int& difficulty, int32_t& seed) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) return false;
  // Takes one optional leading '+', then needs the whole rest to parse, with nothing left over, as
  // a number within [lo, hi]. A lone "+" is empty after stripping and fails. Checking on int64_t
  // refuses seeds beyond 32 bits rather than wrapping them. For example "500:-7" gives 500 and -7,
  // while "1001:3" fails.
  const auto whole = [](std::string_view t, int64_t lo, int64_t hi, int64_t& v) {
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return !t.empty() && ec == std::errc() && end == t.data() + t.size() && v >= lo && v <= hi;
  };
  int64_t d = 0, s = 0;
  const std::string_view all(text);
  if (!whole(all.substr(0, colon), 0, 1000, d)) return false;
  if (!whole(all.substr(colon + 1), INT32_MIN, INT32_MAX, s)) return false;
  difficulty = static_cast<int>(d);
  seed = static_cast<int32_t>(s);
  return true;
}

}  // namespace vorq
