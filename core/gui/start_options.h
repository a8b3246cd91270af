#pragma once

// How the game program starts: at the title, or from the command line straight onto a map,
// skipping the title and the wizard.
//
//   Vorq [--map FILE | --generate DIFFICULTY:SEED] [--blue KIND] [--red KIND] [--load N]
//
// KIND is human, computer, miskel or dravel (or 人間, コンピュータ, ミスケル艦長代行,
// ドラベル将軍). --load N continues save slot N (0 to 9) instead.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <string>

#include "core/game.h"

namespace vorq {

class BoardWindow;

struct StartOptions {
  bool AtTitle = true;    // no option that skips the title was given
  std::string MapFile;    // the map to play
  std::string MapName;    // its name, line 1 of the file
  bool Generate = false;  // a generated map instead of a file
  int Difficulty = 500;   // 0 to 1000, above 500 favours BLUE
  int32_t Seed = 0;
  std::array<int, 2> Kinds{Person, Person};
  int LoadSlot = -1;   // a save slot to continue, -1 none
  QString Screenshot;  // saves a picture of the window after start and ends (for checks)
  QString ShotFolder;  // pictures of the whole screen on request (for checks)
  bool Bgm = true;     // the "Bgm" setting
};

enum class StartParse { Run, Help, Error };

// Reads the command line (args[0] is the program). Fills message with the help text or
// with the reason a start was refused (exit status 2).
StartParse ParseStartOptions(const QStringList& args, const Game& game, StartOptions& options,
                             QString& message);

// For checks of the running program: whenever a file "request" appears in the folder, the
// whole screen is saved as "<the request's text>.png" beside it and the request removed.
void WatchShotRequests(const QString& folder);

// Resets the game, puts the map on the board with the chosen players and enables the
// window: everything but the first move.
void PrepareGame(Game& game, BoardWindow& window, const StartOptions& options);
// The players, the music and the switches of a game whose board is set up, and the window
// enabled.
void PreparePlayers(Game& game, BoardWindow& window, const StartOptions& options);
// The first move: a computer on BLUE starts playing, or the save slot is loaded.
void BeginPlay(Game& game, BoardWindow& window, const StartOptions& options);

}  // namespace vorq
