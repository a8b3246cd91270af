#pragma once

// Background music and sound effects. One tune plays at a time; the 100 ms music timer
// (timBgm) restarts it when it has run out, so every tune loops. The requests go to the view's
// sound device (core/sound_device.h), and the error text of the last one stays in MciErrorText
// for the log. BgmState is "" before any music action, "play" while music is on, "mute" while
// music is on but the display is off, "nobgm" after the player switched music off.

#include <filesystem>
#include <string>

#include "core/game.h"
#include "core/sound_device.h"

namespace vorq {

// The tunes, as the game names them relative to the program folder.
inline const std::string kTitleTune = "data\\title.mid";
inline const std::string kBlueTune = "data\\blue.mid";
inline const std::string kRedTune = "data\\red.mid";
inline const std::string kCaptureTune = "data\\get.mid";
inline const std::string kVictoryTune = "data\\clear.mid";
inline const std::string kEndingTune = "data\\end.mid";

// The sound effects, in the data folder.
inline const std::string kStageEffect = "pipi.wav";     // each value step of a battle
inline const std::string kBlastEffect = "bang.wav";     // a figure falls on the battle screen
inline const std::string kDestroyEffect = "kapon.wav";  // a destroyed unit leaves the board
inline const std::string kCaptureEffect = "ocu.wav";    // a city or factory is taken
inline const std::string kTickEffect = "pi.wav";        // one per unit at the start of a turn

// Where a tune lies: the program folder, then the tune's name with its backslashes
// ("data\blue.mid") turned into the folders they stand for.
std::filesystem::path TunePath(const Game& game, const std::string& file);
// The text of a tune request's result, kept in MciErrorText.
std::string TuneResultText(TuneResult result);

// Opens and plays a tune (nothing while muted). An empty name plays nothing: no tune belongs
// to the moment (the close box or the way back to the title has cleared BgmFile).
void PlayMusic(Game& game, const std::string& file);
// Stops and closes the open tune, then opens and plays another (nothing while muted).
void SwitchMusic(Game& game, const std::string& file);
// Stops and closes the tune; BgmState stays as it is.
void StopMusic(Game& game);
// One tick of the music timer: closes the program while it is closing, otherwise restarts
// a tune that has run out.
void LoopMusic(Game& game);

// Starts or stops the music timer (MusicTimerRunning and the view's timer).
void SetMusicTimer(Game& game, bool running);

// BGM (F7): switches music off or on. Returns the new check mark, which the window stores
// as the setting "Bgm" ("True"/"False").
bool ToggleBgm(Game& game);
// 効果音 (F8): switches sound effects off or on; the window stores "Sound" when it closes.
bool ToggleSound(Game& game);
// 表示 (the display switch), music part: off silences the tune and stops the timer, on
// starts the timer and the present tune again from its beginning. Like a check box it acts
// only on a change.
void SetDisplay(Game& game, bool on);

// Plays an effect of the data folder (e.g. kTickEffect) without waiting, only while sound
// effects are on and the window is displayed. The file is looked up beside the program, so
// effects sound wherever the game was started from.
void PlayEffect(Game& game, const std::string& name);

// --- the moments of the game that change the tune ---

// The tune of a side: blue.mid for BLUE, red.mid for RED.
const std::string& SideTune(int side);
// The title hands over to the start-up wizard: starts the music timer and plays title.mid
// when the setting "Bgm" is on, otherwise switches BGM off (as F7 does) if it is still
// checked, so the menu follows the setting.
void TitleMusic(Game& game, bool bgmSetting);
// A game or a campaign battle starts: BLUE's march.
void GameStartMusic(Game& game);
// A turn ends and side begins: that side's march when BGM is checked.
void TurnMusic(Game& game, int side);
// A saved game is loaded: call with loaded = false before reading the slot and with
// loaded = true afterwards, when CurrentSide is the side to move.
void LoadedGameMusic(Game& game, bool loaded);
// The capture screen opens (the fanfare) or closes (back to the tune of the moment).
void CaptureMusic(Game& game, bool opening);
// A side has won.
void VictoryMusic(Game& game);
// The last campaign region is won, after "OK": the ending roll's tune.
void EndingMusic(Game& game);
// The results report's "OK" returns to the title: silence and no timer.
void LeaveGameMusic(Game& game);
// The player closes the main window: silence, then the music timer's next tick closes the
// program.
void ClosingMusic(Game& game);

}  // namespace vorq
