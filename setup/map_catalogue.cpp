#include "setup/map_catalogue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <optional>

#include "core/board_setup.h"
#include "core/map_format.h"
#include "core/slot_format.h"
#include "core/text_file.h"

namespace vorq {

namespace {

// A decimal whole number and nothing else, within [lo, hi].
std::optional<int64_t> Number(std::string_view line, int64_t lo, int64_t hi) {
  std::string_view t = TrimBlanks(line);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size() || v < lo || v > hi) {
    return std::nullopt;
  }
  return v;
}

// A name line: quoted, the text within the quotes; plain, the whole line without the blanks
// at its ends.
std::string NameOf(std::string_view line) {
  const std::string_view t = TrimBlanks(line);
  if (!t.empty() && t.front() == '"') return ItemReader(std::string(t)).Next().value_or("");
  return std::string(t);
}

// The refusal of a map file, from the board LoadMapFile would put up (plain land for a file
// it cannot read), counted as SetUpBoard counts it.
std::string RefusalOf(const std::filesystem::path& path) {
  auto counted = std::make_unique<GameState>();
  counted->Terrain.fill(Plain);
  if (const auto text = ReadTextFile(path, mapfile::kMaxFileBytes)) {
    const auto contents = mapfile::Parse(*text, mapfile::MissingRows::RepeatLastLine);
    for (int c = 0; c < kCells; ++c) counted->Terrain[c] = contents.Terrain[c];
  }
  CountPlaces(*counted);
  return PresetRefusal(*counted);
}

}  // namespace

std::vector<PresetMap> ListPresetMaps(const std::filesystem::path& dataDir) {
  std::vector<PresetMap> maps;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dataDir, ec), end; !ec && it != end;
       it.increment(ec)) {
    const auto& path = it->path();
    if (AsciiLower(path.extension().string()) != ".tvm") continue;
    if (!it->is_regular_file(ec)) continue;
    const auto text = ReadTextFile(path);
    if (!text) continue;
    const auto lines = SplitLines(*text);
    maps.push_back({path, lines.empty() ? std::string() : lines.front(), RefusalOf(path)});
  }
  std::sort(maps.begin(), maps.end(), [](const PresetMap& a, const PresetMap& b) {
    return a.Path.filename() < b.Path.filename();
  });
  return maps;
}

std::string PresetRefusal(const GameState& counted) {
  if (IsPlayableBoard(counted)) return {};
  if (counted.CityCount[kBlue] > 0) return "RED軍の都市がないため選べません";
  if (counted.CityCount[kRed] > 0) return "BLUE軍の都市がないため選べません";
  return "どちらの軍にも都市がないため選べません";
}

std::string PresetEntryText(const PresetMap& map) {
  if (map.Playable()) return map.Name;
  return map.Name + "（" + map.Refusal + "）";
}

void LoadPresetMap(Game& game, const PresetMap& map) {
  game.S.MapFile = map.Path.string();
  LoadMapFile(game, map.Name);
}

void ClearPlacements(GameState& s) {
  s.Occupant.fill(0);
}

bool ConfirmPresetMap(Game& game, const PresetMap& map) {
  if (!map.Playable()) return false;
  ClearPlacements(game.S);
  LoadPresetMap(game, map);
  return true;
}

OldMaps ParseOldMaps(std::string_view text) {
  OldMaps out;
  std::vector<std::string> lines = SplitLines(text);
  while (!lines.empty() && TrimBlanks(lines.back()).empty()) lines.pop_back();
  if (lines.size() % 3 != 0) out.Damaged = true;
  for (size_t i = 0; !out.Damaged && i + 2 < lines.size(); i += 3) {
    const auto seed = Number(lines[i], INT32_MIN, INT32_MAX);
    const auto difficulty = Number(lines[i + 1], 0, 1000);
    std::string name = NameOf(lines[i + 2]);
    // A name is kept the way a save slot keeps one; control characters or a name longer than
    // a slot holds were never written by the game.
    if (!seed || !difficulty || !slot::IsSlotName(name)) {
      out.Damaged = true;
      break;
    }
    out.Records.push_back(
        {static_cast<int32_t>(*seed), static_cast<int>(*difficulty), std::move(name)});
  }
  if (out.Damaged) out.Records.clear();
  return out;
}

namespace {

// The text of the kept maps: "" for an absent file, nullopt for one that is there but cannot
// be read.
std::optional<std::string> OldMapFileText(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::status(file, ec).type() == std::filesystem::file_type::not_found) {
    return std::string();
  }
  return ReadTextFile(file);
}

}  // namespace

OldMaps ReadOldMaps(const std::filesystem::path& file) {
  const auto text = OldMapFileText(file);
  if (!text) {
    OldMaps unreadable;
    unreadable.Damaged = true;
    return unreadable;
  }
  return ParseOldMaps(*text);
}

std::string OldMapText(const OldMapRecord& record) {
  TextWriter w;
  w.PlainLine(std::to_string(record.Seed));
  w.PlainLine(std::to_string(record.Difficulty));
  // Quoted when a plain line would lose something (blanks at its ends, a leading quote), the
  // way the save slots keep map names; the reader above keeps commas either way.
  // An empty name is quoted too: a blank last line would be taken for the end of the file.
  const std::string name = slot::SlotName(record.Name);
  if (name.empty()) {
    w.QuotedLine(name);
  } else {
    w.TextLine(name);
  }
  return w.Text();
}

KeepResult KeepMap(const std::filesystem::path& file, const OldMapRecord& record) {
  const auto read = OldMapFileText(file);
  if (!read || ParseOldMaps(*read).Damaged) return KeepResult::Refused;
  std::string text = *read;
  // Blank lines at the end are no record, but a record after them would shift every line
  // that follows: they go, and the new record starts on a line of its own.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                           text.back() == '\t')) {
    text.pop_back();
  }
  if (!text.empty()) text += "\r\n";
  return WriteTextFileAtomic(file, text + OldMapText(record)) ? KeepResult::Kept
                                                              : KeepResult::NotWritten;
}

const char* KeepMessage(KeepResult result) {
  switch (result) {
    case KeepResult::Kept:
      break;
    case KeepResult::Refused:
      return kKeepRefused;
    case KeepResult::NotWritten:
      return kKeepNotWritten;
  }
  return nullptr;
}

bool EmptyOldMaps(const std::filesystem::path& file) {
  return WriteTextFileAtomic(file, "");
}

std::filesystem::path OldMapFile(const Game& game) {
  return game.DataFile("oldmap");
}

PastList BuildPastList(const std::string& progress, const RegionTable& regions,
                       const OldMaps& kept) {
  PastList list;
  for (size_t i = 0; i < regions.size() && i < progress.size(); ++i) {
    if (progress[i] != '0') continue;
    list.Names.push_back(regions[i].Name);
    list.Regions.push_back(static_cast<int>(i));
  }
  list.Damaged = kept.Damaged;
  if (!kept.Damaged) {
    list.Records = kept.Records;
    for (const auto& r : kept.Records) list.Names.push_back(r.Name);
  }
  return list;
}

const char* PastListMessage(const PastList& list) {
  if (list.Damaged) return kPastMapsDamaged;
  if (list.Empty()) return kNoPastMaps;
  return nullptr;
}

}  // namespace vorq
