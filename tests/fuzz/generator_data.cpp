// The files map generation reads: the terrain pieces (parts.dat) and the nine word lists. The
// first byte of an input picks the file it stands for, the rest is that file; the other files
// are the game's own. Data that loads must give maps whose boards are sound.

#include <array>
#include <string>

#include "actions/turn_cycle.h"
#include "core/board_setup.h"
#include "core/program_folder.h"
#include "core/text_file.h"
#include "fuzz/fuzz_support.h"
#include "setup/map_generator.h"

namespace vorq {
namespace {

constexpr std::array<const char*, 10> kFiles = {
    "parts.dat",       "FD_N_SEA.dat", "FD_N_MOUNTAIN.dat", "FD_N_PLAIN.dat", "FD_N_FOREST.dat",
    "FD_N_NORMAL.dat", "FD_ADV.dat",   "FD_VERB.dat",       "FD_VERBEND.dat", "FD_ADJ.dat",
};

// The game's own files, read once.
const std::array<std::string, kFiles.size()>& OwnFiles() {
  static const auto files = [] {
    std::array<std::string, kFiles.size()> f;
    for (size_t k = 0; k < kFiles.size(); ++k) {
      const auto bytes = ReadFileBytes(ProgramFolder() / "data" / kFiles[k]);
      if (!bytes) fuzz::Fail(std::string("no ") + kFiles[k] + " beside the program");
      f[k] = *bytes;
    }
    return f;
  }();
  return files;
}

}  // namespace
}  // namespace vorq

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorq;
  if (size == 0) return 0;
  const size_t replaced = data[0] % kFiles.size();
  fuzz::Match m;
  for (size_t k = 0; k < kFiles.size(); ++k) {
    const std::string& own = OwnFiles()[k];
    if (k == replaced) {
      fuzz::WriteFile(m.game.DataFile(kFiles[k]), data + 1, size - 1);
    } else {
      fuzz::WriteFile(m.game.DataFile(kFiles[k]), reinterpret_cast<const uint8_t*>(own.data()),
                      own.size());
    }
  }
  std::string error;
  const auto loaded = LoadGeneratorData(m.game.DataDir(), error);
  if (!loaded) {
    if (error.empty()) fuzz::Fail("refused generator data without a message");
    return 0;
  }
  // Two maps, one favouring each side.
  for (const int difficulty : {200, 800}) {
    ResetGame(m.game);
    const GeneratedMap map = GenerateMap(m.game, *loaded, difficulty, 12345);
    if (!map.Ok) continue;
    if (map.Name.empty()) fuzz::Fail("a generated map without a name");
    SetUpBoard(m.game, map.Name);
    fuzz::ExpectSound(m.s, true, "after generating a map");
  }
  return 0;
}
