// The game program: the title over the board, the wizard, and every game from there; or,
// with options, straight into a game.

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "actions/gui/board_window.h"
#include "actions/save_slots.h"
#include "core/board_setup.h"
#include "core/game.h"
#include "core/program_folder.h"
#include "core/random.h"
#include "core/reach_library.h"
#include "core/text_file.h"
#include "gui/net_game.h"
#include "gui/net_player_name.h"
#include "gui/qt_game_view.h"
#include "gui/quit_signals.h"
#include "gui/screen_set.h"
#include "gui/start_flow.h"
#include "gui/start_options.h"
#include "players/dravel/gui/dravel_window_setup.h"
#include "players/miskel/gui/miskel_windows.h"
#include "players/planner/gui/planner_window.h"
#include "players/player_kinds.h"
#include "present/gui/sdl_sound.h"
#include "replay/game_recording.h"
#include "setup/campaign.h"

using namespace vorq;

int main(int argc, char** argv) {
  QtGameView view;
  Random rng;
  Game game(view, rng, FoldersOf(ProgramFolder()));
  ComputerPlayers players(game);

  // The command line is read before any window exists, so --help and a refused start need
  // no display.
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  StartOptions options;
  QString message;
  switch (ParseStartOptions(args, game, options, message)) {
    case StartParse::Help:
      std::fputs(message.toLocal8Bit().constData(), stdout);
      return 0;
    case StartParse::Error:
      return RefuseStart(argc, argv, message);
    case StartParse::Run:
      break;
  }
  QApplication app(argc, argv);
  PrepareApplication(app);
  SeedGenerator(rng, options);

  try {
    LoadUnitTypes(game);
  } catch (const FatalError& e) {
    QMessageBox::critical(nullptr, QStringLiteral("Vorq"), QString::fromUtf8(e.what()));
    return 1;
  }
  // The user's folder is made on the first start (installed, ~/.local/share/Vorq).
  MakeUserFolder(game.Dirs);
  ReachLibrary reach(game.Dirs.Library);
  if (!std::filesystem::exists(reach.File())) {
    QMessageBox::critical(
        nullptr, QStringLiteral("Vorq"),
        QStringLiteral("移動計算ライブラリ「%1」が見つかりません。ゲームを終了します。")
            .arg(QString::fromStdString(reach.File().string())));
    return 1;
  }
  game.Reach = &reach;
  InstallSlotHooks(game);
  // Every game played in the window is written into replays/ of the user's folder as it goes.
  replay::GameRecording recording(game, game.UserFile("replays"));
  recording.OnFailure = [&view](const std::string& message) { view.ShowMessage(message); };
  // A campaign battle's map is its region's: the generator's difficulty goes with the seed.
  recording.DescribeMap = [](const Game& g, replay::Header& head) {
    replay::DescribeMapOf(g, head);
    if (head.Source == replay::MapSource::Region) head.Difficulty = RegionDifficulty(head.Region);
  };

  view.SetSoundDevice(std::make_unique<SdlSound>());
  StartFlow flow(game, view);
  // Ctrl+C and kill end the game as its close box does, even while a computer player thinks.
  QuitSignals quitSignals([&flow] { flow.EndFromOutside(); });
  // The computer players' own windows, on every board window the program builds.
  flow.OnBoardBuilt = [&game](BoardWindow& window, ScreenSet& screens) {
    if (QWidget* thinking = InstallMiskelWindows(game, window)) screens.AddComputerWindow(thinking);
    InstallDravelWindow(game, &window);
    InstallPlannerWindow(game, &window);
  };
  if (options.Network()) {
    // A network game: the other player is met first; both then play the host's game.
    NetStartOptions n;
    n.Host = options.HostPort.has_value();
    n.Port = n.Host ? *options.HostPort : options.JoinPort;
    n.HostName = options.JoinHost;
    n.Code = options.JoinCode;
    n.Name = NetPlayerName().toStdString();
    n.MapFile = options.MapFile;
    n.MapName = options.MapName;
    n.HostSide = options.NetSide;
    n.Seed = options.FixedSeed ? *options.FixedSeed : static_cast<int32_t>(rng.NextBits() >> 1);
    std::string error;
    switch (flow.BeginNetwork(options, n, error)) {
      case StartFlow::NetStart::Playing:
        break;
      case StartFlow::NetStart::Cancelled:
        return 0;
      case StartFlow::NetStart::Failed:
        std::fputs((error + "\n").c_str(), stderr);
        if (StartedFromDesktop())
          QMessageBox::critical(nullptr, QStringLiteral("Vorq"), QString::fromStdString(error));
        return 1;
    }
  } else if (const std::string error = flow.Begin(options); !error.empty()) {
    std::fputs((error + "\n").c_str(), stderr);
    return 2;
  }
  if (!options.Screenshot.isEmpty()) {
    // A picture of the board as it stands once the first move has begun, for checks.
    QTimer::singleShot(1500, flow.Board(), [&] {
      const bool saved = flow.Board()->grab().save(options.Screenshot);
      if (flow.Net()) flow.Net()->Leave();
      QApplication::exit(saved ? 0 : 3);
    });
  }
  if (!options.ShotFolder.isEmpty()) WatchShotRequests(options.ShotFolder);
  return app.exec();
}
