#pragma once

// The replay file: a record of one game, a text a person can read. CP932 with CR LF on disk
// like every text file of the game; each line one JSON object.
//
//   line 1       the header: the file's format and the rules' version, a check sum of the
//                unit table, where the map came from (the map file's whole text, the
//                generator's difficulty and seed, the campaign region, or only the start
//                position), the player kinds,
//                the date, and the position the game started from (turn, side, money,
//                battle counts, terrain, units, the random generator's state)
//   then         one line per action ("t" its turn): move, attack, decline, produce, end
//                (a turn end, with the hash of the whole game at that moment), cell, unit and
//                build (a person's presses and the production dialog), player (a side's
//                player changed); "rng" where the generator stands elsewhere than the last
//                action left it, because a computer player drew for its own thinking
//   last         "over": the turn, the winner (-1 none) and the hash of the end position;
//                missing while a game is still being played, or when it was cut off
//
// A file is bounded (size, line length, line count) and refused whole, with the reason,
// when any line is damaged. Only the last line may be cut short (the program stopped while
// writing it); it is then left out.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/action_record.h"
#include "core/game_state.h"

namespace vorq::replay {

// The file's own format.
inline constexpr int kFormatVersion = 1;
// The rules' version: raised with every change of the rules that makes any game come out
// differently, so a replay is never played by rules it was not recorded with.
inline constexpr int kRulesVersion = 1;

inline constexpr size_t kMaxFileBytes = size_t{48} << 20;
inline constexpr size_t kMaxLineBytes = 16 * 1024;
inline constexpr size_t kMaxLines = 1'000'000;
inline constexpr size_t kMaxMapLines = 64;
inline constexpr size_t kMaxTextBytes = 512;  // a map line, a name, the date

// Where the map came from: a map file, the generator, a campaign region, or nothing but
// the start position (a game loaded from a slot, a game played on from a replay).
enum class MapSource { File, Generated, Region, Position };

struct Header {
  int Format = kFormatVersion;
  int Rules = kRulesVersion;
  uint64_t UnitTable = 0;
  MapSource Source = MapSource::File;
  std::string MapName;
  std::vector<std::string> MapText;  // the map file's lines (File)
  int Difficulty = 0;                // Generated, Region
  int32_t Seed = 0;                  // Generated, Region
  int Region = 0;                    // Region
  std::array<int32_t, 2> Players{};  // PlayerKind of BLUE and RED at the start
  int32_t CampaignGame = 0;
  std::string Date;  // "2026-12-14 10:57:00", local time
  // The start position.
  int32_t Turn = 1;
  int32_t Side = 0;
  std::array<int32_t, 2> Funds{};
  std::array<std::array<int32_t, 2>, kUnitTypeCount> BattleStats{};
  std::string Terrain;  // 300 characters, as a save slot keeps them
  std::string Units;    // the units as a save slot keeps them
  uint64_t Rng = 0;
  bool operator==(const Header&) const = default;
};

struct Entry {
  Action Act;
  int32_t Turn = 1;
  std::optional<uint64_t> Rng;  // the generator's state before the action
  uint64_t Hash = 0;            // TurnEnd: the game's hash before the turn passes
  bool operator==(const Entry&) const = default;
};

struct Ending {
  int32_t Turn = 0;
  int32_t Winner = -1;
  std::optional<uint64_t> Rng;  // as for an action
  uint64_t Hash = 0;
  bool operator==(const Ending&) const = default;
};

struct Replay {
  Header Head;
  std::vector<Entry> Entries;
  std::optional<Ending> End;  // none: the game was cut off
};

// The lines, without line ends.
std::string HeaderLine(const Header& h);
std::string EntryLine(const Entry& e);
std::string EndingLine(const Ending& e);

// "human", "computer", "miskel", "dravel", "planner"; nullptr off the list.
const char* KindWord(int kind);
std::optional<int> KindOfWord(std::string_view word);

// Reads only the header of a text (UTF-8); nullopt and the reason in error when damaged.
std::optional<Header> ReadHeader(std::string_view firstLine, std::string& error);

// Reads a whole replay (UTF-8, lines ended by CR LF or LF); nullopt and the reason (in
// Japanese, naming the line) in error when any part is damaged, too large, of another
// format or of other rules.
std::optional<Replay> ReadReplay(std::string_view text, std::string& error);

// Reads a replay file from disk (CP932); the same refusals, and one for a file that cannot
// be read.
std::optional<Replay> ReadReplayFile(const std::string& path, std::string& error);

// The 16 hexadecimal digits of a value, and back.
std::string Hex64(uint64_t v);
std::optional<uint64_t> ParseHex64(std::string_view text);

}  // namespace vorq::replay
