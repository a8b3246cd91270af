#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "actions/turn_cycle.h"
#include "actions/unit_actions.h"
#include "core/board_setup.h"
#include "core/map_format.h"
#include "core/text_file.h"
#include "rules/capture.h"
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

// A unit table of seven equal records with values put in at item numbers (1-based) of
// every record; the other values as in an ordinary record.
std::string TableWith(const std::vector<std::pair<int, std::string>>& values) {
  std::vector<std::string> r = {"\"X\"", "100", "\"c\"", "4", "\"c\"", "1", "2"};
  for (int k = 0; k < 7; ++k) r.insert(r.end(), {"\"t\"", "1", "20"});  // 0..5 and road
  for (int k = 0; k < 7; ++k) r.insert(r.end(), {"\"a\"", "50"});
  r.push_back("\"end\"");
  for (const auto& [item, value] : values) r[static_cast<size_t>(item - 1)] = value;
  std::string line;
  for (const auto& v : r) line += (line.empty() ? "" : ",") + v;
  std::string text;
  for (int i = 0; i < kUnitTypeCount; ++i) text += line + "\r\n";
  return text;
}
std::string TableWith(int item, const std::string& value) {
  return TableWith({{item, value}});
}

TEST(UnitTable, EveryValueIsBoundedToWhatTheRulesCanUse) {
  struct Case {
    int item;
    const char* value;
    int32_t UnitTypeRec::*field;  // or the first element of an array below
    int32_t want;
  };
  const Case cases[] = {
      {6, "-2147483648", &UnitTypeRec::MinRange, 0},  // hung the ring walk of the targets
      {6, "-1e9", &UnitTypeRec::MinRange, 0},
      {6, "1e9", &UnitTypeRec::MinRange, 40},
      {7, "-7", &UnitTypeRec::MaxRange, 0},
      {4, "2147483648", &UnitTypeRec::MovePower, 99},  // a cost of 100 stays impassable
      {4, "-2147483648", &UnitTypeRec::MovePower, 0},
      {2, "-2147483648", &UnitTypeRec::Price, 0},  // paid the buyer and overflowed the funds
      {2, "-1e9", &UnitTypeRec::Price, 0},
      {2, "1e12", &UnitTypeRec::Price, kMaxFunds},
  };
  for (const Case& c : cases) {
    GameState s;
    ASSERT_TRUE(ParseUnitTypes(TableWith(c.item, c.value), s));
    for (int t = 0; t < kUnitTypeCount; ++t)
      EXPECT_EQ(s.UnitTypes[t].*c.field, c.want) << "item " << c.item << " " << c.value;
  }
  struct ArrayCase {
    int item;
    const char* value;
    bool attack;  // else the terrain effect of plain (item 10)
    int32_t want;
  };
  const ArrayCase arrays[] = {
      {10, "-2147483648", false, -900}, {10, "1e9", false, 100},
      {10, "-50", false, -50},          {30, "-5", true, 0},
      {30, "1e10", true, 1000000},
  };
  for (const ArrayCase& c : arrays) {
    GameState s;
    ASSERT_TRUE(ParseUnitTypes(TableWith(c.item, c.value), s));
    const UnitTypeRec& u = s.UnitTypes[2];
    EXPECT_EQ(c.attack ? u.Attack[0] : u.TerrainEffect[Plain], c.want) << c.value;
  }
  GameState s;
  ASSERT_TRUE(ParseUnitTypes(TableWith(9, "1e9"), s));  // the move cost of plain
  EXPECT_EQ(s.UnitTypes[0].MoveCost[Plain], kImpassable);
}

TEST(UnitTable, ADamagedTableStillPlaysWithoutOverflow) {
  // Every value at the far end of what a damaged table may hold: the move fill, the attack
  // rings, the battle, production and the income all stay within their numbers.
  std::vector<std::pair<int, std::string>> extremes = {
      {2, "-1e9"},         {4, "2147483648"},   {6, "-2147483648"},  {7, "2147483647"},
      {9, "-2147483648"},  {10, "-2147483648"}, {12, "-2147483648"}, {13, "-2147483648"},
      {15, "-2147483648"}, {16, "-2147483648"}};
  for (int k = 0; k < kUnitTypeCount; ++k) extremes.push_back({30 + 2 * k, "2147483647"});
  TestGame t;
  GameState& s = t.s;
  ASSERT_TRUE(ParseUnitTypes(TableWith(extremes), s));
  s.WindowEnabled = true;
  s.Terrain[10] = BlueCity;
  s.Terrain[50] = BlueFactory;
  s.Terrain[290] = RedCity;
  RebuildPlaces(t.game);
  s.UnitCount = {1, 1};
  s.Units[kBlue][1] = {.Cell = 105, .Type = kTank, .Strength = 10};
  s.Units[kRed][1] = {.Cell = 125, .Type = kTank, .Strength = 10};
  s.Occupant[105] = UnitId(kBlue, 1);
  s.Occupant[125] = UnitId(kRed, 1);
  s.Funds = {kMaxFunds - 10, kMaxFunds};

  UnitPressed(t.game, UnitId(kBlue, 1), Button::Left);  // the whole board to move over
  ASSERT_EQ(s.SelectedUnit, 1);
  UnitPressed(t.game, UnitId(kBlue, 1), Button::Left);  // stays; the enemy is in range
  ASSERT_EQ(s.SelectedUnit, 1001);
  UnitPressed(t.game, UnitId(kRed, 1), Button::Left);  // a battle at the extremes
  EXPECT_EQ(s.Units[kRed][1].Strength, 0);
  EXPECT_EQ(CheckInvariants(s), "");
  EndTurn(t.game);
  EndTurn(t.game);
  EXPECT_EQ(s.Funds[kBlue], kMaxFunds);  // the income stops at the most a side holds
  EXPECT_EQ(s.Funds[kRed], kMaxFunds);
  CellPressed(t.game, 50, Button::Left, Presser::Person);
  ASSERT_TRUE(ProduceUnit(t.game, kTank));  // a price below 0 costs nothing
  EXPECT_EQ(s.Funds[kBlue], kMaxFunds);
  EXPECT_EQ(CheckInvariants(s, false), "");
}

TEST(UnitTable, AFileTooLargeForAUnitTableIsRefused) {
  TempFolder tmp;
  std::filesystem::create_directories(tmp.Path() / "data");
  // A sound table followed by junk far beyond what a table can be.
  const std::string text = TableWith(1, "\"X\"") + std::string(100 * 1024, 'x');
  ASSERT_TRUE(WriteTextFileAtomic(tmp.Path() / "data" / "chrdat.dat", text));
  HeadlessView view;
  Random rng;
  Game g(view, rng, tmp.Path());
  EXPECT_THROW(LoadUnitTypes(g), FatalError);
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

TEST(SetUpBoard, OneStarMarkForEveryPlace) {
  // 25 cities and 10 factories, the most the editor allows: BLUE's places come last.
  TestGame t;
  for (int c = 0; c < 24; ++c) t.s.Terrain[c] = c < 2 ? RedCity : NeutralCity;
  for (int c = 100; c < 110; ++c) t.s.Terrain[c] = c < 105 ? BlueFactory : NeutralFactory;
  t.s.Terrain[299] = BlueCity;
  SetUpBoard(t.game, "");
  ASSERT_EQ(t.view.Stars.size(), 35u);
  EXPECT_EQ(std::count(t.view.Stars.begin(), t.view.Stars.end(), StarColour::Red), 2);
  EXPECT_EQ(std::count(t.view.Stars.begin(), t.view.Stars.end(), StarColour::Blue), 6);
  EXPECT_EQ(t.view.Stars.back(), StarColour::Blue);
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

TEST(MapFile, APlayableMapGivesEachSideACity) {
  TempFolder tmp;
  auto map = [](const std::string& row0) {
    std::string text = Row("名前");
    for (int r = 0; r < 14; ++r) text += Row(kZeros);
    return text + Row(row0);
  };
  const struct {
    const char* what;
    std::string text;
    bool playable;
  } cases[] = {
      {"a city each", map("7" + std::string(18, '0') + "6"), true},
      {"no RED city", map("A" + std::string(18, '0') + "6"), false},
      {"no BLUE city", map("7" + std::string(18, '0') + "9"), false},
      {"neutral cities only", map("5" + std::string(18, '0') + "5"), false},
      {"too large to be a map", map("7" + std::string(18, '0') + "6") + std::string(70000, '0'),
       false},
  };
  for (const auto& c : cases) {
    const auto path = tmp.Path() / "m.tvm";
    ASSERT_TRUE(WriteTextFileAtomic(path, c.text));
    EXPECT_EQ(IsPlayableMap(path), c.playable) << c.what;
  }
  EXPECT_FALSE(IsPlayableMap(tmp.Path() / "none.tvm"));
  EXPECT_NE(UnplayableMapMessage("赤のない島").find("「赤のない島」"), std::string::npos);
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
