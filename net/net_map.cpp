/*
 * Matches the host's map to a local file by an FNV-1a sum of its text. FindMapBySum first tries
 * the host's plain file name in each folder. It then scans every folder's .tvm files in sorted
 * order, so the same folders always give the same match.
 */
#include "net/net_map.h"

#include <algorithm>
#include <system_error>

#include "core/text_file.h"

namespace vorq::net {

uint64_t MapFileSum(const std::filesystem::path& file) {
  const auto text = ReadTextFile(file);
  // These are FNV-1a's 64-bit offset basis and prime; an unreadable file keeps the basis as its
  // sum.
  uint64_t h = 1469598103934665603ULL;
  if (text) {
    for (const char c : *text) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ULL;
  }
  return h;
}

std::optional<std::filesystem::path> FindMapBySum(const std::vector<std::filesystem::path>& folders,
                                                  std::string_view fileName, uint64_t sum) {
  namespace fs = std::filesystem;
  // Only a plain file name: the host's text never leads out of the folders.
  const fs::path name(fileName);
  // A name with a directory part differs from its filename(), so "../x.tvm" goes straight to the
  // scan.
  if (!fileName.empty() && name == name.filename() && name != "." && name != "..") {
    for (const fs::path& folder : folders) {
      const fs::path file = folder / name;
      std::error_code ec;
      if (fs::is_regular_file(file, ec) && MapFileSum(file) == sum) return file;
    }
  }
  for (const fs::path& folder : folders) {
    std::error_code ec;
    std::vector<fs::path> maps;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->path().extension() == ".tvm") maps.push_back(it->path());
    }
    std::sort(maps.begin(), maps.end());
    for (const fs::path& file : maps)
      if (MapFileSum(file) == sum) return file;
  }
  return std::nullopt;
}

}  // namespace vorq::net
