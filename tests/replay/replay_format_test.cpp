// The replay file: what is written reads back the same, and a damaged, foreign or outsized
// file is refused whole with its reason.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/replay_format.h"

namespace vorq::replay {
namespace {

// MapText is filled only for File, Difficulty and Seed only for Generated and Region, and Region
// only for Region, so each source round-trips with just its own fields.
Header SampleHeader(MapSource source) {
  Header h;
  h.UnitTable = 0x0123456789abcdefULL;
  h.Source = source;
  // The space, the quotes and the tab in MapText test the escaping of strings.
  h.MapName = "半島 \"決戦\"";
  if (source == MapSource::File) h.MapText = {"半島", "00000000000000000000", "tab\there"};
  if (source != MapSource::File && source != MapSource::Position) {
    h.Difficulty = 531;
    h.Seed = -77;
  }
  if (source == MapSource::Region) h.Region = 4;
  h.Players = {Person, Planner};
  h.CampaignGame = 1;
  h.Date = "2026-12-14 10:57:00";
  h.Turn = 3;
  h.Side = 1;
  h.Funds = {1200, 0};
  h.BattleStats[2] = {5, 7};
  h.Terrain = std::string(kCells, '0');
  h.Units = "  1 12  0  0 10  0   0   0  0";
  h.Rng = 0xfedcba9876543210ULL;
  return h;
}

std::vector<Entry> SampleEntries() {
  return {
      {{ActionKind::Move, 123, 4}, 3, std::nullopt, 0},
      {{ActionKind::Attack, 2, 0}, 3, 0x1111222233334444ULL, 0},
      {{ActionKind::Decline, 0, 0}, 3, std::nullopt, 0},
      {{ActionKind::Produce, 65, 6}, 3, 0x5ULL, 0},
      {{ActionKind::TurnEnd, 0, 0}, 3, std::nullopt, 0xabcdef0011223344ULL},
      {{ActionKind::CellPress, 300, 1}, 4, std::nullopt, 0},
      {{ActionKind::UnitPress, 104, 0}, 4, std::nullopt, 0},
      {{ActionKind::Build, 3, 0}, 4, std::nullopt, 0},
      {{ActionKind::Player, 1, Dravel}, 4, std::nullopt, 0},
  };
}

std::string SampleText(MapSource source = MapSource::File, bool ended = true) {
  std::string text = HeaderLine(SampleHeader(source)) + "\r\n";
  for (const Entry& e : SampleEntries()) text += EntryLine(e) + "\r\n";
  if (ended) text += EndingLine({4, kRed, 0x42ULL, 0x99ULL}) + "\r\n";
  return text;
}

TEST(ReplayFormat, EveryLineReadsBackAsWritten) {
  for (const MapSource source :
       {MapSource::File, MapSource::Generated, MapSource::Region, MapSource::Position}) {
    std::string error;
    const auto r = ReadReplay(SampleText(source), error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->Head, SampleHeader(source));
    EXPECT_EQ(r->Entries, SampleEntries());
    ASSERT_TRUE(r->End);
    EXPECT_EQ(*r->End, (Ending{4, kRed, 0x42ULL, 0x99ULL}));
  }
  // A game still being played (or cut off) has no ending; LF line ends read as well.
  std::string error;
  // A header alone, ended by a bare LF, reads as a game with no entries and no ending.
  const auto open = ReadReplay(HeaderLine(SampleHeader(MapSource::Position)) + "\n", error);
  ASSERT_TRUE(open) << error;
  EXPECT_FALSE(open->End);
  EXPECT_TRUE(open->Entries.empty());
}

// Replaces the first occurrence of `from` in line `line` (0 the header) of the sample.
std::string Damaged(int line, const std::string& from, const std::string& to) {
  std::string text = SampleText();
  size_t pos = 0;
  for (int k = 0; k < line; ++k) pos = text.find('\n', pos) + 1;
  const size_t at = text.find(from, pos);
  EXPECT_NE(at, std::string::npos) << from;
  if (at == std::string::npos) return text;
  return text.replace(at, from.size(), to);
}

TEST(ReplayFormat, ADamagedFileIsRefusedWholeNamingTheLine) {
  struct Case {
    std::string Text;
    std::string Reason;
  };
  const std::vector<Case> cases = {
      {"", "空"},
      {"hello\r\n", "1行目"},
      {"{\"format\":1}\r\n", "Vorq のリプレイではありません"},
      {Damaged(1, "\"cell\":123", "\"cell\":301"), "2行目"},
      {Damaged(1, "\"cell\":123", "\"cell\":-1"), "2行目"},
      {Damaged(1, "\"move\"", "\"fly\""), "知らない行動"},
      {Damaged(2, "\"enemy\":2", "\"enemy\":2,\"enemy\":3"), "同じ項目"},
      {Damaged(2, "}", ",\"extra\":1}"), "余計な項目"},
      {Damaged(4, "\"rng\":\"0000000000000005\"", "\"rng\":\"5\""), "5行目"},
      {Damaged(5, "\"hash\":\"abcdef0011223344\"", "\"hash\":\"ABCDEF0011223344\""), "6行目"},
      {Damaged(5, "\"t\":3", "\"t\":0"), "6行目"},
      {Damaged(9, "\"kind\":\"dravel\"", "\"kind\":\"wizard\""), "10行目"},
      {Damaged(0, "\"side\":1", "\"side\":2"), "1行目"},
      {Damaged(0, "\"funds\":[1200,0]", "\"funds\":[1200]"), "1行目"},
      {Damaged(0, "\"map\":\"file\"", "\"map\":\"disk\""), "1行目"},
      {Damaged(0, "\"terrain\":\"0", "\"terrain\":\"00"), "1行目"},
      {Damaged(3, "{", "{{"), "4行目"},
      {Damaged(3, "}", "} x"), "4行目"},
      {SampleText() + EntryLine(SampleEntries()[0]) + "\r\n", "ゲームの終わりの後"},
      {HeaderLine(SampleHeader(MapSource::Position)) + "\r\n{\"t\":1,\"a\":\"move\",\"cell\":\"" +
           std::string(kMaxLineBytes, 'x') + "\"}\r\n",
       "長すぎ"},
  };
  // Each case must both fail and give an error that contains its reason.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadReplay(c.Text, error)) << c.Reason;
    EXPECT_NE(error.find(c.Reason), std::string::npos)
        << "expected «" << c.Reason << "», got «" << error << "»";
  }
}

// The rules refusal names the file's version 7 and the program's kRulesVersion; a changed format
// number is named on its own.
TEST(ReplayFormat, AnotherFormatOrOtherRulesAreRefusedNamingTheVersion) {
  std::string error;
  EXPECT_FALSE(ReadReplay(Damaged(0, "\"rules\":1", "\"rules\":7"), error));
  EXPECT_NE(error.find("ルール第7版"), std::string::npos) << error;
  EXPECT_NE(error.find("第" + std::to_string(kRulesVersion) + "版"), std::string::npos) << error;
  EXPECT_FALSE(ReadReplay(Damaged(0, "\"vorq_replay\":1", "\"vorq_replay\":2"), error));
  EXPECT_NE(error.find("形式（第2版）"), std::string::npos) << error;
}

TEST(ReplayFormat, OnlyALastLineCutShortIsLeftOut) {
  const std::string whole = SampleText(MapSource::File, false);
  const std::string next = EntryLine(SampleEntries()[0]);
  std::string error;
  // The program stopped while writing the last line: everything before it stands.
  const auto cut = ReadReplay(whole + next.substr(0, next.size() / 2), error);
  ASSERT_TRUE(cut) << error;
  EXPECT_EQ(cut->Entries.size(), SampleEntries().size());
  // The same damage with a line end after it is damage.
  EXPECT_FALSE(ReadReplay(whole + next.substr(0, next.size() / 2) + "\r\n", error));
}

TEST(ReplayFormat, TooManyLinesAreRefused) {
  // The header plus kMaxLines entries is one line too many.
  std::string text = HeaderLine(SampleHeader(MapSource::Position)) + "\n";
  const std::string line = EntryLine(SampleEntries()[2]) + "\n";
  // Reserving the whole size up front avoids growing the string again and again while it is built.
  text.reserve(text.size() + line.size() * kMaxLines);
  for (size_t k = 0; k < kMaxLines; ++k) text += line;
  std::string error;
  EXPECT_FALSE(ReadReplay(text, error));
  EXPECT_NE(error.find("多すぎ"), std::string::npos) << error;
}

}  // namespace
}  // namespace vorq::replay
