#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/board_setup.h"
#include "core/map_format.h"
#include "core/reach_from.h"
#include "setup/map_generator.h"
#include "support/test_support.h"

namespace vorq::testing {
namespace {

const GeneratorData& OurData() {
  static const GeneratorData data = [] {
    TestGame t;
    std::string error;
    auto d = LoadGeneratorData(t.game.DataDir(), error);
    EXPECT_TRUE(d) << error;
    return d.value_or(GeneratorData{});
  }();
  return data;
}

struct Map {
  GeneratedMap result;
  std::array<int32_t, kCells> terrain{};
  std::array<int32_t, kCells + 1> occupant{};
  bool operator==(const Map& o) const {
    return result.Ok == o.result.Ok && result.Name == o.result.Name &&
           result.Attempts == o.result.Attempts && terrain == o.terrain && occupant == o.occupant;
  }
};

Map Generate(TestGame& t, int difficulty, int32_t seed, int retry = 0) {
  Map m;
  m.result = GenerateMap(t.game, OurData(), difficulty, seed, retry);
  m.terrain = t.s.Terrain;
  m.occupant = t.s.Occupant;
  return m;
}

// The capital of a side: its city with the three factories beside it, in the columns and rows
// where the capitals are placed; kNoCell if there is none.
int Capital(const GameState& s, int side) {
  const int city = side == kBlue ? BlueCity : RedCity;
  const int factory = side == kBlue ? BlueFactory : RedFactory;
  const int dc = side == kBlue ? 1 : -1, dr = side == kBlue ? 1 : -1;
  const int firstCol = side == kBlue ? 2 : 16, firstRow = side == kBlue ? 1 : 4;
  for (int col = firstCol; col <= firstCol + 1; ++col) {
    for (int row = firstRow; row <= firstRow + 8; ++row) {
      const int c = col + kColumns * row;
      if (s.Terrain[c] == city && s.Terrain[c + dc] == factory &&
          s.Terrain[c + kColumns * dr] == factory && s.Terrain[c + dc + kColumns * dr] == factory)
        return c;
    }
  }
  return kNoCell;
}

TEST(GenerateMap, SamePairSameMapAlsoAfterRetries) {
  TestGame t;
  // A seed whose first attempt fails.
  int32_t retried = 0;
  for (int32_t seed = 1; seed < 400 && !retried; ++seed) {
    if (Generate(t, 650, seed).result.Attempts > 1) retried = seed;
  }
  ASSERT_NE(retried, 0);
  const std::pair<int, int32_t> pairs[] = {{650, retried}, {500, 1}, {0, -30000}, {1000, 29999}};
  for (auto [d, seed] : pairs) {
    const Map first = Generate(t, d, seed);
    Generate(t, 500 - d / 2, seed + 17);  // something else in between
    const Map again = Generate(t, d, seed);
    EXPECT_TRUE(first.result.Ok);
    EXPECT_TRUE(first == again) << d << ":" << seed;
    // Attempt R of seed S is the first attempt of seed S - R.
    const int r = first.result.Attempts - 1;
    Map viaRetry = Generate(t, d, seed, r);
    Map viaSeed = Generate(t, d, seed - r);
    EXPECT_EQ(viaRetry.result.Attempts, 1);
    viaRetry.result.Attempts = viaSeed.result.Attempts = first.result.Attempts;
    EXPECT_TRUE(viaRetry == first) << d << ":" << seed;
    EXPECT_TRUE(viaSeed == first) << d << ":" << seed;
  }
}

// Golden maps: a change to the order or number of draws, to the pieces or to the word lists
// shows here. When such a change is meant, write them again with
//   VORQ_UPDATE_GOLDEN=1 build/vorq-tests-setup --gtest_filter='GenerateMap.GoldenMaps'
// and look at the difference before committing it.
std::string Describe(const GameState& s, int d, int32_t seed, const GeneratedMap& r) {
  std::array<int, kCells> terrain{};
  std::copy(s.Terrain.begin(), s.Terrain.end(), terrain.begin());
  std::ostringstream out;
  out << "difficulty " << d << "\nseed " << seed << "\nattempts " << r.Attempts << "\n";
  // The grid as on screen, as in a map file: row 14 first, column 19 first.
  std::string grid = mapfile::Write(r.Name, terrain);
  grid.erase(std::remove(grid.begin(), grid.end(), '\r'), grid.end());
  out << "name " << grid;
  for (int c = 0; c < kCells; ++c) {
    if (s.Occupant[c]) out << "unit " << c << " " << s.Occupant[c] << "\n";
  }
  return out.str();
}

TEST(GenerateMap, GoldenMaps) {
  const std::filesystem::path folder = std::filesystem::path(VORQ_TESTS_SOURCE_DIR) / "golden";
  const bool update = std::getenv("VORQ_UPDATE_GOLDEN") != nullptr;
  const std::pair<int, int32_t> pairs[] = {{500, 1},    {181, 12345}, {1000, -30000}, {0, 29999},
                                           {850, 4321}, {350, 777},   {650, 2096}};
  TestGame t;
  for (auto [d, seed] : pairs) {
    const auto r = GenerateMap(t.game, OurData(), d, seed);
    const std::string text = Describe(t.s, d, seed, r);
    const auto file = folder / ("map_" + std::to_string(d) + "_" + std::to_string(seed) + ".txt");
    if (update) {
      std::filesystem::create_directories(folder);
      std::ofstream(file, std::ios::binary) << text;
      continue;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    const std::string expected((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, expected) << file;
  }
}

// What a difficulty allows each side beyond its capital (a city and three factories).
struct Allowance {
  int difficulty;
  int sideCities[2];     // at most
  int sideFactories[2];  // at most
  bool units[2];         // starting units possible
};

TEST(GenerateMap, ThousandsOfMapsArePlayableAndWithinTheLimits) {
  const Allowance table[] = {
      {500, {1, 1}, {0, 0}, {false, false}}, {1000, {9, 1}, {2, 0}, {true, false}},
      {0, {1, 9}, {0, 2}, {false, true}},    {181, {1, 6}, {0, 1}, {false, true}},
      {216, {1, 5}, {0, 1}, {false, true}},  {350, {1, 3}, {0, 0}, {false, true}},
      {650, {3, 1}, {0, 0}, {true, false}},  {850, {6, 1}, {1, 0}, {true, false}},
      {559, {1, 1}, {0, 0}, {false, false}}, {-40, {1, 9}, {0, 2}, {false, true}},
      {1400, {9, 1}, {2, 0}, {true, false}}, {980, {9, 1}, {2, 0}, {true, false}},
  };
  TestGame t;
  int mostCities = 0, mostFactories = 0, units = 0;
  for (const auto& row : table) {
    for (int32_t seed = -30000; seed < 30000; seed += 240) {  // 250 seeds
      const std::string where = std::to_string(row.difficulty) + ":" + std::to_string(seed);
      const auto r = GenerateMap(t.game, OurData(), row.difficulty, seed);
      ASSERT_TRUE(r.Ok) << where;
      ASSERT_GE(r.Attempts, 1);
      ASSERT_FALSE(r.Name.empty());
      std::array<int, kCells> terrain{};
      std::copy(t.s.Terrain.begin(), t.s.Terrain.end(), terrain.begin());
      const int cities = mapfile::CountCities(terrain);
      const int factories = mapfile::CountFactories(terrain);
      ASSERT_LE(cities, mapfile::kMaxCities) << where;
      ASSERT_LE(factories, mapfile::kMaxFactories) << where;
      mostCities = std::max(mostCities, cities);
      mostFactories = std::max(mostFactories, factories);

      // Both capitals stand where they belong, and a tank can drive from one to the other.
      const int blue = Capital(t.s, kBlue), red = Capital(t.s, kRed);
      ASSERT_NE(blue, kNoCell) << where;
      ASSERT_NE(red, kNoCell) << where;
      t.s.CellWork.fill(0);
      ReachFrom(t.game, blue, kTank, 60);
      ASSERT_GT(t.s.CellWork[red], 0) << where;

      // Starting units stand on their own side's cities.
      std::array<int, 2> unitCount{};
      for (int c = 0; c < kCells; ++c) {
        const int code = t.s.Occupant[c];
        if (!code) continue;
        const int side = (code - 1) / 100, type = (code - 1) % 100;
        ASSERT_TRUE(side == kBlue || side == kRed) << where;
        ASSERT_LT(type, kUnitTypeCount) << where;
        ASSERT_EQ(t.s.Terrain[c], side == kBlue ? BlueCity : RedCity) << where;
        ++unitCount[side];
      }
      SetUpBoard(t.game, r.Name);
      ASSERT_EQ(CheckInvariants(t.s, true), "") << where;
      ASSERT_TRUE(IsPlayableBoard(t.s)) << where;
      for (int side = 0; side < 2; ++side) {
        ASSERT_EQ(t.s.UnitCount[side], unitCount[side]) << where;
        ASSERT_LE(t.s.CityCount[side] - 1, row.sideCities[side]) << where << " side " << side;
        ASSERT_GE(t.s.FactoryCount[side], 3) << where;
        ASSERT_LE(t.s.FactoryCount[side] - 3, row.sideFactories[side]) << where;
        if (!row.units[side]) {
          ASSERT_EQ(unitCount[side], 0) << where;
        }
        units += unitCount[side];
      }
      ASSERT_LE(t.s.FactoryCount[kNeutral], 2) << where;
    }
  }
  // The sweep reached the edge of what the board holds.
  EXPECT_GE(mostFactories, 9);
  EXPECT_GT(units, 0);
  RecordProperty("most_cities", mostCities);
}

TEST(GenerateMap, DifficultyTiltsThePlacesAndUnits) {
  TestGame t;
  struct Tally {
    int cities[2] = {0, 0}, units[2] = {0, 0};
  };
  const auto tally = [&](int d) {
    Tally sum;
    for (int32_t seed = 1; seed <= 200; ++seed) {
      GenerateMap(t.game, OurData(), d, seed);
      SetUpBoard(t.game, "");
      for (int side = 0; side < 2; ++side) {
        sum.cities[side] += t.s.CityCount[side];
        sum.units[side] += t.s.UnitCount[side];
      }
    }
    return sum;
  };
  const Tally redSide = tally(100), even = tally(500), blueSide = tally(900);
  EXPECT_GT(blueSide.cities[kBlue], even.cities[kBlue]);
  EXPECT_GT(even.cities[kBlue], redSide.cities[kBlue]);
  EXPECT_GT(blueSide.units[kBlue], redSide.units[kBlue]);
  EXPECT_GT(redSide.cities[kRed], blueSide.cities[kRed]);
  EXPECT_GT(redSide.units[kRed], blueSide.units[kRed]);
}

TEST(GenerateMap, GivesUpOnASeedThatNeverWorks) {
  TestGame t;
  // All sea: no tank ever leaves BLUE's capital, so the RED capital can never be placed.
  GeneratorData sea = OurData();
  sea.Pieces.assign(kPiecesDrawn, {"33333", "33333", "33333", "33333", "33333"});
  const auto r = GenerateMap(t.game, sea, 500, 42);
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Attempts, kMaxMapAttempts);
  // Too few pieces, or a piece that is not five rows of five terrain digits: nothing to build
  // from.
  GeneratorData few = OurData(), shortRow = OurData(), city = OurData();
  few.Pieces.resize(kPiecesDrawn - 1);
  shortRow.Pieces[21][4] = "0000";
  city.Pieces[3][0] = "00500";
  for (const GeneratorData* bad : {&few, &shortRow, &city}) {
    const auto none = GenerateMap(t.game, *bad, 500, 42);
    EXPECT_FALSE(none.Ok);
    EXPECT_EQ(none.Attempts, 0);
  }
}

}  // namespace
}  // namespace vorq::testing
