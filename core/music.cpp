#include "core/music.h"

#include <algorithm>
#include <cctype>

namespace vorq {

namespace {

const std::string kPlay = "play";
const std::string kMute = "mute";
const std::string kNoBgm = "nobgm";

// The device answers into a buffer of 512 characters; a longer answer is cut there.
constexpr std::size_t kAnswerLength = 511;

// Sends a command and keeps its answer and error text for the log.
int Send(Game& game, const std::string& command) {
  std::string answer;
  const int code = game.View.SendMusicCommand(command, answer);
  if (answer.size() > kAnswerLength) answer.resize(kAnswerLength);
  game.S.MciReturnText = answer;
  game.S.MciErrorText = game.View.MusicErrorText(code);
  return code;
}

void OpenAndPlay(Game& game, const std::string& file) {
  Send(game, MusicOpenCommand(game, file));
  Send(game, "play midifile from 0");
  game.S.BgmState = kPlay;
}

}  // namespace

// The tunes are named from the folder that holds data/ ("data\\blue.mid"): the program's
// folder in the build tree, share/vorq when installed.
std::string MusicOpenCommand(const Game& game, const std::string& file) {
  return "Open \"" + game.DataDir().parent_path().string() + "\\" + file +
         "\" type sequencer alias midifile";
}

void PlayMusic(Game& game, const std::string& file) {
  if (game.S.BgmState == kMute) return;
  OpenAndPlay(game, file);
}

void SwitchMusic(Game& game, const std::string& file) {
  if (game.S.BgmState == kMute) return;
  Send(game, "stop midifile");
  Send(game, "close midifile");
  OpenAndPlay(game, file);
}

void StopMusic(Game& game) {
  Send(game, "stop midifile");
  Send(game, "close midifile");
}

void LoopMusic(Game& game) {
  GameState& s = game.S;
  if (s.Closing != 0) {
    game.View.CloseProgram();
    return;
  }
  if (s.BgmState != kPlay) return;
  // The restart check fetches no error text: it runs ten times a second and the log keeps
  // the answers of the player's own music actions.
  std::string answer(16, ' ');
  if (game.View.SendMusicCommand("status midifile mode", answer) == kMusicNothingOpen) return;
  std::string head = answer.substr(0, 7);
  std::transform(head.begin(), head.end(), head.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (head == "STOPPED") {
    std::string none;
    game.View.SendMusicCommand("play midifile from 0", none);
  }
}

void SetMusicTimer(Game& game, bool running) {
  game.S.MusicTimerRunning = running;
  game.View.SetMusicTimer(running);
}

bool ToggleBgm(Game& game) {
  GameState& s = game.S;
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
  if (s.DisplayOn == on) return;
  s.DisplayOn = on;
  if (!on) {
    StopMusic(game);
    SetMusicTimer(game, false);
    if (s.BgmState == kPlay) s.BgmState = kMute;
  } else {
    SetMusicTimer(game, true);
    if (s.BgmState == kMute) s.BgmState = kPlay;
    if (s.BgmState == kPlay) PlayMusic(game, s.BgmFile);
  }
}

void PlayEffect(Game& game, const std::string& name) {
  if (!game.S.SoundOn || !game.S.DisplayOn) return;
  game.View.PlayEffect(game.DataFile(name).string());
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
  SetMusicTimer(game, true);
}

}  // namespace vorq
