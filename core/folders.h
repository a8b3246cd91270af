#pragma once

// Where the programs read what the game ships and where they write the user's files. One
// rule for the game, the arena and the map editor (header-only, so the editor shares it
// without linking to the game).
//
// A program finds its folders from its own folder:
// - data/ beside the program: it runs from the build tree (or a folder unpacked by hand). It
//   reads the game's data there and writes the user's files (save slots, the autosave, the
//   campaign progress, the kept maps) into the same data/, as it always has; the reach
//   library lies beside the program.
// - otherwise it is installed under a prefix (<prefix>/bin/Vorq): the data is read from
//   <prefix>/share/vorq/data and never written, the reach library is
//   <prefix>/lib/vorq/libhexreach.so, and the user's files go to the user's data folder,
//   $XDG_DATA_HOME/Vorq, which is ~/.local/share/Vorq when XDG_DATA_HOME is not set.
// The settings are kept apart from both, in Qt's settings store.

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace vorq {

struct Folders {
  std::filesystem::path Data;     // what the game ships: unit table, maps, word lists, music
  std::filesystem::path User;     // what the game writes: slots, autosave, progress, kept maps
  std::filesystem::path Library;  // the folder of the reach library
};

// The installed layout below the prefix, and the name of the user's folder.
inline constexpr const char* kInstalledDataFolder = "share/vorq/data";
inline constexpr const char* kInstalledLibraryFolder = "lib/vorq";
inline constexpr const char* kUserFolderName = "Vorq";

// A program with data/ beside it: everything in that data/.
inline Folders FoldersBesideProgram(const std::filesystem::path& programDir) {
  return {programDir / "data", programDir / "data", programDir};
}

// An installed program in <prefix>/bin; userDataHome is the user's data folder
// (~/.local/share).
inline Folders InstalledFolders(const std::filesystem::path& programDir,
                                const std::filesystem::path& userDataHome) {
  const std::filesystem::path prefix = programDir.parent_path();
  return {prefix / kInstalledDataFolder, userDataHome / kUserFolderName,
          prefix / kInstalledLibraryFolder};
}

// The user's data folder by the XDG rule: XDG_DATA_HOME when it is an absolute path (a
// relative one is to be ignored), else <home>/.local/share. The home is HOME, else the
// user's entry in the password database; without any, the working folder stands for it.
inline std::filesystem::path UserDataHome(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return xdgDataHome;
  std::filesystem::path base;
  if (home != nullptr && home[0] != '\0') {
    base = home;
  } else {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
      base = found->pw_dir;
    } else {
      std::error_code ec;
      base = std::filesystem::current_path(ec);
    }
  }
  return base / ".local" / "share";
}

// The folders of a program in programDir, by the rule above, with the user's data folder
// taken from the environment.
inline Folders FoldersOf(const std::filesystem::path& programDir) {
  std::error_code ec;
  if (std::filesystem::is_directory(programDir / "data", ec)) {
    return FoldersBesideProgram(programDir);
  }
  return InstalledFolders(programDir,
                          UserDataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

// Creates the user's folder when it is not there yet (the first start); false when it cannot
// be made. Only the user's folder is ever created: the data folder belongs to the install.
inline bool MakeUserFolder(const Folders& folders) {
  std::error_code ec;
  std::filesystem::create_directories(folders.User, ec);
  return std::filesystem::is_directory(folders.User, ec);
}

}  // namespace vorq
