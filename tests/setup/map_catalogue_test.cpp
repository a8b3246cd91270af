// The map catalogue: preset maps of the data folder, the kept maps of data/oldmap and the
// past list.

#include <gtest/gtest.h>

#include <fstream>

#include "core/board_setup.h"
#include "core/map_format.h"
#include "core/text_file.h"
#include "setup/map_catalogue.h"
#include "support/test_support.h"

namespace vorq {
namespace {

using testing::TempFolder;

TEST(MapCatalogue, PresetMapsAreTheDataFolderMapsByFileName) {
  const auto maps = ListPresetMaps(ProgramFolder() / "data");
  ASSERT_GE(maps.size(), 2u);
  for (size_t i = 1; i < maps.size(); ++i) {
    EXPECT_LT(maps[i - 1].Path.filename(), maps[i].Path.filename());
  }
  bool peninsula = false;
  for (const auto& m : maps) {
    peninsula |= m.Name == "半島での戦い";
    EXPECT_TRUE(m.Playable()) << m.Name << ": " << m.Refusal;
  }
  EXPECT_TRUE(peninsula);

  TempFolder empty;
  EXPECT_TRUE(ListPresetMaps(empty.Path()).empty());
  EXPECT_TRUE(ListPresetMaps(empty.Path() / "missing").empty());
}

// A map file of plain land with the cities asked for: BLUE's in one corner, RED's in the
// other, and a neutral one in the middle.
std::string MapText(const std::string& name, bool blue, bool red) {
  std::string text = name + "\r\n";
  for (int row = 0; row < 15; ++row) {
    std::string line(20, '0');
    if (row == 0 && blue) line[0] = '6';
    if (row == 7) line[10] = '5';
    if (row == 14 && red) line[19] = '7';
    text += line + "\r\n";
  }
  return text;
}

// The wizard lists only maps the command line would play; the others say why.
TEST(MapCatalogue, APresetMapOnWhichASideHoldsNoCityIsRefusedWithItsReason) {
  TempFolder dir;
  struct Case {
    const char* File;
    bool Blue, Red;
    const char* Entry;
  };
  const Case cases[] = {
      {"a.tvm", true, true, "両軍の地"},
      {"b.tvm", true, false, "両軍の地（RED軍の都市がないため選べません）"},
      {"c.tvm", false, true, "両軍の地（BLUE軍の都市がないため選べません）"},
      {"d.tvm", false, false, "両軍の地（どちらの軍にも都市がないため選べません）"},
  };
  for (const Case& c : cases)
    ASSERT_TRUE(WriteTextFileAtomic(dir.Path() / c.File, MapText("両軍の地", c.Blue, c.Red)));
  // Larger than a map file may be: the game would read it as plain land.
  ASSERT_TRUE(WriteTextFileAtomic(
      dir.Path() / "e.tvm",
      MapText("大きすぎる地", true, true) + std::string(mapfile::kMaxFileBytes, ' ')));
  const auto maps = ListPresetMaps(dir.Path());
  ASSERT_EQ(maps.size(), 5u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(PresetEntryText(maps[i]), cases[i].Entry) << cases[i].File;
    EXPECT_EQ(maps[i].Playable(), cases[i].Blue && cases[i].Red) << cases[i].File;
    EXPECT_EQ(maps[i].Playable(), IsPlayableMap(maps[i].Path)) << cases[i].File;
  }
  EXPECT_FALSE(maps[4].Playable());
  EXPECT_EQ(maps[4].Playable(), IsPlayableMap(maps[4].Path));
}

// A confirmed map starts without units, whatever the board held before; a refused one
// changes nothing.
TEST(MapCatalogue, AConfirmedPresetMapStartsWithoutTheUnitsOfTheBoardBefore) {
  TempFolder dir;
  ASSERT_TRUE(WriteTextFileAtomic(dir.Path() / "a.tvm", MapText("両軍の地", true, true)));
  ASSERT_TRUE(WriteTextFileAtomic(dir.Path() / "b.tvm", MapText("赤なき地", true, false)));
  const auto maps = ListPresetMaps(dir.Path());
  ASSERT_EQ(maps.size(), 2u);
  testing::TestGame t;
  // A board with a unit of each side on it, as a generated map leaves it.
  t.s.Terrain.fill(Plain);
  t.s.Terrain[0] = BlueCity;
  t.s.Terrain[299] = RedCity;
  t.s.Occupant[5] = 1 + kTank;
  t.s.Occupant[250] = 1 + kInfantry + 100;
  SetUpBoard(t.game, "前の地");
  ASSERT_EQ(t.s.UnitCount, (std::array<int32_t, 2>{1, 1}));

  EXPECT_FALSE(ConfirmPresetMap(t.game, maps[1]));
  EXPECT_EQ(t.s.MapName, "前の地");
  EXPECT_EQ(t.s.UnitCount, (std::array<int32_t, 2>{1, 1}));

  ASSERT_TRUE(ConfirmPresetMap(t.game, maps[0]));
  EXPECT_EQ(t.s.MapName, "両軍の地");
  EXPECT_EQ(t.s.MapFile, maps[0].Path.string());
  EXPECT_EQ(t.s.UnitCount, (std::array<int32_t, 2>{0, 0}));
  for (int c = 0; c < kCells; ++c) EXPECT_EQ(t.s.Occupant[c], 0) << c;
}

TEST(MapCatalogue, OldMapFilesReadAsRecordsOrAsDamaged) {
  const OldMapRecord a{1234, 500, "静かなる湖の畔"}, b{-30000, 0, "燃える山"};
  struct Case {
    const char* What;
    std::string Text;
    std::vector<OldMapRecord> Records;
    bool Damaged;
  };
  const Case cases[] = {
      {"empty", "", {}, false},
      {"two records",
       "1234\r\n500\r\n静かなる湖の畔\r\n-30000\r\n0\r\n燃える山\r\n",
       {a, b},
       false},
      {"blanks around numbers", " 1234 \r\n 500\r\n静かなる湖の畔\r\n", {a}, false},
      {"blank lines at the end", "1234\r\n500\r\n静かなる湖の畔\r\n\r\n\r\n", {a}, false},
      {"no line end at the end", "1234\r\n500\r\n静かなる湖の畔", {a}, false},
      // A name with a comma written by an older version reads whole.
      {"old comma name", "7\r\n100\r\n海よ、山よ\r\n", {{7, 100, "海よ、山よ"}}, false},
      {"old ascii comma", "7\r\n100\r\nSea, hills\r\n", {{7, 100, "Sea, hills"}}, false},
      {"quoted", "7\r\n100\r\n\"a,b \"\r\n", {{7, 100, "a,b "}}, false},
      {"a seed that is no number", "abc\r\n500\r\n名\r\n", {}, true},
      {"a difficulty out of range", "1\r\n1001\r\n名\r\n", {}, true},
      {"a seed beyond 32 bits", "4294967296\r\n500\r\n名\r\n", {}, true},
      {"cut short", "1234\r\n500\r\n静かなる湖の畔\r\n5\r\n", {}, true},
      {"damage after a good record", "1234\r\n500\r\n名\r\nx\r\n1\r\n名\r\n", {}, true},
      {"a control character in a name", "7\r\n100\r\n\"a,\x14\"\r\n", {}, true},
      {"a name longer than a slot holds",
       "7\r\n100\r\n" + std::string(101, 'x') + "\r\n",
       {},
       true},
  };
  for (const Case& c : cases) {
    const OldMaps r = ParseOldMaps(c.Text);
    EXPECT_EQ(r.Records, c.Records) << c.What;
    EXPECT_EQ(r.Damaged, c.Damaged) << c.What;
  }
}

TEST(MapCatalogue, KeptMapsReadBackUnchangedInTheOrderKept) {
  TempFolder dir;
  const auto file = dir.Path() / "oldmap";
  EXPECT_TRUE(ReadOldMaps(file).Records.empty());  // absent: no records, no damage
  EXPECT_FALSE(ReadOldMaps(file).Damaged);
  const std::vector<OldMapRecord> kept = {
      {665, 181, "炎の谷"},
      {665, 181, "炎の谷"},  // the same map twice is listed twice
      {-43849, 1000, "森と湖、そして\"風\""},
      {1, 0, " 空白つき "},
      {5, 5, "Lake, hills"},
      {6, 6, ""},  // last, so that a blank name line would be taken for the file's end
  };
  for (const auto& r : kept) ASSERT_EQ(KeepMap(file, r), KeepResult::Kept);
  const OldMaps back = ReadOldMaps(file);
  EXPECT_FALSE(back.Damaged);
  ASSERT_EQ(back.Records.size(), kept.size());
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(back.Records[i], kept[i]) << i;
  // A kept name with a comma is still one item to the comma convention, too.
  const auto text = ReadTextFile(file);
  ItemReader items(*text);
  for (int i = 0; i < 14; ++i) items.Next();
  EXPECT_EQ(items.Next(), "Lake, hills");

  ASSERT_TRUE(EmptyOldMaps(file));
  EXPECT_TRUE(ReadOldMaps(file).Records.empty());
  const auto absent = dir.Path() / "absent";
  ASSERT_TRUE(EmptyOldMaps(absent));
  EXPECT_TRUE(std::filesystem::exists(absent));
  EXPECT_EQ(std::filesystem::file_size(absent), 0u);
}

// Blank lines at the end of the file are no record; a map kept after them must not turn the
// file damaged and hide every map kept before.
TEST(MapCatalogue, KeepingAMapAfterBlankLinesKeepsTheFileReadable) {
  TempFolder dir;
  const auto file = dir.Path() / "oldmap";
  for (const char* tail : {"\r\n\r\n", "\r\n \r\n\t", "\n\n\n"}) {
    ASSERT_TRUE(WriteTextFileAtomic(file, std::string("7\r\n100\r\n湖") + tail));
    ASSERT_EQ(KeepMap(file, {8, 200, "山"}), KeepResult::Kept);
    const OldMaps back = ReadOldMaps(file);
    EXPECT_FALSE(back.Damaged) << ::testing::PrintToString(tail);
    EXPECT_EQ(back.Records, (std::vector<OldMapRecord>{{7, 100, "湖"}, {8, 200, "山"}}));
  }
}

// A kept list that is there but cannot be read, or is damaged, is never written over: the
// maps in it would be lost, or the new one hidden behind the damage.
TEST(MapCatalogue, KeepingIntoAFileThatCannotBeReadIsRefusedAndLeavesItAsItWas) {
  TempFolder dir;
  const auto file = dir.Path() / "oldmap";
  struct Case {
    const char* What;
    std::string Text;
  };
  const Case cases[] = {
      {"larger than a text file may be", std::string(kTextFileLimit + 1, '7')},
      {"a record cut short", "1234\r\n500\r\n"},
      {"a seed that is no number", "湖\r\n500\r\n湖\r\n"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteTextFileAtomic(file, c.Text));
    EXPECT_TRUE(ReadOldMaps(file).Damaged) << c.What;
    EXPECT_EQ(KeepMap(file, {8, 200, "山"}), KeepResult::Refused) << c.What;
    EXPECT_EQ(ReadTextFile(file, 2 * kTextFileLimit), c.Text) << c.What;
  }
  // A folder where the file should be cannot be read either.
  const auto folder = dir.Path() / "folder";
  std::filesystem::create_directory(folder);
  EXPECT_TRUE(ReadOldMaps(folder).Damaged);
  EXPECT_EQ(KeepMap(folder, {8, 200, "山"}), KeepResult::Refused);
  EXPECT_TRUE(std::filesystem::is_directory(folder));

  EXPECT_STREQ(KeepMessage(KeepResult::Kept), nullptr);
  EXPECT_STREQ(KeepMessage(KeepResult::Refused),
               "過去のマップのファイル（data/oldmap）が壊れていて読めないため、"
               "このマップは加えられませんでした。\n"
               "ファイル → ｢過去のマップ」を消す で空にしてから加えてください。");
  EXPECT_STREQ(KeepMessage(KeepResult::NotWritten), "過去のマップに加えられませんでした。");
}

TEST(MapCatalogue, ThePastListSaysWhenTheKeptMapsCannotBeReadOrThereIsNoPastMap) {
  RegionTable regions;
  for (int i = 0; i < 11; ++i) regions.push_back({"地域" + std::to_string(i), i});
  OldMaps good, none, damaged;
  good.Records = {{1, 2, "甲"}};
  damaged.Damaged = true;
  struct Case {
    const char* Progress;
    const OldMaps& Kept;
    const char* Message;
  };
  const Case cases[] = {
      {"11111111111", good, nullptr},
      {"11111111111", none, kNoPastMaps},
      {"11111111111", damaged, kPastMapsDamaged},
      {"01111111111", damaged, kPastMapsDamaged},  // the won region is listed all the same
      {"01111111111", none, nullptr},
  };
  for (const Case& c : cases) {
    const PastList list = BuildPastList(c.Progress, regions, c.Kept);
    EXPECT_STREQ(PastListMessage(list), c.Message) << c.Progress;
  }
  EXPECT_STREQ(kPastMapsDamaged,
               "過去のマップのファイル（data/oldmap）が壊れていて読めません。\n"
               "ファイル → ｢過去のマップ」を消す で空にできます。");
}

TEST(MapCatalogue, PastListHasWonRegionsThenKeptMaps) {
  RegionTable regions;
  for (int i = 0; i < 11; ++i) regions.push_back({"地域" + std::to_string(i), i * 100});
  OldMaps kept;
  kept.Records = {{1, 2, "甲"}, {3, 4, "乙"}};
  PastList l = BuildPastList("01111111100", regions, kept);
  EXPECT_EQ(l.Names, (std::vector<std::string>{"地域0", "地域9", "地域10", "甲", "乙"}));
  EXPECT_EQ(l.CampaignEntries(), 3);
  EXPECT_EQ(l.Regions, (std::vector<int>{0, 9, 10}));

  kept.Damaged = true;  // the campaign entries stay, the records go
  l = BuildPastList("01111111111", regions, kept);
  EXPECT_EQ(l.Names, (std::vector<std::string>{"地域0"}));
  EXPECT_TRUE(l.Damaged);
  EXPECT_TRUE(BuildPastList("11111111111", regions, kept).Empty());
  // Without a region table (no campaign yet) only the kept maps are listed.
  kept.Damaged = false;
  EXPECT_EQ(BuildPastList("00000000000", {}, kept).Names.size(), 2u);
}

}  // namespace
}  // namespace vorq
