#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "core/folders.h"
#include "core/game_state.h"
#include "core/game_view.h"
#include "core/random.h"
#include "core/screen_view.h"
#include "core/watch_view.h"

namespace vorq {

class ActionRecorder;
class Game;
class ReachLibrary;

// A computer player plays one side for a whole turn through the action interface and
// returns when its actions are done or play has been stopped; it never ends the turn.
class ComputerPlayer {
 public:
  virtual ~ComputerPlayer() = default;
  virtual void PlayTurn(Game& game, int side) = 0;
  // Drops whatever the player remembers of the game (a new game is set up, a slot is loaded,
  // the results report closes).
  virtual void Forget() {}
  // A slot was loaded: the game now played is another one. Drops what Forget drops, and what
  // a player keeps from game to game as well.
  virtual void SlotLoaded() { Forget(); }
};

// A failure after which the program cannot go on (a missing unit table or reach library).
// The message is the text shown to the user.
class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One game: its state, the view that shows the board, the screens beside it, the program's
// random generator, the folders it reads and writes, the reach library and the computer
// players that can take a side.
class Game {
 public:
  // A game without screens until SetScreens gives it some.
  Game(GameView& view, Random& rng, Folders folders)
      : View(view), Rng(rng), Dirs(std::move(folders)) {}
  Game(GameView& view, ScreenView& screens, Random& rng, Folders folders)
      : View(view), Rng(rng), Dirs(std::move(folders)), m_screens(&screens) {}
  // A program folder with data/ below it, read and written (the build tree's layout; the
  // programs find theirs with FoldersOf, core/folders.h).
  Game(GameView& view, Random& rng, const std::filesystem::path& programDir)
      : Game(view, rng, FoldersBesideProgram(programDir)) {}
  Game(GameView& view, ScreenView& screens, Random& rng, const std::filesystem::path& programDir)
      : Game(view, screens, rng, FoldersBesideProgram(programDir)) {}

  GameState S;
  GameView& View;
  Random& Rng;
  Folders Dirs;
  ReachLibrary* Reach = nullptr;
  // Indexed by PlayerKind; nullptr for a person or a player not available.
  std::array<ComputerPlayer*, kPlayerKindCount> Players{};
  // Run after every finished unit action and every attack (the arena checks the board
  // invariants here); empty in a normal game.
  std::function<void(Game&)> AfterAction;
  // The save slots perform a save or load postponed until a computer's turn was over; the
  // save answers whether the slot was written, the load whether the game was replaced.
  std::function<bool(Game&, int slot)> SaveSlotHook;
  std::function<bool(Game&, int slot)> LoadSlotHook;
  // The turn banners and the glides of a computer's units, when a window shows them; nullptr
  // in a game nobody watches (the arena, simulations), which then works out nothing for them.
  WatchView* Watch = nullptr;
  // The side played on another machine in a network game (-1 in any other game). Its player
  // slot holds the link's seat, but the game is one between two persons: a save slot or the
  // autosave keeps that side as a person's, so a later local load plays on hot-seat.
  int RemoteSide = -1;
  // Run when a person's turn starts or a person plays on from a loaded game (the autosave);
  // empty in the arena and in tests that keep their files to themselves.
  std::function<void(Game&)> TurnStartHook;
  // Writes down every action of this game for its replay (core/action_record.h); nullptr
  // when nothing records, as in the planner's simulations.
  ActionRecorder* Recorder = nullptr;

  // Every computer player drops what it remembers of the game (a new game is set up, a slot
  // is loaded, the results report closes).
  void ForgetPlayers() {
    for (ComputerPlayer* p : Players)
      if (p) p->Forget();
  }

  // What the game ships, only ever read: the unit table, the maps, the word lists, the music,
  // the pictures, the read-me.
  const std::filesystem::path& DataDir() const { return Dirs.Data; }
  std::filesystem::path DataFile(const std::string& name) const { return Dirs.Data / name; }
  // What the game writes for the user: the save slots, the autosave, the campaign progress,
  // the kept maps, the replays.
  const std::filesystem::path& UserDir() const { return Dirs.User; }
  std::filesystem::path UserFile(const std::string& name) const { return Dirs.User / name; }
  // The battle, capture, production, results and unit data screens, the ending roll and the
  // way back to the title.
  ScreenView& Screens() const { return *m_screens; }
  // The program builds its screens afresh with every board window; nullptr: none shown.
  void SetScreens(ScreenView* screens) { m_screens = screens != nullptr ? screens : &NoScreens(); }

 private:
  ScreenView* m_screens = &NoScreens();
};

// While the board is locked a person's presses on cells and units do nothing (the game is
// over, or a computer's turn is being handed over).
inline void LockBoard(Game& game) {
  game.S.BoardLocked = true;
}
inline void UnlockBoard(Game& game) {
  game.S.BoardLocked = false;
}

}  // namespace vorq
