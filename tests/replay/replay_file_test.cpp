// Replay files on disk: written as the game goes, renamed when it ends, named by date and
// map, and the folder cleaned down to the newest fifty and the kept ones.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "actions/turn_cycle.h"
#include "core/board_setup.h"
#include "core/text_file.h"
#include "replay/replay_file.h"
#include "replay/replay_run.h"
#include "support/test_support.h"

namespace vorq::replay {
namespace {

using vorq::testing::TempFolder;
using vorq::testing::TestGame;

// The board comes from a map file, yet the header is marked Position; Start is called before
// HandOverTurn so that the one TurnEndCommand below is the only entry written.
TEST(ReplayFiles, AGameIsWrittenAsItGoesAndRenamedWhenItEnds) {
  TempFolder dir;
  TestGame t;
  ResetGame(t.game);
  t.s.MapFile = (t.game.DataDir() / "Kasen.tvm").string();
  LoadMapFile(t.game, "河川");
  t.s.PlayerChoice = {Person, Person};
  t.s.WindowEnabled = true;
  const auto target = dir.Path() / "replays" / "one.vrp";
  ReplayFile file;
  Header head;
  head.Source = MapSource::Position;
  ASSERT_TRUE(file.Start(t.game, head, target));
  HandOverTurn(t.game);
  ASSERT_TRUE(TurnEndCommand(t.game));

  // Before the end, only the part file is there, every action in it already.
  const auto part = target.string() + kPartExtension;
  // While the game runs, only the part file exists; the target name appears only after Finish.
  EXPECT_FALSE(std::filesystem::exists(target));
  const auto bytes = ReadFileBytes(part);
  ASSERT_TRUE(bytes);
  // Each action is on disk as soon as it is played, with CRLF line ends.
  EXPECT_NE(bytes->find("\"a\":\"end\""), std::string::npos);
  EXPECT_NE(bytes->find("\r\n"), std::string::npos);
  std::string error;
  // An unfinished part file still reads as a replay, just with no ending.
  const auto unfinished = ReadReplayFile(part, error);
  ASSERT_TRUE(unfinished) << error;
  EXPECT_FALSE(unfinished->End);
  EXPECT_EQ(unfinished->Entries.size(), 1u);

  // Finish moves the part file onto the target, so the part file is gone afterwards.
  ASSERT_TRUE(file.Finish(t.game));
  EXPECT_FALSE(std::filesystem::exists(part));
  const auto done = ReadReplayFile(target.string(), error);
  ASSERT_TRUE(done) << error;
  ASSERT_TRUE(done->End);
  EXPECT_EQ(done->Head.MapName, "河川");
  EXPECT_TRUE(Verify(*done, FoldersBesideProgram(ProgramFolder())).Ok);
}

TEST(ReplayFiles, NamesCarryDateTimeAndMapWithoutCharactersAFileNameCannotHold) {
  std::tm when{};
  // std::tm counts years from 1900 and months from zero, so 126 and 11 give December 2026.
  when.tm_year = 126;
  when.tm_mon = 11;
  when.tm_mday = 14;
  when.tm_hour = 9;
  when.tm_min = 5;
  when.tm_sec = 7;
  EXPECT_EQ(ReplayFileName(when, "半島"), "20261214-090507-半島.vrp");
  // Each of '/' and ':' becomes '_'.
  EXPECT_EQ(ReplayFileName(when, "a/b:c"), "20261214-090507-a_b_c.vrp");
  // An empty map name is written as "map".
  EXPECT_EQ(ReplayFileName(when, ""), "20261214-090507-map.vrp");
  // A long name is cut at a whole character.
  const std::string cut = ReplayFileName(when, std::string(119, 'a') + "島島");
  // Each 島 takes three UTF-8 bytes, so the first would end at byte 122; it does not fit, and it is
  // dropped whole rather than split.
  EXPECT_EQ(cut, "20261214-090507-" + std::string(119, 'a') + ".vrp");
  EXPECT_EQ(DateText(when), "2026-12-14 09:05:07");
  EXPECT_TRUE(IsReplayName("x.vrp"));
  EXPECT_TRUE(IsReplayName("x.vrp.part"));
  EXPECT_FALSE(IsReplayName("x.txt"));
  // KeptName and UnkeptName undo each other, and marking an already kept name changes nothing.
  EXPECT_EQ(UnkeptName(KeptName("x.vrp")), "x.vrp");
  EXPECT_TRUE(IsKept(KeptName("x.vrp")));
  EXPECT_EQ(KeptName(KeptName("x.vrp")), KeptName("x.vrp"));
}

TEST(ReplayFiles, CleaningKeepsTheNewestAndEveryKeptOne) {
  TempFolder dir;
  // Written a second apart, oldest first.
  int age = 0;
  // Each touch sets the write time one second later than the one before, so later names are newer.
  auto touch = [&](const std::string& name) {
    std::ofstream(dir.Path() / name) << "x";
    std::filesystem::last_write_time(
        dir.Path() / name,
        std::filesystem::file_time_type::clock::now() + std::chrono::seconds(++age));
  };
  // The prefixes 1000 to 1054 keep the 55 names distinct even where k % 28 + 1 gives the same day
  // twice; 1000 to 1004 are the oldest by both name and write time.
  for (int k = 0; k < 55; ++k) {
    char name[40];
    std::snprintf(name, sizeof name, "202612%02d-000000-map.vrp", k % 28 + 1);
    touch(std::to_string(1000 + k) + "-" + name);
  }
  touch(KeptName("0001-oldest.vrp"));
  touch("0002-being-written.vrp.part");
  touch("0003-notes.txt");
  // There are 55 plain replays against a limit of 50, so five go; the kept file, the part file and
  // the text file are not counted.
  const auto removed = CleanReplays(dir.Path(), 50);
  ASSERT_EQ(removed.size(), 5u);
  EXPECT_EQ(removed.front(), "1000-20261201-000000-map.vrp");
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / KeptName("0001-oldest.vrp")));
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "0002-being-written.vrp.part"));
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "0003-notes.txt"));
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "1005-20261206-000000-map.vrp"));
  // A second cleaning at the limit finds nothing more to remove.
  EXPECT_TRUE(CleanReplays(dir.Path(), 50).empty());
}

}  // namespace
}  // namespace vorq::replay
