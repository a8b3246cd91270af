// What the network dialogs yield: every typed value read strictly, refused with its reason.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/net_forms.h"

namespace vorq::net {
namespace {

// Address and name are trimmed and IPv6 brackets come off. The code is upper-cased with its hyphen
// removed, so abcde-fghjk reads as ABCDEFGHJK. Eight characters pass and seven do not, and port 0
// is refused.
TEST(NetForms, TheGuestsFormGivesWhereToGoTheCodeAndTheName) {
  struct Case {
    JoinForm Form;
    std::optional<JoinChoice> Want;
    const char* Why;  // a word of the refusal
  };
  const std::vector<Case> cases = {
      {{"192.168.0.7", "28642", "abcde-fghjk", " 花子 "},
       JoinChoice{"192.168.0.7", 28642, "ABCDEFGHJK", "花子"},
       ""},
      {{" game.example ", " 7000 ", "ABCDEFGH", "太郎"},
       JoinChoice{"game.example", 7000, "ABCDEFGH", "太郎"},
       ""},
      // An IPv6 address with or without brackets.
      {{"::1", "7000", "ABCDEFGH", "a"}, JoinChoice{"::1", 7000, "ABCDEFGH", "a"}, ""},
      {{"[fe80::2]", "7000", "ABCDEFGH", "a"}, JoinChoice{"fe80::2", 7000, "ABCDEFGH", "a"}, ""},
      {{"", "7000", "ABCDEFGH", "a"}, std::nullopt, "アドレス"},
      {{"host name", "7000", "ABCDEFGH", "a"}, std::nullopt, "アドレス"},
      {{"host", "0", "ABCDEFGH", "a"}, std::nullopt, "ポート"},
      {{"host", "65536", "ABCDEFGH", "a"}, std::nullopt, "ポート"},
      {{"host", "70a", "ABCDEFGH", "a"}, std::nullopt, "ポート"},
      {{"host", "7000", "", "a"}, std::nullopt, "参加コード"},
      {{"host", "7000", "ABC0EFGH", "a"}, std::nullopt, "参加コード"},  // 0 looks like O
      {{"host", "7000", "ABCDEFG", "a"}, std::nullopt, "参加コード"},   // too short
      {{"host", "7000", "ABCDEFGH", " \t"}, std::nullopt, "名前"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto got = ReadJoinForm(c.Form, error);
    EXPECT_EQ(got, c.Want) << c.Form.Address << " " << c.Form.Port << " " << c.Form.Code;
    // Only a refusal has its reason checked, and only for one word it must contain, so the rest of
    // the message may change.
    if (!c.Want) {
      EXPECT_NE(error.find(c.Why), std::string::npos) << error;
    }
  }
}

TEST(NetForms, TheHostsFormGivesThePortCodeSideAndStart) {
  // This is a valid preset game, and every case below is built from it. An empty code is accepted
  // here.
  HostForm preset{"28642", "", "花子", 1, HostFrom::Preset, 2, 6, 500, -1, false};
  std::string error;
  const auto a = ReadHostForm(preset, error);
  ASSERT_TRUE(a) << error;
  EXPECT_EQ(*a, (HostChoice{28642, "", "花子", 1, HostFrom::Preset, 2, 500, -1}));

  HostForm generated = preset;
  generated.From = HostFrom::Generated;
  generated.Difficulty = 730;
  generated.Code = "abcdefgh";
  // A host may listen on port 0, which joining refuses, and its code is upper-cased just as the
  // guest's is.
  generated.Port = "0";
  const auto b = ReadHostForm(generated, error);
  ASSERT_TRUE(b) << error;
  EXPECT_EQ(b->Difficulty, 730);
  EXPECT_EQ(b->Code, "ABCDEFGH");
  EXPECT_EQ(b->Port, 0);

  HostForm slot = preset;
  slot.From = HostFrom::Slot;
  // Slot 10 is accepted here, while 11 is refused among the bad cases.
  slot.Slot = 10;  // the autosave
  ASSERT_TRUE(ReadHostForm(slot, error));

  HostForm board = preset;
  board.From = HostFrom::Board;
  // A board start passes only with BoardAllowed set. Without it, the refusal names 手番.
  board.BoardAllowed = true;
  ASSERT_TRUE(ReadHostForm(board, error));

  struct Bad {
    HostForm Form;
    const char* Why;
  };
  // Each bad form is the valid preset with one change, so its refusal can only come from that
  // field.
  auto with = [&](auto change) {
    HostForm f = preset;
    change(f);
    return f;
  };
  const std::vector<Bad> bad = {
      {with([](HostForm& f) { f.Port = "65536"; }), "ポート"},
      {with([](HostForm& f) { f.Port = "-1"; }), "ポート"},
      {with([](HostForm& f) { f.Code = "ABC"; }), "参加コード"},
      {with([](HostForm& f) { f.Name = ""; }), "名前"},
      {with([](HostForm& f) { f.Side = 2; }), "軍"},
      {with([](HostForm& f) { f.Preset = 6; }), "マップ"},
      {with([](HostForm& f) { f.Preset = -1; }), "マップ"},
      {with([](HostForm& f) {
         f.From = HostFrom::Generated;
         f.Difficulty = 1001;
       }),
       "難易度"},
      {with([](HostForm& f) {
         f.From = HostFrom::Slot;
         f.Slot = 11;
       }),
       "セーブデータ"},
      {with([](HostForm& f) { f.From = HostFrom::Board; }), "手番"},
  };
  for (const Bad& c : bad) {
    // The same string serves every case, so it is cleared first. Otherwise a word left by an
    // earlier refusal could satisfy the search.
    error.clear();
    EXPECT_FALSE(ReadHostForm(c.Form, error)) << c.Why;
    EXPECT_NE(error.find(c.Why), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace vorq::net
