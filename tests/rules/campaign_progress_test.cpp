/*
 * Checks the campaign progress codec and its file. EncodeProgress turns eleven '0'/'1' marks into
 * eleven decimal digits, and DecodeProgress turns them back. SaveCampaignProgress,
 * LoadCampaignProgress and ClearCampaignProgress move that value between GameState and a file in a
 * temporary folder. When the decoded text is not eleven marks of '0' and '1', Load resets the
 * value to all '1', shows one message and rewrites the file. A missing or empty file gives the
 * same reset with no message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/text_file.h"
#include "rules/campaign_progress.h"
#include "support/test_support.h"

namespace vorq {
namespace {

using testing::TempFolder;
using testing::TestGame;

// Fixture that names the progress file inside the temporary folder which these tests write and
// read.
struct Campaign : testing::TempFolderGame {
  std::filesystem::path File() const { return TempFolderGame::File("savedat"); }
};

TEST(CampaignProgress, EveryProgressRoundTrips) {
  // Walks all 2048 patterns of eleven marks, and bit i of bits becomes mark i; bits = 5 gives
  // "10100000000".
  for (int bits = 0; bits < (1 << 11); ++bits) {
    std::string progress;
    for (int i = 0; i < 11; ++i) progress.push_back((bits >> i) & 1 ? '1' : '0');
    const std::string file = EncodeProgress(progress);
    ASSERT_EQ(file.size(), 11u);
    // The encoded file holds only decimal digits, one per mark, so it can never hold the marks
    // themselves.
    for (char ch : file) ASSERT_TRUE(ch >= '0' && ch <= '9');
    ASSERT_EQ(DecodeProgress(file), progress);
  }
  // The key scrambles: not every region is written as its own mark.
  EXPECT_NE(EncodeProgress("11111111111"), "11111111111");
  EXPECT_NE(EncodeProgress("00000000000"), "00000000000");
}

// Not every one-digit edit is detected, so this test asks only for a share of them to be caught.
TEST(CampaignProgress, MostChangedDigitsAreCaught) {
  int changes = 0, caught = 0;
  for (const std::string progress : {"11111111111", "00000000000", "01111111100"}) {
    const std::string file = EncodeProgress(progress);
    for (size_t i = 0; i < file.size(); ++i)
      for (char d = '0'; d <= '9'; ++d) {
        if (d == file[i]) continue;
        std::string edited = file;
        edited[i] = d;
        const std::string decoded = DecodeProgress(edited);
        ++changes;
        // An edit counts as caught only when the decoded text holds a character other than '0' and
        // '1'.
        if (decoded.find_first_not_of("01") != std::string::npos) ++caught;
      }
  }
  // There are 3 files × 11 digits × 9 other digits = 297 edits, and caught × 10 > 2079 means at
  // least 208 of them must be caught.
  EXPECT_GT(caught * 10, changes * 7) << caught << " of " << changes;
}

TEST(CampaignProgress, SaveWritesOneCrLfLineAndLoadReadsIt) {
  Campaign g;
  g.s.CampaignProgress = "11111101110";
  ASSERT_TRUE(SaveCampaignProgress(g.t.game));
  // The file holds the encoded marks, then a CR LF line end, and nothing more.
  EXPECT_EQ(ReadFileBytes(g.File()), EncodeProgress("11111101110") + "\r\n");
  // Overwriting the value with junk proves that the loaded value comes from the file.
  g.s.CampaignProgress = "x";
  LoadCampaignProgress(g.t.game);
  EXPECT_EQ(g.s.CampaignProgress, "11111101110");
  EXPECT_TRUE(g.t.view.Messages.empty());
}

TEST(CampaignProgress, AChangedDigitIsReportedAndReset) {
  Campaign g;
  const std::string good = EncodeProgress("11111111100");
  // Find a one-digit change the test catches.
  std::string edited;
  // Tries each digit at position 3 and stops at the first one whose decoded text is no longer pure
  // marks.
  for (char d = '0'; d <= '9' && edited.empty(); ++d) {
    std::string e = good;
    e[3] = d;
    if (DecodeProgress(e).find_first_not_of("01") != std::string::npos) edited = e;
  }
  ASSERT_FALSE(edited.empty());
  ASSERT_TRUE(WriteTextFileAtomic(g.File(), edited + "\r\n"));
  LoadCampaignProgress(g.t.game);
  EXPECT_EQ(
      g.t.view.Messages,
      std::vector<std::string>{"キャンペーンデータが改ざんされています。\n初期状態に戻します。"});
  // After tampering, the value is reset to all '1', and the reset value is also written back to
  // the file.
  EXPECT_EQ(g.s.CampaignProgress, "11111111111");
  EXPECT_EQ(ReadFileBytes(g.File()), EncodeProgress("11111111111") + "\r\n");
}

TEST(CampaignProgress, OtherLengthsCountAsTampered) {
  // Ten or twelve marks encode into digits that decode cleanly, yet the wrong length alone makes
  // Load treat the file as tampered.
  for (const std::string& text : {std::string("1111111111"), std::string("111111111111")}) {
    Campaign g;
    ASSERT_TRUE(WriteTextFileAtomic(g.File(), EncodeProgress(text) + "\r\n"));
    LoadCampaignProgress(g.t.game);
    EXPECT_EQ(g.t.view.Messages.size(), 1u) << text.size();
    EXPECT_EQ(g.s.CampaignProgress, "11111111111");
  }
}

TEST(CampaignProgress, OnlyTheBeginningOfAHugeFileIsRead) {
  // Junk after the progress line changes nothing; a first item of megabytes is tampering.
  const std::string good = EncodeProgress("11111101110") + "\r\n";
  const struct {
    std::string text;
    const char* progress;
    size_t messages;
  } cases[] = {
      {good + std::string(5 << 20, '7'), "11111101110", 0},
      {std::string(5 << 20, '7') + "\r\n", "11111111111", 1},
  };
  for (const auto& c : cases) {
    Campaign g;
    ASSERT_TRUE(WriteTextFileAtomic(g.File(), c.text));
    LoadCampaignProgress(g.t.game);
    EXPECT_EQ(g.s.CampaignProgress, c.progress);
    EXPECT_EQ(g.t.view.Messages.size(), c.messages);
  }
}

TEST(CampaignProgress, MissingOrEmptyFileStartsQuietly) {
  for (bool empty : {false, true}) {
    Campaign g;
    if (empty) {
      // A file holding only a line end counts as empty and gives the same quiet reset as a missing
      // file.
      ASSERT_TRUE(WriteTextFileAtomic(g.File(), "\r\n"));
    }
    g.s.CampaignProgress = "00000000000";
    LoadCampaignProgress(g.t.game);
    EXPECT_EQ(g.s.CampaignProgress, "11111111111");
    EXPECT_TRUE(g.t.view.Messages.empty());
    // A quiet start writes nothing, so the file exists afterwards only when the test made it.
    EXPECT_EQ(std::filesystem::exists(g.File()), empty) << "nothing written";
  }
}

TEST(CampaignProgress, ClearingDeletesTheFileOfTheDataFolderOnYes) {
  for (bool yes : {false, true}) {
    Campaign g;
    // Answer is the reply the headless view gives to the confirmation question.
    g.t.view.Answer = yes;
    g.s.CampaignProgress = "11111110000";
    ASSERT_TRUE(SaveCampaignProgress(g.t.game));
    ClearCampaignProgress(g.t.game);
    ASSERT_EQ(g.t.view.Messages.size(), 1u);
    EXPECT_EQ(g.t.view.Messages[0], "｢キャンペーンのデータ｣を消去します。\nよろしいですか?");
    // The file is removed and the value reset to all '1' only on a yes; a no leaves both
    // untouched.
    EXPECT_EQ(std::filesystem::exists(g.File()), !yes);
    EXPECT_EQ(g.s.CampaignProgress, yes ? "11111111111" : "11111110000");
  }
}

}  // namespace
}  // namespace vorq
