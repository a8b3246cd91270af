#pragma once

// How the game program starts: at the title, or from the command line straight onto a map,
// skipping the title and the wizard.
//
//   Vorq [--map FILE | --generate DIFFICULTY:SEED] [--blue KIND] [--red KIND] [--load N]
//   Vorq --campaign REGION
//   Vorq [--seed N] [--zoom PERCENT] ...
//   Vorq --host PORT [--code C] [--map FILE | --generate D:S | --load N]
//        [--blue human | --red human]
//   Vorq --join HOST:PORT --code C
//   Vorq --help | --version
//
// KIND is human, computer, miskel or dravel (or 人間, コンピュータ, ミスケル艦長代行,
// ドラベル将軍). --load N continues save slot N (0 to 9) instead; --load auto resumes the
// autosave. --campaign REGION starts that campaign battle (0 the enemy capital to 10 the
// first) at once, BLUE a person against General ドラベル. --seed N starts the random generator
// at N instead of the clock, with the title or with any of the others, so that a run can be
// played again exactly. --zoom PERCENT shows the board at that zoom for this run only.
// --host PORT waits for a player on another machine (with the join code C, or a new one) and
// plays BLUE, or RED with --red human, on the map given, a generated map or a save slot's
// game as it stands (never a campaign battle); --join plays the other side of a hosted game,
// whose map and sides the host chooses.

#include <QApplication>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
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
  int LoadSlot = -1;        // a save slot to continue (kAutosaveSlot: the autosave), -1 none
  int CampaignRegion = -1;  // a campaign battle to start, -1 none
  QString Screenshot;       // saves a picture of the window after start and ends (for checks)
  QString ShotFolder;       // pictures of the whole screen on request (for checks)
  bool Bgm = true;          // the "Bgm" setting
  std::optional<int32_t> FixedSeed;  // --seed: the whole run follows this seed
  std::optional<int> Zoom;           // --zoom: the board's zoom for this run, 100 to 300
  std::string ReplayFile;            // --replay: a replay to watch instead of a game
  // A network game: --host listens on HostPort (0 any free port); --join reaches JoinHost.
  std::optional<uint16_t> HostPort;
  std::string JoinHost;
  uint16_t JoinPort = 0;
  std::string JoinCode;  // as normalized; empty: the host makes a new one
  int NetSide = kBlue;   // the side the host plays
  bool Network() const { return HostPort.has_value() || !JoinHost.empty(); }
};

enum class StartParse { Run, Help, Error };

// Reads the command line (args[0] is the program). Fills message with the help text or the
// version ("Vorq 1.2.1"; both Help: printed on standard output, exit status 0) or with the
// reason a start was refused (exit status 2), in Japanese like every other text.
StartParse ParseStartOptions(const QStringList& args, const Game& game, StartOptions& options,
                             QString& message);

// Seeds the program's generator at its start: from the clock, or with the fixed seed for the
// whole run.
void SeedGenerator(Random& rng, const StartOptions& options);

// For checks of the running program: whenever a file "request" appears in the folder, the
// whole screen is saved as "<the request's text>.png" beside it and the request removed.
void WatchShotRequests(const QString& folder);

// Whether the program was started from a desktop rather than a terminal: nobody reads its
// standard error there, but a display is at hand.
bool StartedFromDesktop();

// Tells why the program does not start: on standard error, and, started from a desktop, in
// a message box as well. Returns the exit status of a refused start, 2.
int RefuseStart(int& argc, char** argv, const QString& message);

// Sets up the application the game runs in: its names, the Japanese fonts and Qt's own words
// in Japanese.
void PrepareApplication(QApplication& app);

// Resets the game, puts the map on the board with the chosen players and enables the
// window: everything but the first move.
void PrepareGame(Game& game, BoardWindow& window, const StartOptions& options);
// The players, the music and the switches of a game whose board is set up, and the window
// enabled.
void PreparePlayers(Game& game, BoardWindow& window, const StartOptions& options);
// The first move: the save slot is loaded; without one, or when it is empty or damaged
// (which the player is told), a computer on BLUE starts playing.
void BeginPlay(Game& game, BoardWindow& window, const StartOptions& options);

}  // namespace vorq
