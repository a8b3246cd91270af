// The texts the per-user settings store holds, as the game reads them: the input is split
// at line ends into the eight values in the order the store lists them (a missing one was
// never written). Whatever they hold, the tile size stays one the display-size dialog can
// set, and what the game writes back reads as what it wrote. The store's own file format is
// Qt's; what the values mean is the game's.

#include <optional>
#include <string>
#include <vector>

#include "core/settings.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorq;
  const std::string text(fuzz::Bytes(data, size));
  std::vector<std::optional<std::string>> values;
  size_t from = 0;
  while (values.size() < 8 && from <= text.size()) {
    const size_t end = std::min(text.find('\n', from), text.size());
    values.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  values.resize(8);
  const StoredSettings stored{values[0], values[1], values[2], values[3],
                              values[4], values[5], values[6], values[7]};
  const UserSettings u = ReadSettings(stored);
  if (u.Tumeru < -kLargestAnswer || u.Tumeru > -kSmallestAnswer)
    fuzz::Fail("a tile size the dialog cannot set: " + std::to_string(u.Tumeru));
  if (TumeruFromAnswer(AnswerFromTumeru(u.Tumeru)) != u.Tumeru)
    fuzz::Fail("the dialog does not offer the present tile size");
  if (ReadTumeru(std::to_string(u.Tumeru)) != u.Tumeru)
    fuzz::Fail("a stored tile size reads back differently");
  for (const bool b : {u.Sound, u.Bgm, u.SikouRutine, u.Yosoku, u.KougekiHani}) {
    if (ReadTruth(TruthText(b), !b) != b) fuzz::Fail("a flag reads back differently");
  }
  if (ReadSound(TruthText(u.Sound)) != u.Sound) fuzz::Fail("sound reads back differently");
  if (u.SakusenSikou < 0 || u.SakusenSikou > 2)
    fuzz::Fail("a thinking time the menu cannot set: " + std::to_string(u.SakusenSikou));
  if (ReadPlannerThinking(std::to_string(u.SakusenSikou)) != u.SakusenSikou)
    fuzz::Fail("a stored thinking time reads back differently");

  // The whole input as an answer in the display-size dialog.
  if (const auto t = TumeruFromAnswer(text)) {
    if (*t < -kLargestAnswer || *t > -kSmallestAnswer) fuzz::Fail("an answer out of range");
    if (ReadTumeru(std::to_string(*t)) != *t) fuzz::Fail("an answer stores differently");
  }
  return 0;
}
