#pragma once

// The store of the player's settings: QSettings under "DravelSoft" / "Vorq", every
// value kept as text. What the texts mean is decided in core/settings.h.

#include <string>

#include "core/game_state.h"
#include "core/settings.h"

namespace vorq {

// The stored texts of the keys as they stand now.
StoredSettings ReadStoredSettings();
UserSettings ReadUserSettings();
// Copies the switches into the game (sound, battle display, thinking windows, tile size,
// forecast, danger zone).
void ApplyUserSettings(const UserSettings& settings, GameState& s);
// The stored text of any one key; nullopt when it was never written.
std::optional<std::string> ReadStoredSetting(const char* key);
void StoreUserSetting(const char* key, const std::string& value);

}  // namespace vorq
