#pragma once

// A board window on a game, without a screen: the real window, view, pictures and unit
// table; messages are answered and recorded instead of shown.

#include <QString>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actions/gui/board_window.h"
#include "actions/turn_cycle.h"
#include "core/board_setup.h"
#include "core/game.h"
#include "core/gui/pictures.h"
#include "core/program_folder.h"
#include "core/random.h"
#include "gui/qt_game_view.h"
#include "gui/start_options.h"
#include "players/player_kinds.h"

namespace vorq::testing {

struct WindowGame {
  explicit WindowGame(int tumeru = 0, const std::filesystem::path& programDir = {}) {
    if (!programDir.empty()) game.Dirs = FoldersBesideProgram(programDir);
    game.S.Tumeru = tumeru;
    LoadUnitTypes(game);
    pictures = std::make_unique<Pictures>(game.DataDir(), tumeru);
    window = std::make_unique<BoardWindow>(game, *pictures);
    view.Attach(window.get());
    view.AnswerForTests = [this](const QString& text) {
      messages.push_back(text);
      return true;
    };
  }
  ~WindowGame() { view.Attach(nullptr); }

  // Starts a game on a map of the data folder, as the command line does.
  void StartMap(const std::string& file, const std::string& name) {
    StartOptions options;
    options.MapFile = game.DataFile(file).string();
    options.MapName = name;
    PrepareGame(game, *window, options);
    Show();
  }

  // Starts a game on a board drawn as text (see DrawTerrain) with units given as
  // {cell, side, type}, both sides played by persons.
  struct Piece {
    int Cell, Side, Type;
  };
  void StartBoard(const std::vector<std::string>& rows, const std::vector<Piece>& pieces);

  void Show() {
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
  }

  BoardWidget& Board() { return *window->Board(); }
  SidePanel& Panel() { return *window->Panel(); }
  void Click(int cell, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseClick(window->Board(), b, {}, Board().CellCentre(cell));
  }

  QtGameView view;
  Random rng;
  Game game{view, rng, ProgramFolder()};
  ComputerPlayers players{game};
  std::unique_ptr<Pictures> pictures;
  std::unique_ptr<BoardWindow> window;
  std::vector<QString> messages;
  GameState& s = game.S;
};

// 15 rows of plain with a BLUE city at the bottom right and a RED city at the top left.
std::vector<std::string> PlainBoard();

// A TCP port of this machine that nothing listens on just now, for a network game's host.
quint16 FreePort();

}  // namespace vorq::testing
