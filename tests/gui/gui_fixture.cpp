#include "gui/gui_fixture.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTcpServer>
#include <QTemporaryDir>

#include "core/gui/app_fonts.h"
#include "core/gui/user_settings.h"
#include "core/watch_pace.h"
#include "support/test_support.h"

namespace vorq::testing {

void WindowGame::StartBoard(const std::vector<std::string>& rows,
                            const std::vector<Piece>& pieces) {
  ResetGame(game);
  DrawTerrain(s, rows);
  for (const auto& p : pieces) s.Occupant[p.Cell] = 1 + p.Type + 100 * p.Side;
  SetUpBoard(game, "テスト平原");
  s.WindowEnabled = true;
  view.SetWindowEnabled(true);
  Show();
}

std::vector<std::string> PlainBoard() {
  std::vector<std::string> rows(15, std::string(20, '0'));
  rows[0][0] = '7';    // row 14, column 19: RED city (cell 299)
  rows[14][19] = '6';  // row 0, column 0: BLUE city (cell 0)
  return rows;
}

quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

}  // namespace vorq::testing

int main(int argc, char** argv) {
  // No screen, and settings kept apart from the player's own.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // One folder per test process: ctest runs the tests side by side.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  vorq::InstallJapaneseFonts();
  // The computer's units jump to their cells as they always did: a window test that wants to
  // see them glide chooses a pace itself (and steps it by hand).
  vorq::StoreUserSetting(vorq::kComputerMovesKey, std::to_string(vorq::kMovesInstant));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
