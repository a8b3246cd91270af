#include <gtest/gtest.h>

#include <vector>

#include "core/board_setup.h"
#include "core/map_format.h"
#include "core/text_file.h"
#include "support/test_support.h"

namespace vorq {
namespace {

using testing::TempFolder;
using testing::TestGame;

std::string Row(const std::string& s) {
  return s + "\r\n";
}
const std::string kZeros(20, '0');

// Writes a map file (UTF-8 text given, stored as CP932) and loads it into the game.
void LoadText(TestGame& t, const TempFolder& tmp, const std::string& text) {
  const auto path = tmp.Path() / "m.tvm";
  ASSERT_TRUE(WriteTextFileAtomic(path, text));
  t.s.MapFile = path.string();
  LoadMapFile(t.game, "テスト");
}

TEST(UnitTable, LoadsTheGameData) {
  TestGame t;
  const auto& u = t.s.UnitTypes;
  const char* names[] = {"歩兵", "戦車", "装甲車", "突撃兵", "戦闘ヘリ", "対空砲", "移動砲"};
  for (int i = 0; i < kUnitTypeCount; ++i) {
    EXPECT_EQ(u[i].Name, names[i]);
    EXPECT_GT(u[i].Price, 0);
    EXPECT_GT(u[i].MovePower, 0);
    EXPECT_LE(u[i].MinRange, u[i].MaxRange);
    for (int k = 6; k <= 10; ++k) {
      EXPECT_EQ(u[i].MoveCost[k], u[i].MoveCost[5]);
      EXPECT_EQ(u[i].TerrainEffect[k], u[i].TerrainEffect[5]);
    }
  }
  EXPECT_EQ(u[kInfantry].Price, 100);    // the cheapest unit costs one place's income
  EXPECT_GT(u[kArtillery].MinRange, 1);  // artillery cannot fire at an adjacent unit
}

TEST(UnitTable, CityValueCoversAllPlacesAndRoadKeepsItsOwn) {
  // One record with city cost 2 and road cost 3, then six copies of a plain record.
  auto record = [](int cityCost, int roadCost) {
    std::string r = "\"X\",10,\"c\",4,\"c\",1,1";
    for (int k = 0; k < 6; ++k) r += ",\"t\"," + std::to_string(k == 5 ? cityCost : 1) + ",0";
    r += ",\"t\"," + std::to_string(roadCost) + ",5";
    for (int k = 0; k < 7; ++k) r += ",\"a\"," + std::to_string(10 + k);
    return r + ",\"end\"\r\n";
  };
  std::string text = record(2, 3);
  for (int i = 0; i < 6; ++i) text += record(1, 1);
  GameState s;
  ASSERT_TRUE(ParseUnitTypes(text + "extra,items,ignored\r\n", s));
  for (int k = 5; k <= 10; ++k) EXPECT_EQ(s.UnitTypes[0].MoveCost[k], 2);
  EXPECT_EQ(s.UnitTypes[0].MoveCost[Road], 3);
  EXPECT_EQ(s.UnitTypes[0].TerrainEffect[Road], 5);
  EXPECT_EQ(s.UnitTypes[0].Attack[6], 16);
  // One item short of seven records is refused.
  EXPECT_FALSE(ParseUnitTypes(text.substr(0, text.rfind(",\"end\"")), s));
}

TEST(UnitTable, DamagedValuesThatWouldHangTheBoardAreBounded) {
  // A negative move cost would never end a move-area fill; a huge range would keep the ring
  // walk of the targets going for ever.
  std::string r = "\"X\",10,\"c\",4,\"c\",1,999999999";
  for (int k = 0; k < 6; ++k) r += ",\"t\",-3,0";
  r += ",\"t\",-1,0";
  for (int k = 0; k < 7; ++k) r += ",\"a\",10";
  r += ",\"end\"\r\n";
  std::string text;
  for (int i = 0; i < 7; ++i) text += r;
  GameState s;
  ASSERT_TRUE(ParseUnitTypes(text, s));
  for (int k = 0; k < kTerrainCodes; ++k) EXPECT_EQ(s.UnitTypes[3].MoveCost[k], 0) << k;
  EXPECT_EQ(s.UnitTypes[3].MaxRange, 40);
  EXPECT_EQ(s.UnitTypes[3].MinRange, 1);
}

TEST(UnitTable, MissingFileIsFatalAndNamesTheFile) {
  HeadlessView view;
  Random rng;
  Game g(view, rng, "/nonexistent/vorq");
  try {
    LoadUnitTypes(g);
    FAIL() << "no error";
  } catch (const FatalError& e) {
    EXPECT_NE(std::string(e.what()).find("chrdat.dat"), std::string::npos);
  }
}

TEST(MapFile, GridCharactersAndColumns) {
  TestGame t;
  TempFolder tmp;
  std::string text = Row("北の島,南の島") + Row("B" + std::string(18, '0') + "A");
  text += Row("ab" + std::string(18, '0'));       // row 13, lower case
  text += Row(std::string(19, '1'));              // row 12, one short
  text += Row("C" + std::string(18, '0') + "F");  // row 11, no tile
  for (int r = 10; r >= 0; --r) text += Row(kZeros);
  LoadText(t, tmp, text);
  EXPECT_EQ(t.s.Terrain[299], 11);
  EXPECT_EQ(t.s.Terrain[280], 10);
  EXPECT_EQ(t.s.Terrain[279], 10);  // "a" in column 19 of row 13
  EXPECT_EQ(t.s.Terrain[278], 11);
  EXPECT_EQ(t.s.Terrain[240], Plain);  // the missing 20th character of row 12
  EXPECT_EQ(t.s.Terrain[241], Forest);
  EXPECT_EQ(t.s.Terrain[259], Forest);
  EXPECT_EQ(t.s.Terrain[239], Plain);  // "C" and "F" have no tile and read as plain
  EXPECT_EQ(t.s.Terrain[220], Plain);
  EXPECT_EQ(t.s.MapName, "テスト");  // the name given, not line 1
  EXPECT_EQ(t.view.Caption, "Vorq：テスト");
  EXPECT_EQ(CheckInvariants(t.s), "");
}

TEST(MapFile, ADoubleByteCharacterInAGridLineIsOneCell) {
  TestGame t;
  TempFolder tmp;
  std::string text = Row("名") + Row("1山" + std::string(17, '0') + "2");
  for (int r = 13; r >= 0; --r) text += Row(kZeros);
  LoadText(t, tmp, text);
  EXPECT_EQ(t.s.Terrain[299], Forest);
  EXPECT_EQ(t.s.Terrain[298], Plain);     // the double-byte character is no terrain digit
  EXPECT_EQ(t.s.Terrain[280], Mountain);  // the last character still belongs to column 0
}

TEST(MapFile, FileEndingEarlyRepeatsItsLastGridLine) {
  TestGame t;
  TempFolder tmp;
  std::string text = Row("short");
  for (int r = 14; r >= 6; --r) text += Row(kZeros);
  text += "22222222222222222222";  // row 5, no line end, then the file ends
  LoadText(t, tmp, text);
  for (int c = 0; c < 6 * 20; ++c) EXPECT_EQ(t.s.Terrain[c], Mountain) << c;
  EXPECT_EQ(t.s.Terrain[120], Plain);
}

TEST(MapFile, MissingFileGivesAPlainBoardAndAMessage) {
  TestGame t;
  t.s.Terrain.fill(Forest);
  t.s.MapFile = "/nonexistent/nowhere.tvm";
  LoadMapFile(t.game, "x");
  ASSERT_EQ(t.view.Messages.size(), 1u);
  EXPECT_NE(t.view.Messages[0].find("nowhere.tvm"), std::string::npos);
  for (int c = 0; c < kCells; ++c) EXPECT_EQ(t.s.Terrain[c], Plain);
  EXPECT_EQ(CheckInvariants(t.s), "");
}

TEST(SetUpBoard, ListsFollowScanOrderAndPlacementCodesBecomeUnits) {
  TestGame t;
  t.s.Terrain[5] = NeutralCity;
  t.s.Terrain[285] = NeutralCity;
  t.s.Terrain[30] = BlueFactory;
  t.s.Terrain[31] = RedCity;
  t.s.Occupant[10] = 1;    // BLUE infantry
  t.s.Occupant[20] = 107;  // RED mobile artillery
  t.s.Occupant[12] = 5;    // BLUE helicopter
  SetUpBoard(t.game, "盤");
  EXPECT_EQ(t.s.CityCount[kNeutral], 2);
  EXPECT_EQ(t.s.CityCells[kNeutral][0], 285);
  EXPECT_EQ(t.s.CityCells[kNeutral][1], 5);
  EXPECT_EQ(t.s.FactoryCount[kBlue], 1);
  EXPECT_EQ(t.s.CityCount[kRed], 1);
  EXPECT_EQ(t.s.UnitCount[0], 2);
  EXPECT_EQ(t.s.UnitCount[1], 1);
  // Row 1 is scanned before row 0, so cell 20's unit is RED's 1 and cell 10's BLUE's 1.
  EXPECT_EQ(t.s.Occupant[10], 1);
  EXPECT_EQ(t.s.Units[0][1].Type, 0);
  EXPECT_EQ(t.s.Occupant[12], 2);
  EXPECT_EQ(t.s.Units[0][2].Type, 4);
  EXPECT_EQ(t.s.Occupant[20], 101);
  EXPECT_EQ(t.s.Units[1][1].Type, 6);
  EXPECT_EQ(t.s.Units[1][1].Strength, 10);
  EXPECT_EQ(t.s.Units[1][1].Acted, 0);
  // Stars: RED's first, then neutral, then BLUE's.
  ASSERT_EQ(t.view.Stars.size(), 4u);
  EXPECT_EQ(t.view.Stars[0], StarColour::Red);
  EXPECT_EQ(t.view.Stars[1], StarColour::White);
  EXPECT_EQ(t.view.Stars[3], StarColour::Blue);
  EXPECT_EQ(CheckInvariants(t.s), "");
}

TEST(SetUpBoard, AtMost31StarMarks) {
  TestGame t;
  for (int c = 0; c < 25; ++c) t.s.Terrain[c] = NeutralCity;
  for (int c = 100; c < 110; ++c) t.s.Terrain[c] = NeutralFactory;
  SetUpBoard(t.game, "");
  EXPECT_EQ(t.view.Stars.size(), 31u);
}

TEST(SetUpBoard, PlayableOnlyWhenEachSideHoldsACity) {
  struct Case {
    std::vector<int> codes;
    bool playable;
  } cases[] = {
      {{BlueCity, RedCity}, true},
      {{BlueCity, RedFactory, NeutralCity}, false},
      {{BlueFactory, RedCity}, false},
      {{}, false},
  };
  for (const auto& c : cases) {
    TestGame t;
    for (size_t i = 0; i < c.codes.size(); ++i) t.s.Terrain[40 + i] = c.codes[i];
    SetUpBoard(t.game, "");
    EXPECT_EQ(IsPlayableBoard(t.s), c.playable) << c.codes.size();
  }
}

TEST(PresetMaps, EveryPresetMapSetsUpASoundBoard) {
  TestGame t;
  int maps = 0;
  for (const auto& entry : std::filesystem::directory_iterator(t.game.DataDir())) {
    if (entry.path().extension() != ".tvm") continue;
    ++maps;
    SCOPED_TRACE(entry.path().string());
    auto text = ReadTextFile(entry.path());
    ASSERT_TRUE(text);
    const auto c = mapfile::Parse(*text, mapfile::MissingRows::Plain);
    EXPECT_FALSE(c.Damaged);
    EXPECT_FALSE(c.Name.empty());
    t.s = GameState{};
    t.s.UnitTypes = TestGame().s.UnitTypes;
    t.s.MapFile = entry.path().string();
    LoadMapFile(t.game, c.Name);
    EXPECT_EQ(CheckInvariants(t.s), "");
    EXPECT_TRUE(IsPlayableBoard(t.s));
    EXPECT_LE(t.s.CityCount[0] + t.s.CityCount[1] + t.s.CityCount[2], 25);
    EXPECT_LE(t.s.FactoryCount[0] + t.s.FactoryCount[1] + t.s.FactoryCount[2], 10);
    for (int side = 0; side < 2; ++side) {
      EXPECT_GE(t.s.CityCount[side], 1);
      EXPECT_GE(t.s.FactoryCount[side], 1);
    }
    EXPECT_GE(t.s.CityCount[kNeutral] + t.s.FactoryCount[kNeutral], 1);
  }
  EXPECT_GE(maps, 6);
}

}  // namespace
}  // namespace vorq
