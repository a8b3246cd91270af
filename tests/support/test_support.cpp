/*
 * Helpers for tests: a game loaded with the unit table, terrain parsed from drawn rows, and
 * temporary folders a test game uses as its program folder.
 */
#include "support/test_support.h"

#include <random>

#include "core/map_format.h"

namespace vorq::testing {

TestGame::TestGame() {
  LoadUnitTypes(game);
}

void DrawTerrain(GameState& s, const std::vector<std::string>& rows) {
  // A first line and CRLF endings make the rows read as map-file text.
  std::string text = "test\r\n";
  for (const auto& r : rows) text += r + "\r\n";
  const auto c = mapfile::Parse(text, mapfile::MissingRows::Plain);
  for (int i = 0; i < kCells; ++i) s.Terrain[i] = c.Terrain[i];
}

TempFolderGame::TempFolderGame() {
  std::filesystem::create_directories(dir.Path() / "data");
  t.game.Dirs = FoldersBesideProgram(dir.Path());
}

TempFolder::TempFolder() {
  std::random_device rd;
  m_path = std::filesystem::temp_directory_path() / ("vorq-test-" + std::to_string(rd()));
  std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

}  // namespace vorq::testing
