// A save slot file (data/savedat0 to 9) loaded as the File menu loads it, twice: as it is,
// which mostly tests the check sums, and signed with the right check sums, so that the ranges,
// the board and the game it gives are tested too. A slot that loads gives a sound board, and
// what the game then saves reads back as a sound slot.

#include <string>
#include <vector>

#include "actions/save_slots.h"
#include "core/cp932.h"
#include "core/slot_format.h"
#include "core/text_file.h"
#include "fuzz/fuzz_support.h"

namespace vorq {
namespace {

// The first 27 items of text with the check sums a slot of those items has; empty when the
// text holds fewer items.
std::string Signed(const std::string& text) {
  const auto items = slot::ReadUnsignedSlotItems(text);
  return items ? Utf8ToCp932(slot::WriteSlotText(*items)) : std::string();
}

void Load(const std::string& bytes) {
  fuzz::Match m;
  fuzz::WriteFile(SlotPath(m.game, 0), reinterpret_cast<const uint8_t*>(bytes.data()),
                  bytes.size());
  m.s.WindowEnabled = true;
  LoadSlot(m.game, 0, false);
  if (!slot::ReadSlot(Cp932ToUtf8(bytes))) return;  // refused with its message
  fuzz::ExpectSound(m.s, false, "after loading the slot");
  if (!SaveSlot(m.game, 1, true)) fuzz::Fail("a loaded game cannot be saved");
  const auto again = ReadTextFile(SlotPath(m.game, 1));
  if (!again || !slot::ReadSlot(*again)) fuzz::Fail("a saved game does not read back");
}

}  // namespace
}  // namespace vorq

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(vorq::fuzz::Bytes(data, size));
  vorq::Load(bytes);
  const std::string resigned = vorq::Signed(vorq::Cp932ToUtf8(bytes));
  if (!resigned.empty()) vorq::Load(resigned);
  return 0;
}
