#include "core/folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <set>
#include <string>

#include "actions/save_slots.h"
#include "core/autosave.h"
#include "core/board_setup.h"
#include "core/headless_view.h"
#include "core/program_folder.h"
#include "rules/campaign_progress.h"
#include "support/test_support.h"

namespace vorq {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (m_old) {
      setenv(m_name, m_old->c_str(), 1);
    } else {
      unsetenv(m_name);
    }
  }

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

// Every file below a folder, as paths relative to it.
std::set<fs::path> FilesBelow(const fs::path& folder) {
  std::set<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    files.insert(fs::relative(e.path(), folder));
  return files;
}

TEST(UserDataHome, FollowsTheXdgRule) {
  const struct {
    const char* Xdg;
    const char* Home;
    const char* Expected;
  } cases[] = {
      {"/xdg/data", "/home/a", "/xdg/data"},
      {nullptr, "/home/a", "/home/a/.local/share"},
      {"", "/home/a", "/home/a/.local/share"},
      // A relative XDG_DATA_HOME is to be ignored.
      {"relative/data", "/home/a", "/home/a/.local/share"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UserDataHome(c.Xdg, c.Home), fs::path(c.Expected))
        << (c.Xdg ? c.Xdg : "(unset)") << " " << c.Home;
  }
  // Without HOME the password database still names a home.
  EXPECT_TRUE(UserDataHome(nullptr, nullptr).is_absolute());
}

// data/ beside the program: the build tree reads and writes there, as it always did.
TEST(FoldersOf, DataBesideTheProgramIsTheBuildTreeAndTheInstalledOneUsesShareAndTheUsersFolder) {
  testing::TempFolder dir;
  ScopedEnv xdg("XDG_DATA_HOME", (dir.Path() / "xdg").c_str());
  const fs::path tree = dir.Path() / "build";
  fs::create_directories(tree / "data");
  const Folders built = FoldersOf(tree);
  EXPECT_EQ(built.Data, tree / "data");
  EXPECT_EQ(built.User, tree / "data");
  EXPECT_EQ(built.Library, tree);

  const fs::path prefix = dir.Path() / "usr";
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share" / "vorq" / "data");
  const Folders installed = FoldersOf(prefix / "bin");
  EXPECT_EQ(installed.Data, prefix / "share" / "vorq" / "data");
  EXPECT_EQ(installed.User, dir.Path() / "xdg" / "Vorq");
  EXPECT_EQ(installed.Library, prefix / "lib" / "vorq");

  // Only the user's folder is made, parents included.
  EXPECT_FALSE(fs::exists(installed.User));
  EXPECT_TRUE(MakeUserFolder(installed));
  EXPECT_TRUE(fs::is_directory(installed.User));
  EXPECT_TRUE(MakeUserFolder(installed));  // already there
}

// An installed game reads the shipped data below the prefix and writes every file of the
// user (slots, autosave, campaign progress) into the user's folder, never below the prefix.
TEST(FoldersOf, AnInstalledGameWritesOnlyIntoTheUsersFolder) {
  testing::TempFolder dir;
  const fs::path prefix = dir.Path() / "usr";
  const fs::path data = prefix / "share" / "vorq" / "data";
  fs::create_directories(prefix / "bin");
  fs::create_directories(data);
  fs::copy_file(ProgramFolder() / "data" / "chrdat.dat", data / "chrdat.dat");
  const auto shipped = FilesBelow(prefix);

  HeadlessView view;
  Random rng;
  Game game(view, rng, InstalledFolders(prefix / "bin", dir.Path() / "home"));
  LoadUnitTypes(game);  // read from share/vorq/data
  EXPECT_FALSE(game.S.UnitTypes[0].Name.empty());
  ASSERT_TRUE(MakeUserFolder(game.Dirs));
  game.S.WindowEnabled = true;
  EXPECT_TRUE(SaveSlot(game, 3));
  EXPECT_TRUE(WriteAutosave(game));
  EXPECT_TRUE(SaveCampaignProgress(game));

  const fs::path user = dir.Path() / "home" / "Vorq";
  EXPECT_EQ(SlotPath(game, 3), user / "savedat3");
  for (const char* name : {"savedat3", "autosave", "savedat"})
    EXPECT_TRUE(fs::exists(user / name)) << name;
  EXPECT_EQ(FilesBelow(prefix), shipped);
}

}  // namespace
}  // namespace vorq
