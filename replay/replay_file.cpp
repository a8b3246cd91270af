/*
 * Wraps a Recorder whose lines go to a file, and adds file naming and folder upkeep. The line
 * callback converts each line from UTF-8 to CP932 and ends it with CR LF; any failed write or
 * flush sets m_failed, which only the next Start clears and which Start and Finish report. Start
 * opens "<target>.part", and Finish writes the ending, closes the file and renames it to target.
 * ListReplays and CleanReplays look only at names ending in ".vrp", so part files are neither
 * listed nor removed.
 */
#include "replay/replay_file.h"

#include <algorithm>
#include <system_error>

#include "core/cp932.h"

namespace vorq::replay {

ReplayFile::ReplayFile()
    : m_recorder(
          [this](const std::string& line) {
            // A line arriving while no file is open is dropped.
            if (m_file == nullptr) return;
            const std::string bytes = Utf8ToCp932(line) + "\r\n";
            if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) m_failed = true;
          },
          [this] {
            if (m_file != nullptr && std::fflush(m_file) != 0) m_failed = true;
          }) {}

ReplayFile::~ReplayFile() {
  Close();
}

bool ReplayFile::Start(Game& game, Header head, const std::filesystem::path& target, bool attach) {
  Stop();
  std::error_code ec;
  // The error is ignored here; a folder that could not be made shows up as fopen failing.
  std::filesystem::create_directories(target.parent_path(), ec);
  m_target = target;
  m_failed = false;
  const std::filesystem::path part = target.string() + kPartExtension;
  m_file = std::fopen(part.c_str(), "wb");
  if (m_file == nullptr) return false;
  m_recorder.Start(game, std::move(head), attach);
  // False also when the header line could not be written or flushed; the recording is started in
  // that case all the same.
  return !m_failed;
}

bool ReplayFile::Finish(const Game& game, bool ended) {
  // No open file means recording was never started or has already stopped.
  if (m_file == nullptr) return false;
  if (ended) {
    m_recorder.Finish(game);
  } else {
    m_recorder.Stop();
  }
  // The last flush catches data still buffered; on any failure the file is left under its part
  // name.
  const bool written = !m_failed && std::fflush(m_file) == 0;
  Close();
  if (!written) return false;
  std::error_code ec;
  std::filesystem::rename(m_target.string() + kPartExtension, m_target, ec);
  return !ec;
}

void ReplayFile::Stop() {
  m_recorder.Stop();
  Close();
}

void ReplayFile::Close() {
  if (m_file != nullptr) std::fclose(m_file);
  m_file = nullptr;
}

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return t;
}

std::string DateText(const std::tm& when) {
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &when);
  return buf;
}

std::string ReplayFileName(const std::tm& when, const std::string& mapName) {
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S-", &when);
  std::string name = buf;
  std::string map;
  for (const char c : mapName) {
    const auto u = static_cast<unsigned char>(c);
    map += (u < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
            c == '<' || c == '>' || c == '|')
               ? '_'
               : c;
  }
  // A long name is cut at a whole character.
  if (map.size() > 120) {
    // Backs off over UTF-8 continuation bytes (10xxxxxx) to the start of the character that
    // straddles byte 120 and drops it whole; e.g. a three-byte character at bytes 119 to 121 makes
    // end 119, so 119 bytes remain.
    size_t end = 120;
    while (end > 0 && (static_cast<unsigned char>(map[end]) & 0xC0) == 0x80) --end;
    map.resize(end);
  }
  // A map name that is empty gives "map" in its place.
  return name + (map.empty() ? "map" : map) + kExtension;
}

namespace {
bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Older replays first: by the time they were last written, then by name (which begins with
// the date the game began).
struct ByAge {
  std::filesystem::file_time_type Written;
  std::string Name;
  bool operator<(const ByAge& o) const {
    return Written != o.Written ? Written < o.Written : Name < o.Name;
  }
};

ByAge AgeOf(const std::filesystem::path& file) {
  std::error_code ec;
  // The kept prefix is taken off, so a file sorts by its own name whether kept or not; when the
  // write time cannot be read, the error_code overload yields file_time_type::min(), which sorts
  // as oldest.
  return {std::filesystem::last_write_time(file, ec), UnkeptName(file.filename().string())};
}
}  // namespace

bool IsReplayName(const std::string& name) {
  return EndsWith(name, kExtension) || EndsWith(name, std::string(kExtension) + kPartExtension);
}

bool IsKept(const std::string& name) {
  // rfind starting at position 0 can only match at the very start, so this tests for the prefix.
  return name.rfind(kKeptPrefix, 0) == 0;
}

std::string KeptName(const std::string& name) {
  // A name that already has the prefix comes back as it is, so applying KeptName or UnkeptName
  // twice gives the same as once.
  return IsKept(name) ? name : kKeptPrefix + name;
}

std::string UnkeptName(const std::string& name) {
  return IsKept(name) ? name.substr(std::string(kKeptPrefix).size()) : name;
}

std::vector<ReplayListing> ListReplays(const std::filesystem::path& folder,
                                       const std::function<std::string(int kind)>& kindName) {
  std::vector<ReplayListing> out;
  std::error_code ec;
  // A folder that cannot be opened leaves ec set and gives no entries, so the list is empty.
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    const std::string n = e.path().filename().string();
    // Files still being written end in ".part" and are skipped.
    if (!EndsWith(n, kExtension) || !e.is_regular_file(ec)) continue;
    ReplayListing l;
    l.File = e.path();
    l.Kept = IsKept(n);
    std::string error;
    const auto r = ReadReplayFile(e.path().string(), error);
    if (!r) {
      // An unreadable replay still gets a line: its file name stands as the map and the reader's
      // error as the result.
      l.MapName = n;
      l.Result = error;
      out.push_back(std::move(l));
      continue;
    }
    l.MapName = r->Head.MapName;
    l.Date = r->Head.Date;
    l.Players = kindName(r->Head.Players[0]) + " 対 " + kindName(r->Head.Players[1]);
    if (!r->End) {
      l.Result = "途中まで";
    } else if (r->End->Winner == kBlue || r->End->Winner == kRed) {
      l.Result = std::string(r->End->Winner == kBlue ? "BLUE" : "RED") + " の勝ち（" +
                 std::to_string(r->End->Turn) + "ターン）";
    } else {
      l.Result = "引き分け（" + std::to_string(r->End->Turn) + "ターン）";
    }
    out.push_back(std::move(l));
  }
  // The arguments are swapped, so the newest comes first.
  std::sort(out.begin(), out.end(), [](const ReplayListing& a, const ReplayListing& b) {
    return AgeOf(b.File) < AgeOf(a.File);
  });
  return out;
}

std::vector<std::string> CleanReplays(const std::filesystem::path& folder, size_t keep) {
  std::vector<std::pair<ByAge, std::string>> names;
  std::vector<std::string> removed;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    const std::string n = e.path().filename().string();
    if (EndsWith(n, kExtension) && !IsKept(n) && e.is_regular_file(ec))
      names.emplace_back(AgeOf(e.path()), n);
  }
  // A count within keep removes nothing.
  if (names.size() <= keep) return removed;
  std::sort(names.begin(), names.end());
  // After the ascending sort the oldest come first; e.g. 53 names with keep 50 remove indexes 0, 1
  // and 2.
  for (size_t k = 0; k + keep < names.size(); ++k) {
    // A file that could not be removed is left out of the returned names.
    if (std::filesystem::remove(folder / names[k].second, ec)) removed.push_back(names[k].second);
  }
  return removed;
}

}  // namespace vorq::replay
