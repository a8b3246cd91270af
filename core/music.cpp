/*
 * Drives the background music and sound effects through the view's sound device, keeping their
 * state in GameState: BgmState, BgmChecked, BgmFile, DisplayOn, SoundOn and MusicTimerRunning. The
 * player's switches, ToggleBgm and SetDisplay, move BgmState between play, mute and nobgm. The
 * moment functions pick a tune and play it only when BgmState allows, but record it in BgmFile
 * anyway, so that switching on later, or closing a capture screen, plays the tune of the moment.
 * Each request's result becomes MciErrorText through Keep. LoopMusic runs on the timer; it
 * restarts a tune that has ended, and closes the program once Closing is set.
 */
#include "core/music.h"

#include <algorithm>

namespace vorq {

namespace {

// PlayMusic and SwitchMusic refuse only kMute, so while BgmState is still empty they play.
const std::string kPlay = "play";
const std::string kMute = "mute";
const std::string kNoBgm = "nobgm";

// Every tune request leaves its result's text for the log.
void Keep(Game& game, TuneResult result) {
  game.S.MciErrorText = TuneResultText(result);
}

// BgmState becomes play even when the name is empty and no request is made.
void OpenAndPlay(Game& game, const std::string& file) {
  if (!file.empty()) Keep(game, game.View.Sound().PlayTune(TunePath(game, file).string()));
  game.S.BgmState = kPlay;
}

}  // namespace

// For example, "data\blue.mid" becomes ProgramDir/data/blue.mid.
std::filesystem::path TunePath(const Game& game, const std::string& file) {
  std::string relative = file;
  std::replace(relative.begin(), relative.end(), '\\', '/');
  return game.ProgramDir / relative;
}

std::string TuneResultText(TuneResult result) {
  switch (result) {
    case TuneResult::Done:
      return "The specified command was carried out.";
    case TuneResult::NoDevice:
      return "There is no sound device to play on.";
    case TuneResult::NotFound:
      return "Cannot find the specified file.";
    case TuneResult::CannotPlay:
      return "The file cannot be played: it is damaged or no SoundFont is available.";
    case TuneResult::NothingOpen:
      return "No tune is open.";
  }
  // Reached only for a value outside the listed results; it gives empty text.
  return {};
}

void PlayMusic(Game& game, const std::string& file) {
  if (game.S.BgmState == kMute) return;
  OpenAndPlay(game, file);
}

void SwitchMusic(Game& game, const std::string& file) {
  if (game.S.BgmState == kMute) return;
  Keep(game, game.View.Sound().StopTune());
  OpenAndPlay(game, file);
}

void StopMusic(Game& game) {
  Keep(game, game.View.Sound().StopTune());
}

void LoopMusic(Game& game) {
  GameState& s = game.S;
  // Closing is checked before BgmState, so a closing program shuts down on the next tick even with
  // music off; ClosingMusic keeps the timer running for this.
  if (s.Closing != 0) {
    game.View.CloseProgram();
    return;
  }
  if (s.BgmState != kPlay) return;
  // The restart leaves no error text: it runs ten times a second and the log keeps the
  // results of the player's own music actions.
  game.View.Sound().RestartEndedTune();
}

void SetMusicTimer(Game& game, bool running) {
  game.S.MusicTimerRunning = running;
  game.View.SetMusicTimer(running);
}

bool ToggleBgm(Game& game) {
  GameState& s = game.S;
  // Switching on plays BgmFile, the tune of the moment, for example red.mid during RED's turn.
  if (s.BgmChecked) {
    SetMusicTimer(game, false);
    s.BgmChecked = false;
    s.BgmState = kNoBgm;
    StopMusic(game);
  } else {
    s.BgmState = kPlay;
    SetMusicTimer(game, true);
    s.BgmChecked = true;
    PlayMusic(game, s.BgmFile);
  }
  return s.BgmChecked;
}

bool ToggleSound(Game& game) {
  game.S.SoundOn = !game.S.SoundOn;
  return game.S.SoundOn;
}

void SetDisplay(Game& game, bool on) {
  GameState& s = game.S;
  // Without this check, a repeated "on" would start the present tune again from its beginning.
  if (s.DisplayOn == on) return;
  s.DisplayOn = on;
  if (!on) {
    StopMusic(game);
    SetMusicTimer(game, false);
    // Only play turns into mute. A nobgm state stays as it is, so turning the display back on does
    // not revive music the player switched off.
    if (s.BgmState == kPlay) s.BgmState = kMute;
  } else {
    SetMusicTimer(game, true);
    // For example, play becomes mute when the display goes off. When it comes back on, mute
    // returns to play and BgmFile starts again.
    if (s.BgmState == kMute) s.BgmState = kPlay;
    if (s.BgmState == kPlay) PlayMusic(game, s.BgmFile);
  }
}

void PlayEffect(Game& game, const std::string& name) {
  // Effects need both switches: sound effects on and the window displayed.
  if (!game.S.SoundOn || !game.S.DisplayOn) return;
  game.View.Sound().PlayEffect(game.DataFile(name).string());
}

const std::string& SideTune(int side) {
  return side == 0 ? kBlueTune : kRedTune;
}

void TitleMusic(Game& game, bool bgmSetting) {
  GameState& s = game.S;
  SetMusicTimer(game, true);
  if (bgmSetting) {
    PlayMusic(game, kTitleTune);
  } else if (s.BgmChecked) {
    // The menu follows the stored setting: switching music off here keeps it off for the
    // whole game, captures and victories included, until F7.
    ToggleBgm(game);
  }
  s.BgmFile = kTitleTune;
}

void GameStartMusic(Game& game) {
  if (game.S.BgmState == kPlay) SwitchMusic(game, kBlueTune);
  game.S.BgmFile = kBlueTune;
}

void TurnMusic(Game& game, int side) {
  if (game.S.BgmChecked) SwitchMusic(game, SideTune(side));
  // BgmFile takes the side's tune even while music is off, so turning BGM on later plays the march
  // of the side to move.
  game.S.BgmFile = SideTune(side);
}

void LoadedGameMusic(Game& game, bool loaded) {
  if (!loaded) {
    StopMusic(game);
    return;
  }
  const std::string& tune = SideTune(game.S.CurrentSide);
  if (game.S.BgmState == kPlay) PlayMusic(game, tune);
  game.S.BgmFile = tune;
}

void CaptureMusic(Game& game, bool opening) {
  if (game.S.BgmState == kNoBgm) return;
  // The fanfare is never stored in BgmFile, so closing the capture screen switches back to the
  // tune that was playing before it.
  SwitchMusic(game, opening ? kCaptureTune : game.S.BgmFile);
}

void VictoryMusic(Game& game) {
  if (game.S.BgmState != kNoBgm) SwitchMusic(game, kVictoryTune);
  game.S.BgmFile = kVictoryTune;
}

void EndingMusic(Game& game) {
  if (game.S.BgmState != kNoBgm && game.S.BgmState != kMute) SwitchMusic(game, kEndingTune);
  game.S.BgmFile = kEndingTune;
}

void LeaveGameMusic(Game& game) {
  StopMusic(game);
  SetMusicTimer(game, false);
  game.S.BgmFile.clear();
}

void ClosingMusic(Game& game) {
  StopMusic(game);
  game.S.BgmFile.clear();
  // Unlike LeaveGameMusic, this leaves the timer running, because LoopMusic's next tick is what
  // closes the program.
  SetMusicTimer(game, true);
}

}  // namespace vorq
