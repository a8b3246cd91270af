// The window's recording of every game: begun with the first action, finished with the
// results, cut off by the next game, and the folder kept to the newest replays.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "actions/turn_cycle.h"
#include "actions/unit_actions.h"
#include "core/board_setup.h"
#include "replay/game_recording.h"
#include "replay/replay_run.h"
#include "support/test_support.h"

namespace vorq::replay {
namespace {

using vorq::testing::TempFolder;
using vorq::testing::TestGame;

std::vector<std::filesystem::path> Files(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// BLUE's infantry stands below RED's only city, which nobody guards.
void SetUpDuel(TestGame& t) {
  GameState& s = t.s;
  ResetGame(t.game);
  s.Terrain.fill(Plain);
  s.Terrain[45] = BlueCity;
  s.Terrain[185] = RedCity;
  s.Occupant[165] = 1 + kInfantry;
  s.Occupant[250] = 1 + kTank + 100;
  s.PlayerChoice = {Person, Person};
  SetUpBoard(t.game, "一騎打ち");
  s.WindowEnabled = true;
  HandOverTurn(t.game);
}

TEST(GameRecording, AGameIsRecordedFromItsFirstActionToItsResults) {
  TempFolder dir;
  TestGame t;
  GameRecording recording(t.game, dir.Path() / "replays");
  SetUpDuel(t);
  EXPECT_TRUE(recording.Current().empty());  // nothing done yet, nothing written
  UnitPressed(t.game, 1, Button::Left, Presser::Person);
  EXPECT_FALSE(recording.Current().empty());
  EXPECT_TRUE(std::filesystem::exists(recording.Current()));
  CellPressed(t.game, 185, Button::Left, Presser::Person);
  UnitPressed(t.game, 1, Button::Left, Presser::Person);  // takes RED's last city
  ASSERT_EQ(t.s.Winner, kBlue);

  const auto files = Files(dir.Path() / "replays");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0], recording.Last());
  EXPECT_NE(files[0].filename().string().find("一騎打ち.vrp"), std::string::npos);
  std::string error;
  const auto r = ReadReplayFile(files[0].string(), error);
  ASSERT_TRUE(r) << error;
  ASSERT_TRUE(r->End);
  EXPECT_EQ(r->End->Winner, kBlue);
  EXPECT_EQ(r->Entries.size(), 3u);
  EXPECT_EQ(r->Head.MapName, "一騎打ち");
  EXPECT_EQ(r->Head.Players, (std::array<int32_t, 2>{Person, Person}));
  EXPECT_TRUE(Verify(*r, FoldersBesideProgram(ProgramFolder())).Ok);
}

TEST(GameRecording, TheNextGameCutsTheLastOffAndNothingIsRecordedWithoutAGame) {
  TempFolder dir;
  TestGame t;
  GameRecording recording(t.game, dir.Path());
  // The title's board and the wizard: no game runs.
  t.s.WindowEnabled = false;
  ChangePlayer(t.game, kRed, Miskel);
  EXPECT_TRUE(Files(dir.Path()).empty());

  SetUpDuel(t);
  ASSERT_TRUE(TurnEndCommand(t.game));
  SetUpDuel(t);  // another game over it
  auto files = Files(dir.Path());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].extension(), ".vrp");
  std::string error;
  const auto r = ReadReplayFile(files[0].string(), error);
  ASSERT_TRUE(r) << error;
  EXPECT_FALSE(r->End);  // cut off
  EXPECT_EQ(r->Entries.size(), 1u);
  EXPECT_TRUE(Verify(*r, FoldersBesideProgram(ProgramFolder())).Ok);

  // The program ends in the middle of the next game: it is kept as far as it went.
  ASSERT_TRUE(TurnEndCommand(t.game));
  const auto current = recording.Current();
  ASSERT_TRUE(std::filesystem::exists(current));
  EXPECT_EQ(current.extension(), ".part");
}

TEST(GameRecording, TheListShowsMapDatePlayersAndResultNewestFirst) {
  TempFolder dir;
  TestGame t;
  {
    GameRecording recording(t.game, dir.Path());
    SetUpDuel(t);
    UnitPressed(t.game, 1, Button::Left, Presser::Person);
    CellPressed(t.game, 185, Button::Left, Presser::Person);
    UnitPressed(t.game, 1, Button::Left, Presser::Person);  // BLUE wins
    SetUpDuel(t);
    ASSERT_TRUE(TurnEndCommand(t.game));
  }  // the program ends in the middle of the second game
  const auto broken = dir.Path() / "20000101-000000-broken.vrp";
  std::ofstream(broken) << "not a replay";
  std::filesystem::last_write_time(
      broken, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  auto names = [](int kind) { return kind == Person ? std::string("人間") : std::string("?"); };
  const auto list = ListReplays(dir.Path(), names);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Result, "途中まで");
  EXPECT_EQ(list[1].Result, "BLUE の勝ち（1ターン）");
  EXPECT_EQ(list[1].MapName, "一騎打ち");
  EXPECT_EQ(list[1].Players, "人間 対 人間");
  EXPECT_EQ(list[1].Date.size(), 19u);
  EXPECT_NE(list[2].Result.find("1行目"), std::string::npos) << list[2].Result;
}

TEST(GameRecording, TheMapFileIsNamedOnlyWhileTheBoardIsThatMap) {
  TestGame t;
  ResetGame(t.game);
  t.s.MapFile = (t.game.DataDir() / "Kasen.tvm").string();
  LoadMapFile(t.game, "河川");
  Header head;
  DescribeMapOf(t.game, head);
  EXPECT_EQ(head.Source, MapSource::File);
  ASSERT_FALSE(head.MapText.empty());
  EXPECT_EQ(head.MapText.size(), 16u);
  // A slot loaded over it keeps the file name of the board before: only the position tells.
  t.s.Terrain[0] = t.s.Terrain[0] == Plain ? Forest : Plain;
  Header loaded;
  DescribeMapOf(t.game, loaded);
  EXPECT_EQ(loaded.Source, MapSource::Position);
  EXPECT_TRUE(loaded.MapText.empty());
}

}  // namespace
}  // namespace vorq::replay
