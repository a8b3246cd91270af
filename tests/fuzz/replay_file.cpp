// A replay file as the game and the arena read it: what is read writes back to lines that
// read back the same, and playing it again on a game keeps the board sound after every
// action, whatever the actions are.

#include <string>

#include "fuzz/fuzz_support.h"
#include "replay/replay_format.h"
#include "replay/replay_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorq;
  const auto file = fuzz::Scratch() / "replay.vrp";
  fuzz::WriteFile(file, data, size);
  std::string error;
  const auto r = replay::ReadReplayFile(file.string(), error);
  if (!r) {
    if (error.empty()) fuzz::Fail("a replay refused without a reason");
    return 0;
  }
  std::string text = replay::HeaderLine(r->Head) + "\n";
  for (const replay::Entry& e : r->Entries) text += replay::EntryLine(e) + "\n";
  if (r->End) text += replay::EndingLine(*r->End) + "\n";
  const auto again = replay::ReadReplay(text, error);
  if (!again) fuzz::Fail("a replay written from what was read is refused: " + error);
  if (again->Head != r->Head || again->Entries != r->Entries || again->End != r->End)
    fuzz::Fail("a replay written from what was read reads back differently");

  // The replay plays the actions itself: no computer player may take a turn.
  fuzz::Match m;
  m.game.Players.fill(nullptr);
  replay::ReplayRun run(m.game, *r);
  if (!run.Start(error)) return 0;
  fuzz::ExpectSound(m.s, false, "at the replay's start");
  while (run.Step()) {
  }
  fuzz::ExpectSound(m.s, false, "after the replay");
  return 0;
}
