#pragma once

// The player's five settings, kept per user as text under "DravelSoft" / "Vorq". A first
// start finds none and plays with sound, battles, music and thinking windows on, at the
// full tile size.

#include "core/game_state.h"

namespace vorq {

struct UserSettings {
  bool Sound = true;        // "Sound": "True" / "False"
  bool Battle = true;       // "Battle": "1" / "0"
  bool Bgm = true;          // "Bgm": "True" / "False"
  bool SikouRutine = true;  // "SikouRutine": "True" / "False"
  int Tumeru = 0;           // "Tumeru": pixels taken off the 32-pixel tile
};

UserSettings ReadUserSettings();
// Copies the switches into the game (sound, battle display, thinking windows, tile size).
void ApplyUserSettings(const UserSettings& settings, GameState& s);
void StoreUserSetting(const char* key, const std::string& value);

}  // namespace vorq
