#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "core/headless_view.h"
#include "core/music.h"

namespace vorq {
namespace {

// A music device that records every command and answers the status query as told.
class MusicView : public HeadlessView {
 public:
  std::vector<std::string> Commands;
  std::vector<std::string> Effects;
  std::vector<bool> TimerChanges;
  int Closed = 0;
  // Answer and result of "status midifile mode".
  std::string StatusAnswer = "playing";
  int StatusResult = 0;
  // Result of every other command.
  int Result = 0;

  int SendMusicCommand(const std::string& command, std::string& answer) override {
    Commands.push_back(command);
    if (command == "status midifile mode") {
      // The device writes its answer over the caller's buffer.
      if (StatusResult == 0) answer = StatusAnswer;
      return StatusResult;
    }
    answer = Result == 0 ? "" : "?";
    return Result;
  }
  std::string MusicErrorText(int code) override {
    return code == 0 ? "done" : "error " + std::to_string(code);
  }
  void PlayEffect(const std::string& file) override { Effects.push_back(file); }
  void SetMusicTimer(bool running) override { TimerChanges.push_back(running); }
  void CloseProgram() override { ++Closed; }
};

class Music : public ::testing::Test {
 protected:
  MusicView view;
  Random rng;
  Game game{view, rng, FoldersBesideProgram("/opt/vorq")};
  GameState& s = game.S;

  std::string Open(const std::string& file) {
    return "Open \"/opt/vorq\\" + file + "\" type sequencer alias midifile";
  }
  std::vector<std::string> Play(const std::string& file) {
    return {Open(file), "play midifile from 0"};
  }
  std::vector<std::string> Switch(const std::string& file) {
    return {"stop midifile", "close midifile", Open(file), "play midifile from 0"};
  }
  const std::vector<std::string> kStop{"stop midifile", "close midifile"};

  // Music on, BLUE's march playing, as during a game.
  void Playing() {
    s.BgmState = "play";
    s.BgmChecked = true;
    s.BgmFile = kBlueTune;
    s.MusicTimerRunning = true;
    view.Commands.clear();
  }
};

TEST_F(Music, OpenCommandQuotesThePathBelowTheProgramFolder) {
  EXPECT_EQ(MusicOpenCommand(game, "data\\blue.mid"),
            "Open \"/opt/vorq\\data\\blue.mid\" type sequencer alias midifile");
  // Installed, the tunes lie in the shared data below the prefix.
  Game installed{view, rng, InstalledFolders("/usr/bin", "/home/a/.local/share")};
  EXPECT_EQ(MusicOpenCommand(installed, "data\\blue.mid"),
            "Open \"/usr/share/vorq\\data\\blue.mid\" type sequencer alias midifile");
}

TEST_F(Music, PlaySwitchAndStopSendTheirCommandsInOrder) {
  PlayMusic(game, kTitleTune);
  EXPECT_EQ(view.Commands, Play(kTitleTune));
  EXPECT_EQ(s.BgmState, "play");

  view.Commands.clear();
  SwitchMusic(game, kRedTune);
  EXPECT_EQ(view.Commands, Switch(kRedTune));

  view.Commands.clear();
  StopMusic(game);
  EXPECT_EQ(view.Commands, kStop);
  EXPECT_EQ(s.BgmState, "play");  // stopping leaves the state alone
}

TEST_F(Music, MutedPlayAndSwitchDoNothingButNoBgmIsNotTheirConcern) {
  s.BgmState = "mute";
  PlayMusic(game, kBlueTune);
  SwitchMusic(game, kBlueTune);
  EXPECT_TRUE(view.Commands.empty());
  EXPECT_EQ(s.BgmState, "mute");

  s.BgmState = "nobgm";
  PlayMusic(game, kBlueTune);
  EXPECT_EQ(view.Commands, Play(kBlueTune));
  EXPECT_EQ(s.BgmState, "play");
}

TEST_F(Music, EveryCommandLeavesItsAnswerAndErrorTextForTheLog) {
  view.Result = 275;
  PlayMusic(game, kBlueTune);
  EXPECT_EQ(s.MciReturnText, "?");
  EXPECT_EQ(s.MciErrorText, "error 275");
  view.Result = 0;
  StopMusic(game);
  EXPECT_EQ(s.MciReturnText, "");
  EXPECT_EQ(s.MciErrorText, "done");
}

// The loop's tick against the device's answers.
struct LoopCase {
  const char* name;
  std::string state;
  std::string answer;
  int result;
  std::vector<std::string> commands;
};

TEST_F(Music, LoopRestartsOnlyAStoppedTuneWhilePlaying) {
  const std::vector<LoopCase> cases = {
      {"stopped", "play", "stopped", 0, {"status midifile mode", "play midifile from 0"}},
      {"stopped in capitals, padded",
       "play",
       "STOPPED        ",
       0,
       {"status midifile mode", "play midifile from 0"}},
      {"still playing", "play", "playing", 0, {"status midifile mode"}},
      {"nothing open", "play", "stopped", 263, {"status midifile mode"}},
      {"other error leaves the blank buffer", "play", "", 275, {"status midifile mode"}},
      {"muted", "mute", "stopped", 0, {}},
      {"music off", "nobgm", "stopped", 0, {}},
      {"no music yet", "", "stopped", 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    view.Commands.clear();
    s.BgmState = c.state;
    view.StatusAnswer = c.answer;
    view.StatusResult = c.result;
    s.MciErrorText = "untouched";
    LoopMusic(game);
    EXPECT_EQ(view.Commands, c.commands);
    EXPECT_EQ(s.MciErrorText, "untouched");  // the restart fetches no error text
    EXPECT_EQ(view.Closed, 0);
  }
}

TEST_F(Music, LoopClosesTheProgramWhileClosing) {
  for (int closing : {1, -1}) {
    Playing();
    view.Closed = 0;
    s.Closing = closing;
    view.StatusAnswer = "stopped";
    LoopMusic(game);
    EXPECT_EQ(view.Closed, 1);
    EXPECT_TRUE(view.Commands.empty());
  }
}

TEST_F(Music, DisplayOffSilencesAndOnStartsThePresentTuneAgain) {
  Playing();
  SetDisplay(game, false);
  EXPECT_EQ(view.Commands, kStop);
  EXPECT_EQ(s.BgmState, "mute");
  EXPECT_FALSE(s.MusicTimerRunning);
  EXPECT_FALSE(s.DisplayOn);

  // While minimised, turn changes and captures play nothing but the tune still follows.
  view.Commands.clear();
  TurnMusic(game, 1);
  CaptureMusic(game, true);
  CaptureMusic(game, false);
  VictoryMusic(game);
  EXPECT_TRUE(view.Commands.empty());
  EXPECT_EQ(s.BgmFile, kVictoryTune);

  SetDisplay(game, true);
  EXPECT_EQ(view.Commands, Play(kVictoryTune));
  EXPECT_EQ(s.BgmState, "play");
  EXPECT_TRUE(s.MusicTimerRunning);
  EXPECT_EQ(view.TimerChanges, (std::vector<bool>{false, true}));

  // A repeated "on" (another resize while displayed) opens nothing twice.
  view.Commands.clear();
  SetDisplay(game, true);
  EXPECT_TRUE(view.Commands.empty());
}

TEST_F(Music, DisplaySwitchWithMusicOffStaysSilent) {
  for (const std::string state : {"nobgm", ""}) {
    Playing();
    s.BgmState = state;
    SetDisplay(game, false);
    EXPECT_EQ(s.BgmState, state);
    view.Commands.clear();
    SetDisplay(game, true);
    EXPECT_TRUE(view.Commands.empty()) << state;
    EXPECT_EQ(s.BgmState, state);
    EXPECT_TRUE(s.MusicTimerRunning);
  }
}

TEST_F(Music, BgmMenuSwitchesOffAndOnAndAnswersTheSetting) {
  Playing();
  EXPECT_FALSE(ToggleBgm(game));
  EXPECT_EQ(view.Commands, kStop);
  EXPECT_EQ(s.BgmState, "nobgm");
  EXPECT_FALSE(s.BgmChecked);
  EXPECT_FALSE(s.MusicTimerRunning);

  view.Commands.clear();
  EXPECT_TRUE(ToggleBgm(game));
  EXPECT_EQ(view.Commands, Play(kBlueTune));
  EXPECT_EQ(s.BgmState, "play");
  EXPECT_TRUE(s.BgmChecked);
  EXPECT_TRUE(s.MusicTimerRunning);
}

TEST_F(Music, WithMusicOffNoMomentOfTheGameStartsATune) {
  Playing();
  ToggleBgm(game);
  view.Commands.clear();
  GameStartMusic(game);
  TurnMusic(game, 1);
  TurnMusic(game, 0);
  CaptureMusic(game, true);
  CaptureMusic(game, false);
  VictoryMusic(game);
  EndingMusic(game);
  LoadedGameMusic(game, true);
  EXPECT_TRUE(view.Commands.empty());
  EXPECT_EQ(s.BgmState, "nobgm");
}

TEST_F(Music, TurnsCapturesAndVictoryChangeTheTune) {
  Playing();
  TurnMusic(game, 1);
  EXPECT_EQ(view.Commands, Switch(kRedTune));
  EXPECT_EQ(s.BgmFile, kRedTune);

  view.Commands.clear();
  CaptureMusic(game, true);
  EXPECT_EQ(view.Commands, Switch(kCaptureTune));
  EXPECT_EQ(s.BgmFile, kRedTune);  // the capture fanfare does not become the tune of the moment

  view.Commands.clear();
  CaptureMusic(game, false);
  EXPECT_EQ(view.Commands, Switch(kRedTune));

  view.Commands.clear();
  TurnMusic(game, 0);
  EXPECT_EQ(view.Commands, Switch(kBlueTune));
  EXPECT_EQ(s.BgmFile, kBlueTune);

  view.Commands.clear();
  VictoryMusic(game);
  EXPECT_EQ(view.Commands, Switch(kVictoryTune));
  EXPECT_EQ(s.BgmFile, kVictoryTune);

  view.Commands.clear();
  EndingMusic(game);
  EXPECT_EQ(view.Commands, Switch(kEndingTune));
  EXPECT_EQ(s.BgmFile, kEndingTune);

  view.Commands.clear();
  LeaveGameMusic(game);
  EXPECT_EQ(view.Commands, kStop);
  EXPECT_EQ(s.BgmFile, "");
  EXPECT_FALSE(s.MusicTimerRunning);
}

TEST_F(Music, EndingTuneWaitsForTheDisplay) {
  Playing();
  s.BgmState = "mute";
  EndingMusic(game);
  EXPECT_TRUE(view.Commands.empty());
  EXPECT_EQ(s.BgmFile, kEndingTune);
}

TEST_F(Music, TitleFollowsTheStoredSetting) {
  TitleMusic(game, true);
  EXPECT_EQ(view.Commands, Play(kTitleTune));
  EXPECT_EQ(s.BgmState, "play");
  EXPECT_TRUE(s.BgmChecked);
  EXPECT_TRUE(s.MusicTimerRunning);
  EXPECT_EQ(s.BgmFile, kTitleTune);

  view.Commands.clear();
  GameStartMusic(game);
  EXPECT_EQ(view.Commands, Switch(kBlueTune));

  // With "Bgm" stored as "False" the checked menu is switched off as F7 would.
  MusicView quiet;
  Game other{quiet, rng, "/opt/vorq"};
  TitleMusic(other, false);
  EXPECT_EQ(quiet.Commands, kStop);
  EXPECT_EQ(other.S.BgmState, "nobgm");
  EXPECT_FALSE(other.S.BgmChecked);
  EXPECT_FALSE(other.S.MusicTimerRunning);
  EXPECT_EQ(quiet.TimerChanges, (std::vector<bool>{true, false}));
  EXPECT_EQ(other.S.BgmFile, kTitleTune);
  quiet.Commands.clear();
  GameStartMusic(other);
  CaptureMusic(other, true);
  VictoryMusic(other);
  EXPECT_TRUE(quiet.Commands.empty());

  // Back at the title after that game: the menu already agrees, nothing is sent.
  TitleMusic(other, false);
  EXPECT_TRUE(quiet.Commands.empty());
  EXPECT_EQ(other.S.BgmState, "nobgm");
  EXPECT_TRUE(other.S.MusicTimerRunning);
}

TEST_F(Music, GameStartPlaysOnlyWhenMusicIsOn) {
  s.BgmState = "";  // music never started (the title did not hand over yet)
  GameStartMusic(game);
  EXPECT_TRUE(view.Commands.empty());
  EXPECT_EQ(s.BgmFile, kBlueTune);
}

TEST_F(Music, LoadingAGameStopsThenPlaysTheSideToMove) {
  Playing();
  LoadedGameMusic(game, false);
  EXPECT_EQ(view.Commands, kStop);
  s.CurrentSide = 1;
  view.Commands.clear();
  LoadedGameMusic(game, true);
  EXPECT_EQ(view.Commands, Play(kRedTune));
  EXPECT_EQ(s.BgmFile, kRedTune);
}

TEST_F(Music, ClosingSilencesAndLetsTheTimerClose) {
  Playing();
  s.MusicTimerRunning = false;
  ClosingMusic(game);
  EXPECT_EQ(view.Commands, kStop);
  EXPECT_EQ(s.BgmFile, "");
  EXPECT_TRUE(s.MusicTimerRunning);
  s.Closing = -1;
  LoopMusic(game);
  EXPECT_EQ(view.Closed, 1);
}

TEST_F(Music, EffectsSoundOnlyWithSoundAndDisplayOnFromTheDataFolder) {
  struct Case {
    bool sound, display, heard;
  };
  for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false},
                       Case{false, false, false}}) {
    view.Effects.clear();
    s.SoundOn = c.sound;
    s.DisplayOn = c.display;
    PlayEffect(game, kTickEffect);
    EXPECT_EQ(view.Effects.size(), c.heard ? 1u : 0u) << c.sound << c.display;
  }
  s.SoundOn = s.DisplayOn = true;
  view.Effects.clear();
  for (const auto& e : {kStageEffect, kBlastEffect, kDestroyEffect, kCaptureEffect, kTickEffect}) {
    PlayEffect(game, e);
  }
  EXPECT_EQ(view.Effects,
            (std::vector<std::string>{"/opt/vorq/data/pipi.wav", "/opt/vorq/data/bang.wav",
                                      "/opt/vorq/data/kapon.wav", "/opt/vorq/data/ocu.wav",
                                      "/opt/vorq/data/pi.wav"}));
}

TEST_F(Music, SoundMenuInvertsTheSwitch) {
  EXPECT_FALSE(ToggleSound(game));
  EXPECT_FALSE(s.SoundOn);
  EXPECT_TRUE(ToggleSound(game));
  EXPECT_TRUE(s.SoundOn);
  EXPECT_TRUE(view.Commands.empty());
}

}  // namespace
}  // namespace vorq
