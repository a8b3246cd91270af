#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>

#include "core/game.h"
#include "reach/hexreach.h"

namespace vorq {

// The file name of the reach library: beside the programs in the build tree, in
// <prefix>/lib/vorq when installed (core/folders.h).
inline constexpr const char* kReachLibraryFile = "libhexreach.so";

// The reach library, loaded by its full path from the given folder (never from a search
// path) and its two functions bound by name at their first call. When the file or a function
// is missing the call throws FatalError naming the file; the program shows it and ends.
// Calls may come from several threads.
class ReachLibrary {
 public:
  explicit ReachLibrary(const std::filesystem::path& folder);
  ~ReachLibrary();
  ReachLibrary(const ReachLibrary&) = delete;
  ReachLibrary& operator=(const ReachLibrary&) = delete;

  const std::filesystem::path& File() const { return m_file; }

  // The library's two functions: Cost, Result, Block and Exclude hold w * h entries; a
  // blocked cell's Cost is set to 2147483647; every Result entry is written.
  void ToComeArea(int32_t* cost, int32_t* result, const int32_t* block, const int32_t* exclude,
                  int32_t w, int32_t h, int32_t start, int32_t maxCost);
  void ToGoArea(int32_t* cost, int32_t* result, const int32_t* block, const int32_t* exclude,
                int32_t w, int32_t h, int32_t start, int32_t maxCost);

 private:
  HexReachFunction Bind(const char* name, std::atomic<HexReachFunction>& slot);

  std::filesystem::path m_file;
  std::mutex m_mutex;
  void* m_handle = nullptr;
  std::atomic<HexReachFunction> m_toCome{nullptr};
  std::atomic<HexReachFunction> m_toGo{nullptr};
};

// The game's reach library. The owner of a Game may give it one in game.Reach (the game
// program and the arena do); a Game without one gets a library object for its library folder
// here, one per folder, shared and kept until the program ends. Binding still happens only
// at the first call.
ReachLibrary& ReachOf(Game& game);

}  // namespace vorq
