/*
 * Holds the helpers the fuzz harnesses share. The scratch folder is made on the first call to
 * Scratch and removed by its destructor at exit. Each Match copies a unit table that TableSource
 * loads only once, uses one shared reach library, starts its random source from the same seed, and
 * checks the board invariants after every action. Fail aborts the run, so any broken promise
 * becomes a crash tied to the input that caused it.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "core/board_setup.h"
#include "core/program_folder.h"
#include "core/reach_library.h"

namespace vorq::fuzz {

namespace {

class ScratchFolder {
 public:
  ScratchFolder() {
    // In memory where there is such a folder: the game flushes every file it writes to the
    // disk, which would otherwise take most of the time of a run.
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "vorq-fuzz-XXXXXX").string();
    // mkdtemp fills in the XXXXXX of pattern in place, so pattern then names the folder it
    // created.
    if (mkdtemp(pattern.data()) == nullptr) Fail("no scratch folder");
    m_path = pattern;
    // Harnesses write their input files under data/, so that folder must exist first.
    std::filesystem::create_directories(m_path / "data");
  }
  ~ScratchFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal at exit from throwing.
    std::filesystem::remove_all(m_path, ec);
  }
  std::filesystem::path m_path;
};

// The unit table of the game's data folder, read once.
const GameState& TableSource() {
  // The lambda runs once; view, rng and game are static, so the returned pointer stays valid for
  // the whole run.
  static const GameState* source = [] {
    static HeadlessView view;
    static Random rng;
    static Game game(view, rng, ProgramFolder());
    LoadUnitTypes(game);
    return &game.S;
  }();
  return *source;
}

}  // namespace

const std::filesystem::path& Scratch() {
  static ScratchFolder folder;
  return folder.m_path;
}

void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) Fail("cannot write " + path.string());
}

std::string_view Bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz harness: %s\n", what.c_str());
  std::abort();
}

Match::Match() {
  // One library serves every Match, instead of being loaded again for each input.
  static ReachLibrary reach(ProgramFolder());
  game.Reach = &reach;
  // A fixed seed makes the same input play out the same way on every run.
  rng.Seed(1);
  s.UnitTypes = TableSource().UnitTypes;
  game.AfterAction = [](Game& g) { ExpectSound(g.S, false, "after an action"); };
}

void ExpectSound(const GameState& s, bool betweenTurns, const char* when) {
  const std::string broken = CheckInvariants(s, betweenTurns);
  if (!broken.empty()) Fail(std::string("board invariant broken ") + when + ": " + broken);
}

}  // namespace vorq::fuzz
