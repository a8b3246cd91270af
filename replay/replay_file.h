#pragma once

// Replay files on disk: written line by line as the game goes (each action flushed, so a
// crash keeps everything up to the last one) into "<name>.part", renamed to its own name when
// the game ends; the folder of a player's replays keeps the newest 50 and every one marked
// as kept.

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "replay/recorder.h"

namespace vorq::replay {

inline constexpr const char* kExtension = ".vrp";
inline constexpr const char* kPartExtension = ".part";
// A replay whose name begins so is kept: the cleaning never removes it.
inline constexpr const char* kKeptPrefix = "kept-";
inline constexpr size_t kKeptNewest = 50;

// A recorder writing to a file.
class ReplayFile {
 public:
  ReplayFile();
  ~ReplayFile();
  ReplayFile(const ReplayFile&) = delete;
  ReplayFile& operator=(const ReplayFile&) = delete;

  // Starts recording the game into target (written as target + ".part" until Finish);
  // false when the file cannot be made.
  bool Start(Game& game, Header head, const std::filesystem::path& target, bool attach = true);
  // Writes the ending (unless the game was cut off) and renames the file to its own name;
  // false when that failed.
  bool Finish(const Game& game, bool ended = true);
  // Stops recording; the part file stays as it is, ending missing.
  void Stop();
  bool Recording() const { return m_recorder.Recording(); }
  const std::filesystem::path& Target() const { return m_target; }
  Recorder& Get() { return m_recorder; }

 private:
  void Close();
  Recorder m_recorder;
  std::FILE* m_file = nullptr;
  std::filesystem::path m_target;
  bool m_failed = false;
};

// "20261214-105700-<map>.vrp": the date and time (local) and the map's name, with the
// characters a file name cannot hold replaced.
std::string ReplayFileName(const std::tm& when, const std::string& mapName);
// "2026-12-14 10:57:00".
std::string DateText(const std::tm& when);
std::tm LocalNow();

// Whether a file name is that of a replay (finished or still being written), and whether it
// is marked as kept.
bool IsReplayName(const std::string& name);
bool IsKept(const std::string& name);
// The name a replay is kept under (and back): the prefix put on or taken off.
std::string KeptName(const std::string& name);
std::string UnkeptName(const std::string& name);

// A line of the list of replays: what its header and ending tell.
struct ReplayListing {
  std::filesystem::path File;
  std::string MapName;
  std::string Date;
  std::string Players;  // "人間 対 ドラベル将軍" (BLUE first)
  std::string Result;  // "BLUE の勝ち（15ターン）", "引き分け（300ターン）", "途中まで"
  bool Kept = false;
};

// The replays of a folder, newest first (by the time last written); a file that cannot be read as a
// replay is listed with the reason as its result, so that nothing is hidden from the player. player
// kind names come from kindName (the Japanese names of the player lists).
std::vector<ReplayListing> ListReplays(const std::filesystem::path& folder,
                                       const std::function<std::string(int kind)>& kindName);

// Removes the oldest finished replays of the folder (by the time last written) beyond the
// newest `keep`; kept replays and those being written are never removed, nor
// counted. Returns the names removed.
std::vector<std::string> CleanReplays(const std::filesystem::path& folder,
                                      size_t keep = kKeptNewest);

}  // namespace vorq::replay
