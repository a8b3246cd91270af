#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/board_setup.h"
#include "core/game.h"
#include "core/headless_view.h"
#include "core/program_folder.h"

namespace vorq::testing {

// A game with the headless view, the real unit table and a fixed seed.
struct TestGame {
  HeadlessView view;
  Random rng;
  Game game{view, view, rng, ProgramFolder()};
  GameState& s = game.S;
  TestGame();
};

// Sets Terrain from 15 lines of 20 characters drawn as on screen: the first line is row 14,
// its first character column 19. Codes as hexadecimal digits.
void DrawTerrain(GameState& s, const std::vector<std::string>& rows);

// A fresh, empty temporary folder, removed when the object dies.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

// A test game whose program folder is a fresh temporary folder with an empty data/ in it, so
// the files it writes (slots, the campaign progress) never touch the real ones.
struct TempFolderGame {
  TempFolder dir;
  TestGame t;
  GameState& s = t.s;
  TempFolderGame();
  std::filesystem::path File(const std::string& name) const { return t.game.UserFile(name); }
};

}  // namespace vorq::testing
