#pragma once

// The campaign progress file savedat in the user's folder: one line, one scrambled digit per
// region.

#include <string>

#include "core/game.h"

namespace vorq {

std::string EncodeProgress(const std::string& progress);
std::string DecodeProgress(const std::string& file);

// Reads, unscrambles and tests the file into CampaignProgress; a tampered file is reported
// and reset.
void LoadCampaignProgress(Game& game);
// Writes the scrambled CampaignProgress; false when the file could not be written.
bool SaveCampaignProgress(Game& game);
// Deletes the progress file of the user's folder and loads the initial progress.
void ClearCampaignProgress(Game& game);

}  // namespace vorq
