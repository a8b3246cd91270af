/*
 * Checks the arena's handling of maps: reading .tvm files, turning a map half a turn so cell c
 * lands on kCells - 1 - c, and generating maps the way the game does. Preset maps come from the
 * program's data folder through ReadPreset. SetUpMap loads a map into a TestGame, so the game's
 * own board setup and invariant checks judge each result. OwnerCode tells which side holds each
 * city and factory when turned maps are compared with their originals.
 */
#include "arena/arena_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/board_setup.h"
#include "core/program_folder.h"
#include "core/text_file.h"
#include "support/test_support.h"

namespace vorq::arena {
namespace {

using vorq::testing::TempFolder;
using vorq::testing::TestGame;

// Only files whose extension is exactly .tvm are taken. Sorting gives a fixed order, since
// directory_iterator promises none, so each run reports failures for the same files in the same
// place.
std::vector<std::filesystem::path> PresetMaps() {
  std::vector<std::filesystem::path> maps;
  for (const auto& e : std::filesystem::directory_iterator(ProgramFolder() / "data")) {
    if (e.path().extension() == ".tvm") maps.push_back(e.path());
  }
  std::sort(maps.begin(), maps.end());
  return maps;
}

// A map that fails to read records a test failure with the reader's message and yields a default
// ArenaMap, so the calling loop goes on to the next preset.
ArenaMap ReadPreset(const std::filesystem::path& file) {
  std::string error;
  auto map = ReadArenaMap(file, error);
  EXPECT_TRUE(map) << error;
  return map ? *map : ArenaMap{};
}

// The board a map sets up, as a game sees it.
void SetUpMap(TestGame& t, const ArenaMap& map) {
  // Only the name goes to SetUpBoard; the terrain and placements reach the game through the state
  // written before the call.
  t.s.Terrain = map.Terrain;
  for (int c = 0; c < kCells; ++c) t.s.Occupant[c] = map.Placement[c];
  SetUpBoard(t.game, map.Name);
}

// Swaps a city or factory code between BLUE and RED and returns any other code unchanged, so
// applying it twice gives back the input.
int OwnerCode(int code) {
  switch (code) {
    case BlueCity:
      return RedCity;
    case RedCity:
      return BlueCity;
    case BlueFactory:
      return RedFactory;
    case RedFactory:
      return BlueFactory;
    default:
      return code;
  }
}

TEST(TurnedMap, KeepsTheBoardsNeighbourhoods) {
  // Turning is only fair if a turned cell has the turned neighbours: direction d becomes d + 3.
  for (int c = 0; c < kCells; ++c) {
    for (int d = 0; d < 6; ++d) {
      // A step off the board gives a negative n, and the turned step must then be -1 exactly;
      // otherwise it must reach the turned neighbour kCells - 1 - n.
      const int n = HexStep(c, d);
      EXPECT_EQ(HexStep(kCells - 1 - c, (d + 3) % 6), n < 0 ? -1 : kCells - 1 - n)
          << "cell " << c << " direction " << d;
    }
  }
}

TEST(TurnedMap, EveryPresetTurnsIntoAPlayableMapAndBackAgain) {
  const auto maps = PresetMaps();
  ASSERT_GE(maps.size(), 6u);
  for (const auto& file : maps) {
    SCOPED_TRACE(file.filename().string());
    const ArenaMap map = ReadPreset(file);
    const ArenaMap turned = TurnedMap(map);
    EXPECT_EQ(UnplayableReason(turned), "");
    // Turning twice must restore the terrain, and the turned game must pass CheckInvariants with
    // as many cities and factories as the original.
    EXPECT_EQ(TurnedMap(turned).Terrain, map.Terrain);

    TestGame before, after;
    SetUpMap(before, map);
    SetUpMap(after, turned);
    EXPECT_EQ(CheckInvariants(after.s), "");
    EXPECT_EQ(after.s.CityCount, before.s.CityCount);
    EXPECT_EQ(after.s.FactoryCount, before.s.FactoryCount);
  }
}

TEST(TurnedMap, OnAPointSymmetricMapTheSidesChangeCorners) {
  // The presets are drawn point-symmetric and then changed in a few cells to weigh them against
  // the side that moves first, so each is made symmetric again here from its lower half: turned,
  // such a map gives each side the other's starting places.
  const auto presets = PresetMaps();
  ASSERT_GE(presets.size(), 6u);
  for (const auto& file : presets) {
    SCOPED_TRACE(file.filename().string());
    ArenaMap map = ReadPreset(file);
    // Each lower-half cell is copied to its mirror with the owner swapped, e.g. a BlueCity at cell
    // 10 puts a RedCity at cell 289.
    for (int c = 0; c < kCells / 2; ++c) map.Terrain[kCells - 1 - c] = OwnerCode(map.Terrain[c]);
    const ArenaMap turned = TurnedMap(map);
    // TurnedMap keeps owners, as the unit test below shows, so turned cell c holds map cell kCells
    // - 1 - c, which the mirroring set to OwnerCode of cell c.
    for (int c = 0; c < kCells; ++c) EXPECT_EQ(turned.Terrain[c], OwnerCode(map.Terrain[c])) << c;
  }
}

TEST(GenerateArenaMap, IsTheGamesMapAndTurnsWithItsUnitsAndBack) {
  std::string error;
  const auto data = LoadGeneratorData(ProgramFolder() / "data", error);
  ASSERT_TRUE(data) << error;
  ReachLibrary reach(ProgramFolder());
  TestGame game;  // what the game makes of the same pair
  // Ten pairs are checked: two difficulties, each with seeds 1 to 5. One TestGame serves all of
  // them, so each GenerateMap call must leave the terrain and occupants that the comparisons read.
  for (const int difficulty : {181, 850}) {
    for (int32_t seed = 1; seed <= 5; ++seed) {
      SCOPED_TRACE(std::to_string(difficulty) + ":" + std::to_string(seed));
      const auto map = GenerateArenaMap(*data, game.s.UnitTypes, reach, difficulty, seed, error);
      ASSERT_TRUE(map) << error;
      const GeneratedMap made = GenerateMap(game.game, *data, difficulty, seed);
      EXPECT_EQ(map->Name, made.Name);
      EXPECT_EQ(map->Terrain, game.s.Terrain);
      for (int c = 0; c < kCells; ++c) EXPECT_EQ(map->Placement[c], game.s.Occupant[c]) << c;

      const ArenaMap turned = TurnedMap(*map);
      EXPECT_EQ(UnplayableReason(turned), "");
      EXPECT_EQ(TurnedMap(turned).Placement, map->Placement);
      TestGame before, after;
      SetUpMap(before, *map);
      SetUpMap(after, turned);
      EXPECT_EQ(CheckInvariants(after.s), "");
      EXPECT_EQ(after.s.UnitCount, before.s.UnitCount);
      EXPECT_EQ(after.s.CityCount, before.s.CityCount);
    }
  }
}

TEST(TurnedMap, StartingUnitsGoWithTheirCellAndKeepTheirSide) {
  ArenaMap map;
  map.Terrain[10] = BlueCity;
  map.Terrain[280] = RedCity;
  map.Placement[12] = 1 + kTank;              // a BLUE tank
  map.Placement[250] = 1 + kArtillery + 100;  // a RED artillery
  // Cell c moves to kCells - 1 - c: city 10 goes to 289, city 280 to 19, the tank at 12 to 287 and
  // the artillery at 250 to 49, and every unit keeps its side.
  const ArenaMap turned = TurnedMap(map);
  EXPECT_EQ(turned.Terrain[289], BlueCity);
  EXPECT_EQ(turned.Terrain[19], RedCity);
  TestGame t;
  SetUpMap(t, turned);
  ASSERT_EQ(t.s.UnitCount[kBlue], 1);
  ASSERT_EQ(t.s.UnitCount[kRed], 1);
  EXPECT_EQ(t.s.Units[kBlue][1].Cell, 287);
  EXPECT_EQ(t.s.Units[kBlue][1].Type, kTank);
  EXPECT_EQ(t.s.Units[kRed][1].Cell, 49);
  EXPECT_EQ(t.s.Units[kRed][1].Type, kArtillery);
  EXPECT_EQ(TurnedMap(turned).Placement, map.Placement);
}

std::string Grid(char fill, const std::string& lastRow) {
  std::string text = "テスト\r\n";
  for (int k = 0; k < kRows - 1; ++k) text += std::string(kColumns, fill) + "\r\n";
  return text + lastRow + "\r\n";
}

TEST(ReadArenaMap, RefusesWhatIsNotAPlayableMapNamingTheFile) {
  TempFolder tmp;
  const std::string good = "00000007000000600000";
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"empty", "", "is empty"},
      {"prose", "これは地図ではありません。\r\n", "line 2"},
      {"cut short", "テスト\r\n" + good + "\r\n", "line 3"},
      {"a row too short", Grid('0', good.substr(1)), "line 16"},
      {"a letter", Grid('0', "0000000700000060000X"), "line 16"},
      {"code 12", Grid('C', good), "line 2"},
      {"no RED city", Grid('0', "00000000000000600000"), "RED holds no city"},
      {"no city at all", Grid('8', "00000000000000000000"), "neither side"},
  };
  // Each case is written to a file named after it, and the error must name both that file's path
  // and the case's message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = tmp.Path() / (std::string(c.what) + ".tvm");
    ASSERT_TRUE(WriteTextFileAtomic(file, c.text));
    std::string error;
    EXPECT_FALSE(ReadArenaMap(file, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(ReadArenaMap(tmp.Path(), error));
  EXPECT_NE(error.find("folder"), std::string::npos) << error;
  EXPECT_FALSE(ReadArenaMap(tmp.Path() / "none.tvm", error));
  EXPECT_NE(error.find("none.tvm"), std::string::npos) << error;

  const auto file = tmp.Path() / "good.tvm";
  ASSERT_TRUE(WriteTextFileAtomic(file, Grid('0', "0000000700000060000b")));
  const auto map = ReadArenaMap(file, error);
  ASSERT_TRUE(map) << error;
  EXPECT_EQ(map->Name, "テスト");
  EXPECT_EQ(map->Terrain[0], Road);
  EXPECT_EQ(map->Terrain[5], BlueCity);
  EXPECT_EQ(map->Terrain[12], RedCity);
}

}  // namespace
}  // namespace vorq::arena
