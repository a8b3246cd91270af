// Names of generated maps: a short phrase whose noun suits the terrain that dominates.

#include "core/text_file.h"
#include "setup/map_generator.h"

namespace vorq {

namespace {
const std::string& Pick(const std::vector<std::string>& words, Random& rng) {
  static const std::string kNone;
  // The draw is made even for an empty list, so later draws stay where they were.
  const float u = rng.Next();
  if (words.empty()) return kNone;
  return words[static_cast<size_t>(WholeOf(u, static_cast<int>(words.size())))];
}

// The noun list for a dominant terrain: sea, mountain, plain and forest have their own.
int NounList(int terrain) {
  switch (terrain) {
    case Sea:
      return 0;
    case Mountain:
      return 1;
    case Plain:
      return 2;
    case Forest:
      return 3;
    default:
      return 4;
  }
}
}  // namespace

int DominantTerrain(const GameState& s) {
  std::array<double, kTerrainCodes> count{};
  for (int c = 0; c < kCells; ++c) count[s.Terrain[c]] += 1;
  // Plain is everywhere and counts half; high mountains add to the mountains they crown.
  const double plain = RoundHalfEven(count[Plain] / 2);
  const double mountain = RoundHalfEven((count[Mountain] + count[HighMountain]) / 1.5);
  count[Plain] = plain;
  count[Mountain] = mountain;
  int best = Plain;
  for (int code = 1; code < kTerrainCodes; ++code) {
    if (count[code] > count[best]) best = code;
  }
  return best;
}

std::string MakeMapName(const GameState& s, const WordLists& words, Random& rng) {
  static const std::vector<std::string> kParticles = {"に", "が", "は", "を", "で"};
  const auto& nouns = words.Nouns[static_cast<size_t>(NounList(DominantTerrain(s)))];
  const std::string particle = Pick(kParticles, rng);
  const std::string& adjective = Pick(words.Adjectives, rng);
  const std::string& noun = Pick(nouns, rng);
  std::string name = adjective + noun + particle;
  name += Pick(words.Adverbs, rng);
  // After を and で the phrase goes on to what is done there.
  if (particle == "を" || particle == "で") name += Pick(words.Verbs, rng);
  return name;
}

}  // namespace vorq
