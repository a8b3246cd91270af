// A map file as the game reads it (--map, the arena): the board set up from it must be sound,
// and the text the editor would write for what was read reads back the same.

#include <string>

#include "actions/turn_cycle.h"
#include "core/board_setup.h"
#include "core/cp932.h"
#include "core/map_format.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorq;
  fuzz::Match m;
  const auto file = fuzz::Scratch() / "map.tvm";
  fuzz::WriteFile(file, data, size);
  ResetGame(m.game);
  m.s.MapFile = file.string();
  LoadMapFile(m.game, "fuzz");
  fuzz::ExpectSound(m.s, true, "after loading the map");
  for (int c = 0; c < kCells; ++c)
    if (m.s.Terrain[c] < 0 || m.s.Terrain[c] >= kTerrainCodes)
      fuzz::Fail("a terrain code off the palette");

  const auto read =
      mapfile::Parse(Cp932ToUtf8(fuzz::Bytes(data, size)), mapfile::MissingRows::RepeatLastLine);
  const auto again =
      mapfile::Parse(mapfile::Write(read.Name, read.Terrain), mapfile::MissingRows::RepeatLastLine);
  if (again.Damaged || again.Terrain != read.Terrain || again.Name != read.Name)
    fuzz::Fail("a map written from what was read reads back differently");
  return 0;
}
