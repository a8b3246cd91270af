#pragma once

// Every game played in the window is recorded, from its first action to its end, into the
// replays folder of the user's data folder: a game begins to be written when its first
// action is done (a computer player's first move, or the person's first press), ends with
// the results, and is cut off when another game is set up or a slot loaded over it, or the
// program ends. The folder then keeps the newest replays and every kept one.

#include <filesystem>
#include <functional>

#include "replay/replay_file.h"

namespace vorq::replay {

class GameRecording : public ActionRecorder {
 public:
  // Records the game's actions into folder; the game's Recorder is set to this and back to
  // none when the recording goes.
  GameRecording(Game& game, std::filesystem::path folder);
  ~GameRecording() override;
  GameRecording(const GameRecording&) = delete;
  GameRecording& operator=(const GameRecording&) = delete;

  // The file being written (with ".part" until the game ends), empty when none.
  std::filesystem::path Current() const;
  // The last replay that was finished or cut off, empty when none.
  const std::filesystem::path& Last() const { return m_last; }
  // Where the map of a game came from, for the header; by default the map file's text when
  // the board still is the map of that file, the campaign region during a campaign battle, else the
  // start position alone. The program may know better (the generator's difficulty and seed).
  std::function<void(const Game&, Header&)> DescribeMap;
  // Run when a replay could not be written (a full disk, no folder); the game goes on
  // unrecorded until the next.
  std::function<void(const std::string& message)> OnFailure;

  void Before(const Game& game, const Action& action) override;
  void After(const Game& game) override;
  void NewGame(const Game& game) override;

 private:
  void Close(const Game& game, bool ended);
  Game& m_game;
  std::filesystem::path m_folder;
  ReplayFile m_file;
  std::filesystem::path m_last;
  bool m_failed = false;  // this game could not be written
};

// The header's map origin as a game knows it by itself (see DescribeMap).
void DescribeMapOf(const Game& game, Header& head);

}  // namespace vorq::replay
