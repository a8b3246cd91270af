// The campaign progress file (data/savedat): whatever it holds, the progress afterwards is one
// mark 0 or 1 per region, a file that was reported as tampered loads cleanly the next time,
// and a sound file gives a progress that is written back the same way.

#include <string>

#include "fuzz/fuzz_support.h"
#include "rules/campaign_progress.h"

namespace {

bool IsProgress(const std::string& p) {
  if (p.size() != 11) return false;
  for (char c : p)
    if (c != '0' && c != '1') return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorq;
  fuzz::Match m;
  fuzz::WriteFile(m.game.DataFile("savedat"), data, size);
  LoadCampaignProgress(m.game);
  if (!IsProgress(m.s.CampaignProgress))
    fuzz::Fail("progress is not 11 marks: " + m.s.CampaignProgress);
  if (DecodeProgress(EncodeProgress(m.s.CampaignProgress)) != m.s.CampaignProgress)
    fuzz::Fail("progress does not read back as written");
  if (!m.view.Messages.empty()) {
    // Reported and reset: the file now holds the initial progress.
    m.view.Messages.clear();
    LoadCampaignProgress(m.game);
    if (!m.view.Messages.empty() || m.s.CampaignProgress != "11111111111")
      fuzz::Fail("a reset progress file does not load cleanly");
  }
  return 0;
}
