// The unit table (data/chrdat.dat) as the game reads it, then a turn of BLUE with that
// table on a small battlefield where every type stands next to an enemy: moving, attacking,
// producing and the turn end (income, resupply) all use the values read.

#include <array>
#include <string>

#include "actions/turn_cycle.h"
#include "core/board_setup.h"
#include "core/map_format.h"
#include "fuzz/fuzz_support.h"

namespace vorq {
namespace {

// Every terrain code; the armies face each other on rows 7 and 8, each holds a city and a
// factory, and neutral places lie between them.
constexpr std::array<const char*, 15> kBattlefield = {
    "33333333333333333333", "30000111000022200003", "30690000BBBB0000A703", "30000000B00B00000003",
    "30011000B00B00044003", "30022005B00B80011003", "300000BBBBBBBB000003", "300000BBBBBBBB000003",
    "30011000B00B00022003", "30044008B00B50011003", "30000000B00B00000003", "30A70000BBBB00006903",
    "30000222000011100003", "30000000000000000003", "33333333333333333333",
};

void SetUpBattlefield(Game& game) {
  std::string text = "fuzz\r\n";
  for (const char* row : kBattlefield) text += std::string(row) + "\r\n";
  const auto map = mapfile::Parse(text, mapfile::MissingRows::Plain);
  for (int c = 0; c < kCells; ++c) game.S.Terrain[c] = map.Terrain[c];
  for (int type = 0; type < kUnitTypeCount; ++type) {
    game.S.Occupant[4 + type + kColumns * 7] = 1 + type;        // BLUE
    game.S.Occupant[4 + type + kColumns * 8] = 1 + type + 100;  // RED
  }
  SetUpBoard(game, "fuzz");
}

}  // namespace
}  // namespace vorq

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorq;
  fuzz::Match m;
  fuzz::WriteFile(m.game.DataFile("chrdat.dat"), data, size);
  try {
    LoadUnitTypes(m.game);
  } catch (const FatalError&) {
    return 0;  // a table the game refuses with its message
  }
  ResetGame(m.game);
  SetUpBattlefield(m.game);
  fuzz::ExpectSound(m.s, true, "after the set-up");
  m.s.PlayerChoice = {BaseComputer, BaseComputer};
  m.s.WindowEnabled = true;
  HandOverTurn(m.game);
  RunTurnTimerLoop(m.game, 1, [](Game& g) {
    fuzz::ExpectSound(g.S, true, "between turns");
    return true;
  });
  return 0;
}
