// The list of kept maps (data/oldmap) as the wizard reads it: a file reads as records or as
// damaged, never both; every record read is written back and reads as written; keeping one
// more map in a readable file adds exactly that record, and in a damaged one is refused and
// changes nothing; and the past list shows the won regions, then the records.

#include <string>
#include <vector>

#include "core/slot_format.h"
#include "core/text_file.h"
#include "fuzz/fuzz_support.h"
#include "setup/map_catalogue.h"

namespace {

std::string Describe(const vorq::OldMapRecord& r) {
  return std::to_string(r.Seed) + "/" + std::to_string(r.Difficulty) + "/" + r.Name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorq;
  fuzz::Match m;
  const auto file = OldMapFile(m.game);
  fuzz::WriteFile(file, data, size);
  const OldMaps kept = ReadOldMaps(file);
  if (kept.Damaged && !kept.Records.empty()) fuzz::Fail("a damaged file with records");
  for (const OldMapRecord& r : kept.Records) {
    if (r.Difficulty < 0 || r.Difficulty > 1000) fuzz::Fail("a difficulty out of range");
    // A hand-written name may hold what the game never writes (a double quote in a name
    // that needs quoting); the game writes it the way a slot keeps names, and that reads back.
    const OldMapRecord written{r.Seed, r.Difficulty, slot::SlotName(r.Name)};
    const OldMaps again = ParseOldMaps(OldMapText(r));
    if (again.Damaged || again.Records.size() != 1 || !(again.Records[0] == written))
      fuzz::Fail("a record does not read back as written: " + Describe(r));
  }

  RegionTable regions;
  for (int i = 0; i < 11; ++i) regions.push_back({"地域" + std::to_string(i), i});
  // Six regions won (a "0"), then the records.
  const PastList past = BuildPastList("01010101010", regions, kept);
  if (past.Names.size() != 6 + kept.Records.size()) fuzz::Fail("the past list lost an entry");

  // A name the generator could give: it must go in and come out whole.
  const OldMapRecord added{-5, 650, "静かなる湖の畔"};
  if (kept.Damaged) {
    // Refused, and the file left byte for byte as it was.
    if (KeepMap(file, added) != KeepResult::Refused) fuzz::Fail("a damaged file took a map");
    const auto bytes = ReadFileBytes(file, size);
    if (!bytes || *bytes != fuzz::Bytes(data, size))
      fuzz::Fail("keeping a map changed a damaged file");
    return 0;
  }
  if (KeepMap(file, added) != KeepResult::Kept) fuzz::Fail("a map could not be kept");
  const OldMaps after = ReadOldMaps(file);
  std::vector<OldMapRecord> expected = kept.Records;
  expected.push_back(added);
  if (after.Damaged || after.Records != expected)
    fuzz::Fail("keeping a map changed the maps kept before");
  return 0;
}
