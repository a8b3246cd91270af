#pragma once

// The wizard's two lists of maps. Preset maps are the map files of the data folder. Past maps
// are the campaign regions already won and the generated maps the player chose to keep; a
// kept map is stored as its seed, difficulty and name in data/oldmap (three lines each) and
// generated again when chosen.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"

namespace vorq {

inline constexpr const char* kNoPresetMaps = "規定マップが一つもありません";
inline constexpr const char* kNoPastMaps = "過去のマップは一つもありません";
inline constexpr const char* kEmptyPastQuestion =
    "｢過去のマップ｣を消去します。\nただし、すでにクリアしたキャンペーンのマップは残ります。\n"
    "消去してよろしいですか?";

struct PresetMap {
  std::filesystem::path Path;
  std::string Name;  // line 1 of the file, taken whole
  // Why no game can be played on it, as the list shows it; empty when one can. The rule is
  // the command line's: each side must hold a city.
  std::string Refusal;
  bool Playable() const { return Refusal.empty(); }
};

// The map files (*.tvm, in any case of letters) of the data folder, in the order of their
// file names. A file that cannot be opened is left out. A map on which a side holds no city
// is listed with its refusal: the list shows it greyed with the reason rather than leave it
// out, so that a map drawn in the editor and put into data/ says why it cannot be played
// instead of vanishing.
std::vector<PresetMap> ListPresetMaps(const std::filesystem::path& dataDir);
// The words that refuse a map whose board has those city counts; empty when each side holds
// a city.
std::string PresetRefusal(const GameState& counted);
// An entry of the list: the name, and a refused map's reason after it in brackets.
std::string PresetEntryText(const PresetMap& map);
// Puts a preset map on the board (MapFile and LoadMapFile) as it is chosen in the list.
void LoadPresetMap(Game& game, const PresetMap& map);
// A chosen map starts from a board without units: SetUpBoard reads whatever Occupant holds as
// starting units, so a unit of the board before (the title's, a generated map's) would
// come back as a unit of the new one.
void ClearPlacements(GameState& s);
// Confirms a preset map: the placements cleared, then the map put on the board. False, and
// nothing changed, for a map that cannot be played.
bool ConfirmPresetMap(Game& game, const PresetMap& map);

struct OldMapRecord {
  int32_t Seed = 0;
  int Difficulty = 0;  // 0 to 1000
  std::string Name;
  bool operator==(const OldMapRecord&) const = default;
};

struct OldMaps {
  std::vector<OldMapRecord> Records;
  // A number that is not one, a record cut short, or a file that is there but cannot be
  // read (larger than a text file may be, or not to be opened). No record is listed then.
  bool Damaged = false;
};

// The kept maps from the text of data/oldmap. Each record is three lines: the seed, the
// difficulty (blanks around a number are ignored) and the name. A name is the whole line, so
// a comma in it is part of the name; a name in double quotes loses them, as it is written
// when it would not read back plain. Blank lines at the end are no record.
OldMaps ParseOldMaps(std::string_view text);
// The same from the file; an absent file holds no records.
OldMaps ReadOldMaps(const std::filesystem::path& file);
// The three lines of a record as they are kept.
std::string OldMapText(const OldMapRecord& record);

enum class KeepResult {
  Kept,
  // The file is there but cannot be read, or is damaged: it is left exactly as it is, since
  // writing it anew would lose the maps it holds, and a map added behind the damage would
  // never be listed.
  Refused,
  NotWritten,  // the file could not be written
};
// Adds a record at the end of the file (created when absent).
KeepResult KeepMap(const std::filesystem::path& file, const OldMapRecord& record);
// What the player is told when a map could not be kept; nullptr once it is kept.
const char* KeepMessage(KeepResult result);
inline constexpr const char* kKeepRefused =
    "過去のマップのファイル（data/oldmap）が壊れていて読めないため、"
    "このマップは加えられませんでした。\n"
    "ファイル → ｢過去のマップ」を消す で空にしてから加えてください。";
inline constexpr const char* kKeepNotWritten = "過去のマップに加えられませんでした。";
// Empties the file (created empty when absent).
bool EmptyOldMaps(const std::filesystem::path& file);
std::filesystem::path OldMapFile(const Game& game);

// A campaign region as the past list needs it: its name and its fixed seed.
struct CampaignRegion {
  std::string Name;
  int32_t Seed = 0;
};
// The campaign's regions by index; the campaign screen fills it. Empty, no region is listed.
using RegionTable = std::vector<CampaignRegion>;

struct PastList {
  std::vector<std::string> Names;  // what the list shows
  std::vector<int> Regions;        // the regions of the first entries
  std::vector<OldMapRecord> Records;
  bool Damaged = false;  // data/oldmap could not be read; its records are left out
  int CampaignEntries() const { return static_cast<int>(Regions.size()); }
  bool Empty() const { return Names.empty(); }
};

// The won regions in region order (a progress character "0" is won), then the kept maps in
// file order; a damaged file lists none of its records.
PastList BuildPastList(const std::string& progress, const RegionTable& regions,
                       const OldMaps& kept);

inline constexpr const char* kPastMapsDamaged =
    "過去のマップのファイル（data/oldmap）が壊れていて読めません。\n"
    "ファイル → ｢過去のマップ」を消す で空にできます。";
// What the wizard says on building the past list: that the kept maps cannot be read (the won
// regions are listed all the same), that there is no past map at all, or nothing (nullptr).
// The wizard goes on to the list unless it is empty.
const char* PastListMessage(const PastList& list);

}  // namespace vorq
