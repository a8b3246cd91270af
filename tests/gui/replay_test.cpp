// Replays in the window: a game played there is recorded and verifies; a replay watched on
// the board with its bar, which no press on the board changes; and a game played on from it.

#include <QLabel>
#include <QTest>
#include <filesystem>
#include <string>

#include "actions/save_slots.h"
#include "actions/turn_cycle.h"
#include "entry_fixture.h"
#include "replay/game_recording.h"
#include "replay/recorder.h"
#include "replay/replay_file.h"
#include "replay/replay_run.h"
#include "replay/state_hash.h"

namespace vorq {
namespace {

using testing::EntryGame;

// Runs the window's events until the condition holds (or twenty seconds went by).
template <typename F>
bool WaitFor(F done) {
  for (int k = 0; k < 2000 && !done(); ++k) QTest::qWait(10);
  return done();
}

std::vector<std::filesystem::path> Replays(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.path().extension() == ".vrp") out.push_back(e.path());
  return out;
}

TEST(ReplayWindow, APersonsGameInTheWindowIsRecordedAndVerifies) {
  EntryGame e;
  e.s.BgmChecked = false;
  const auto folder = e.folder.Path() / "replays";
  {
    replay::GameRecording recording(e.game, folder);
    StartOptions options;
    options.AtTitle = false;
    options.MapFile = (e.game.DataDir() / "Kasen.tvm").string();
    options.MapName = "河川の攻防";
    options.Kinds = {Person, BaseComputer};
    ASSERT_EQ(e.flow.Begin(options), "");
    ASSERT_TRUE(WaitFor([&] { return e.s.WindowEnabled && !e.s.IsComputer(e.s.CurrentSide); }));
    // BLUE, the person, ends two turns with ターン終了 in the window; RED's computer answers
    // there.
    for (int turn = 1; turn <= 2; ++turn) {
      e.flow.Board()->TurnEndCommand();
      ASSERT_TRUE(WaitFor([&] { return e.s.TurnNumber == turn + 1 && e.s.CurrentSide == kBlue; }))
          << "turn " << turn;
    }
    ASSERT_FALSE(recording.Current().empty());
  }  // the program ends: the game is kept as far as it went
  const auto files = Replays(folder);
  ASSERT_EQ(files.size(), 1u);
  std::string error;
  const auto r = replay::ReadReplayFile(files[0].string(), error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->Head.Source, replay::MapSource::File);
  EXPECT_EQ(r->Head.Players, (std::array<int32_t, 2>{Person, BaseComputer}));
  int ends = 0;
  for (const replay::Entry& x : r->Entries) ends += x.Act.Kind == ActionKind::TurnEnd;
  EXPECT_EQ(ends, 4);
  const replay::Verdict v = replay::Verify(*r, e.game.Dirs);
  EXPECT_TRUE(v.Ok) << v.FirstDifference.value_or(v.Refusal);
}

// A computer game recorded headless into a file of the folder.
std::filesystem::path RecordedGame(EntryGame& e) {
  HeadlessView view;
  Random rng;
  rng.Seed(8);
  Game game(view, view, rng, e.game.Dirs);
  game.Reach = e.game.Reach;
  ComputerPlayers players(game);
  LoadUnitTypes(game);
  ResetGame(game);
  game.S.MapFile = (e.game.DataDir() / "Hantou.tvm").string();
  LoadMapFile(game, "半島");
  game.S.PlayerChoice = {BaseComputer, Dravel};
  game.S.WindowEnabled = true;
  const auto file = e.folder.Path() / "watched.vrp";
  replay::ReplayFile out;
  EXPECT_TRUE(out.Start(game, replay::Header{}, file));
  HandOverTurn(game);
  RunTurnTimerLoop(game, 6);
  EXPECT_TRUE(out.Finish(game));
  return file;
}

TEST(ReplayWindow, AReplayIsWatchedOnTheBoardAndNothingPressedThereChangesIt) {
  EntryGame e({"Sound", "False", "Battle", "0"});  // the computers play on without screens
  e.s.BgmChecked = false;
  const auto file = RecordedGame(e);
  StartOptions options;
  QString message;
  ASSERT_EQ(ParseStartOptions({"Vorq", "--replay", QString::fromStdString(file.string())}, e.game,
                              options, message),
            StartParse::Run)
      << message.toStdString();
  EXPECT_EQ(ParseStartOptions({"Vorq", "--replay", "/no/such.vrp"}, e.game, options, message),
            StartParse::Error);
  EXPECT_TRUE(message.contains(QStringLiteral("読めません"))) << message.toStdString();
  ASSERT_EQ(ParseStartOptions({"Vorq", "--replay", QString::fromStdString(file.string())}, e.game,
                              options, message),
            StartParse::Run);
  ASSERT_EQ(e.flow.Begin(options), "");
  ReplayBar* bar = e.flow.Bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(e.flow.Board()->windowTitle().contains(QStringLiteral("リプレイ")))
      << e.flow.Board()->windowTitle().toStdString();
  auto* position = bar->findChild<QLabel*>(QStringLiteral("lblPosition"));
  ASSERT_NE(position, nullptr);
  EXPECT_TRUE(position->text().startsWith(QStringLiteral("1ターン BLUE　行動 0 /")))
      << position->text().toStdString();

  QTest::mouseClick(bar->findChild<QPushButton*>(QStringLiteral("cmdNextTurn")), Qt::LeftButton);
  EXPECT_EQ(e.s.CurrentSide, kRed);
  // Presses and keys on the board change nothing of the replayed game.
  const uint64_t before = replay::StateHash(e.s, e.rng.State());
  QWidget* board = e.flow.Board()->Client();
  for (int x = 40; x < board->width(); x += 97)
    for (int y = 40; y < board->height(); y += 89)
      QTest::mouseClick(board, Qt::LeftButton, {}, {x, y});
  QTest::keyClick(e.flow.Board(), Qt::Key_F5);
  QTest::keyClick(e.flow.Board(), Qt::Key_Space);
  EXPECT_EQ(replay::StateHash(e.s, e.rng.State()), before);
  EXPECT_EQ(e.s.CurrentSide, kRed);

  // Played on from here by two computers: a game of its own, with the players back.
  auto* blue = bar->findChild<QComboBox*>(QStringLiteral("cboBlue"));
  auto* red = bar->findChild<QComboBox*>(QStringLiteral("cboRed"));
  blue->setCurrentIndex(blue->findData(static_cast<int>(Miskel)));
  red->setCurrentIndex(red->findData(static_cast<int>(BaseComputer)));
  const int turn = e.s.TurnNumber;
  QTest::mouseClick(bar->findChild<QPushButton*>(QStringLiteral("cmdPlayOn")), Qt::LeftButton);
  EXPECT_EQ(e.s.PlayerChoice, (std::array<int32_t, 2>{Miskel, BaseComputer}));
  EXPECT_NE(e.game.Players[Miskel], nullptr);
  ASSERT_TRUE(WaitFor([&] { return e.s.TurnNumber > turn; }));  // RED's computer played on
  EXPECT_FALSE(e.flow.Board()->windowTitle().contains(QStringLiteral("リプレイ")));
}

TEST(ReplayWindow, TheBarLeadsBackToTheTitle) {
  EntryGame e({"Sound", "False", "Battle", "0"});
  e.s.BgmChecked = false;
  const auto file = RecordedGame(e);
  StartOptions options;
  QString message;
  ASSERT_EQ(ParseStartOptions({"Vorq", "--replay", QString::fromStdString(file.string())}, e.game,
                              options, message),
            StartParse::Run)
      << message.toStdString();
  auto* const recorder = e.game.Recorder;
  ASSERT_EQ(e.flow.Begin(options), "");
  ReplayBar* bar = e.flow.Bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(e.flow.Title(), nullptr);
  QTest::mouseClick(bar->findChild<QPushButton*>(QStringLiteral("cmdNextTurn")), Qt::LeftButton);
  QTest::mouseClick(bar->findChild<QPushButton*>(QStringLiteral("cmdLeave")), Qt::LeftButton);
  // The watch is over: its bar goes, the title is back and the game's hooks are its own again.
  ASSERT_TRUE(WaitFor([&] { return e.flow.Bar() == nullptr; }));
  ASSERT_NE(e.flow.Title(), nullptr);
  EXPECT_EQ(e.game.Recorder, recorder);
  EXPECT_FALSE(e.flow.Board()->windowTitle().contains(QStringLiteral("リプレイ")))
      << e.flow.Board()->windowTitle().toStdString();
}

}  // namespace
}  // namespace vorq
