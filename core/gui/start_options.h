#pragma once

// How the game program starts: from the command line straight onto a map, or on the
// title's peninsula for two persons.
//
//   Vorq --map FILE [--blue KIND] [--red KIND] [--load N]
//
// KIND is human, computer, miskel or dravel (or 人間, コンピュータ, ミスケル艦長代行,
// ドラベル将軍). --load N continues save slot N (0 to 9) instead.

#include <QApplication>
#include <QString>
#include <QStringList>
#include <array>
#include <string>

#include "core/game.h"

namespace vorq {

class BoardWindow;

struct StartOptions {
  std::string MapFile;  // the map to play
  std::string MapName;  // its name, line 1 of the file
  std::array<int, 2> Kinds{Person, Person};
  int LoadSlot = -1;   // a save slot to continue, -1 none
  QString Screenshot;  // saves a picture of the window after start and ends (for checks)
  bool Bgm = true;     // the "Bgm" setting
};

enum class StartParse { Run, Help, Error };

// Reads the command line (args[0] is the program). Fills message with the help text or
// with the reason a start was refused (exit status 2), in Japanese like every other text.
StartParse ParseStartOptions(const QStringList& args, const Game& game, StartOptions& options,
                             QString& message);

// Whether the program was started from a desktop rather than a terminal: nobody reads its
// standard error there, but a display is at hand.
bool StartedFromDesktop();

// Tells why the program does not start: on standard error, and, started from a desktop, in
// a message box as well. Returns the exit status of a refused start, 2.
int RefuseStart(int& argc, char** argv, const QString& message);

// Sets up the application the game runs in: its names, the Japanese fonts and Qt's own words
// in Japanese.
void PrepareApplication(QApplication& app);

// The start without options: the title's peninsula, both sides played by persons. The game
// comes back here when it leaves a game for the title.
StartOptions TitleStart(const Game& game);

// Resets the game, puts the map on the board with the chosen players and enables the
// window: everything but the first move.
void PrepareGame(Game& game, BoardWindow& window, const StartOptions& options);
// The first move: the save slot is loaded; without one, or when it is empty or damaged
// (which the player is told), a computer on BLUE starts playing.
void BeginPlay(Game& game, BoardWindow& window, const StartOptions& options);

}  // namespace vorq
