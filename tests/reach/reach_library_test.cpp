#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/headless_view.h"
#include "core/program_folder.h"
#include "core/reach_from.h"
#include "core/reach_library.h"
#include "support/test_support.h"

namespace vorq::testing {
namespace {

std::vector<int32_t> Zeros() {
  return std::vector<int32_t>(kCells, 0);
}

TEST(ReachLibrary, FindsTheLibraryBesideTheProgram) {
  ReachLibrary lib(ProgramFolder());
  EXPECT_EQ(lib.File(), ProgramFolder() / "libhexreach.so");
  auto cost = std::vector<int32_t>(kCells, 1);
  auto result = Zeros();
  const auto none = Zeros();
  lib.ToGoArea(cost.data(), result.data(), none.data(), none.data(), 20, 15, 0, 2);
  EXPECT_EQ(result[0], 3);
  EXPECT_EQ(result[22], 1);
  lib.ToComeArea(cost.data(), result.data(), none.data(), none.data(), 20, 15, 0, 2);
  EXPECT_EQ(result[0], 3);
  EXPECT_EQ(result[20], 2);
}

// The message names the file the game looked for.
void ExpectFatalNaming(const std::function<void()>& call, const std::filesystem::path& file) {
  try {
    call();
    ADD_FAILURE() << "no FatalError";
  } catch (const FatalError& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find(file.string()), std::string::npos) << text;
    EXPECT_NE(text.find("移動計算ライブラリ"), std::string::npos) << text;
    EXPECT_NE(text.find("ゲームを終了します。"), std::string::npos) << text;
  }
}

TEST(ReachLibrary, MissingOrBrokenLibraryIsFatal) {
  TempFolder folder;
  const auto file = folder.Path() / "libhexreach.so";
  auto cost = std::vector<int32_t>(kCells, 1);
  auto result = Zeros();
  const auto none = Zeros();
  ReachLibrary lib(folder.Path());
  auto come = [&] {
    lib.ToComeArea(cost.data(), result.data(), none.data(), none.data(), 20, 15, 0, 2);
  };
  auto go = [&] {
    lib.ToGoArea(cost.data(), result.data(), none.data(), none.data(), 20, 15, 0, 2);
  };
  ExpectFatalNaming(come, file);
  ExpectFatalNaming(go, file);
  // Asked again, it still fails rather than call nothing.
  ExpectFatalNaming(come, file);

  // A file of that name that is no library.
  std::ofstream(file) << "not a library";
  ExpectFatalNaming(go, file);
}

TEST(ReachLibrary, ReachFromInAGameWithoutTheLibraryIsFatal) {
  TempFolder folder;
  HeadlessView view;
  Random rng;
  Game game(view, rng, folder.Path());
  ExpectFatalNaming([&] { ReachFrom(game, 10, 0, 5); }, folder.Path() / "libhexreach.so");
  EXPECT_NE(game.Reach, nullptr);  // the game was given a library object for its folder
}

TEST(ReachLibrary, ReachOfUsesTheGamesOwnLibrary) {
  TempFolder empty;
  HeadlessView view;
  Random rng;
  Game game(view, rng, ProgramFolder());
  ReachLibrary own(empty.Path());
  game.Reach = &own;
  EXPECT_EQ(&ReachOf(game), &own);
  // The game's own (broken) library is used, not the one beside the program.
  ExpectFatalNaming([&] { ReachFrom(game, 10, 0, 5); }, empty.Path() / "libhexreach.so");

  Game other(view, rng, ProgramFolder());
  Game third(view, rng, ProgramFolder());
  EXPECT_EQ(&ReachOf(other), &ReachOf(third));  // one per program folder
  EXPECT_EQ(ReachOf(other).File(), ProgramFolder() / "libhexreach.so");
}

}  // namespace
}  // namespace vorq::testing
