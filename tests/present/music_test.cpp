/*
 * Tests the music and sound-effect functions against a sound device that records each request and
 * a view that logs timer switches and close requests. Each test compares the exact sequence of
 * play, stop and restart requests, and checks BgmState, BgmFile, BgmChecked, MusicTimerRunning and
 * the effect paths in the game state. The fixture builds a Game rooted at /opt/vorq. Play and
 * Switch build the expected request lists. Playing sets the state of a game in progress and
 * empties the log. The log keeps every call, so tests clear it between steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/headless_view.h"
#include "core/music.h"

namespace vorq {
namespace {

// A sound device that records every request and answers with Result.
class RecordedSound : public SoundDevice {
 public:
  // Holds "play <path>", "stop" and "restart" in call order; effects go to Effects instead, so
  // tune expectations never see them.
  std::vector<std::string> Requests;
  std::vector<std::string> Effects;
  // Both PlayTune and StopTune return this, so a test can set a failure and see it reach
  // MciErrorText.
  TuneResult Result = TuneResult::Done;

  TuneResult PlayTune(const std::string& file) override {
    Requests.push_back("play " + file);
    return Result;
  }
  TuneResult StopTune() override {
    Requests.push_back("stop");
    return Result;
  }
  // Returns no result, which is why the loop test expects MciErrorText to stay as it was set.
  void RestartEndedTune() override { Requests.push_back("restart"); }
  void PlayEffect(const std::string& file) override { Effects.push_back(file); }
};

class MusicView : public HeadlessView {
 public:
  RecordedSound Device;
  // One entry per SetMusicTimer call in order, so tests can check a whole sequence such as {false,
  // true}.
  std::vector<bool> TimerChanges;
  // Counts CloseProgram calls; the closing tests expect exactly one per LoopMusic.
  int Closed = 0;

  SoundDevice& Sound() override { return Device; }
  void SetMusicTimer(bool running) override { TimerChanges.push_back(running); }
  void CloseProgram() override { ++Closed; }
};

class Music : public ::testing::Test {
 protected:
  MusicView view;
  Random rng;
  // Every tune and effect path in the expectations is built below this program folder.
  Game game{view, rng, "/opt/vorq"};
  // Alias of the game's state, so fields set here are what the music functions read.
  GameState& s = game.S;

  // Reference into the device log; clearing it sets the starting point for the next comparison.
  std::vector<std::string>& requests = view.Device.Requests;

  // The tunes lie below the program folder, their backslashes turned into folders.
  std::vector<std::string> Play(const std::string& file) {
    std::string path = file;
    // Example: "data\\blue.mid" becomes "data/blue.mid", giving "play /opt/vorq/data/blue.mid",
    // the same path TunePath yields in the first test.
    std::replace(path.begin(), path.end(), '\\', '/');
    return {"play /opt/vorq/" + path};
  }
  std::vector<std::string> Switch(const std::string& file) {
    // A switch is expected as a stop followed by the play of the new tune.
    std::vector<std::string> r{"stop"};
    for (const auto& p : Play(file)) r.push_back(p);
    return r;
  }
  const std::vector<std::string> kStop{"stop"};

  // Music on, BLUE's march playing, as during a game.
  void Playing() {
    s.BgmState = "play";
    s.BgmChecked = true;
    s.BgmFile = kBlueTune;
    s.MusicTimerRunning = true;
    // Only fields are set here, so the clear drops requests left by earlier calls in the same
    // test, such as earlier loop rounds.
    requests.clear();
  }
};

TEST_F(Music, TunesLieBelowTheProgramFolder) {
  EXPECT_EQ(TunePath(game, "data\\blue.mid"), std::filesystem::path("/opt/vorq/data/blue.mid"));
}

TEST_F(Music, PlaySwitchAndStopSendTheirRequestsInOrder) {
  PlayMusic(game, kTitleTune);
  EXPECT_EQ(requests, Play(kTitleTune));
  EXPECT_EQ(s.BgmState, "play");

  requests.clear();
  SwitchMusic(game, kRedTune);
  EXPECT_EQ(requests, Switch(kRedTune));

  requests.clear();
  StopMusic(game);
  EXPECT_EQ(requests, kStop);
  EXPECT_EQ(s.BgmState, "play");  // stopping leaves the state alone
}

TEST_F(Music, MutedPlayAndSwitchDoNothingButNoBgmIsNotTheirConcern) {
  // PlayMusic and SwitchMusic send nothing and keep "mute"; from "nobgm" PlayMusic still plays and
  // sets "play", so only "mute" holds it back.
  s.BgmState = "mute";
  PlayMusic(game, kBlueTune);
  SwitchMusic(game, kBlueTune);
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(s.BgmState, "mute");

  s.BgmState = "nobgm";
  PlayMusic(game, kBlueTune);
  EXPECT_EQ(requests, Play(kBlueTune));
  EXPECT_EQ(s.BgmState, "play");
}

TEST_F(Music, EveryRequestLeavesItsResultForTheLog) {
  view.Device.Result = TuneResult::NotFound;
  PlayMusic(game, kBlueTune);
  // MciErrorText takes the text of the device's last answer, for a stop as well as a play.
  EXPECT_EQ(s.MciErrorText, TuneResultText(TuneResult::NotFound));
  view.Device.Result = TuneResult::Done;
  StopMusic(game);
  EXPECT_EQ(s.MciErrorText, TuneResultText(TuneResult::Done));
  // Each result reads differently.
  const TuneResult all[] = {TuneResult::Done, TuneResult::NoDevice, TuneResult::NotFound,
                            TuneResult::CannotPlay, TuneResult::NothingOpen};
  // Pairwise check over the five results that no two share a text.
  for (const TuneResult a : all) {
    for (const TuneResult b : all) {
      if (a != b) {
        EXPECT_NE(TuneResultText(a), TuneResultText(b));
      }
    }
  }
}

// The loop's tick asks the device to restart a tune that has run out, only while music plays.
TEST_F(Music, LoopRestartsTheTuneOnlyWhilePlaying) {
  const struct {
    std::string state;
    std::vector<std::string> requests;
  } cases[] = {{"play", {"restart"}}, {"mute", {}}, {"nobgm", {}}, {"", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    requests.clear();
    s.BgmState = c.state;
    s.MciErrorText = "untouched";
    LoopMusic(game);
    EXPECT_EQ(requests, c.requests);
    EXPECT_EQ(s.MciErrorText, "untouched");  // the restart leaves no text
    EXPECT_EQ(view.Closed, 0);
  }
}

TEST_F(Music, LoopClosesTheProgramWhileClosing) {
  // A positive and a negative Closing both close the program once and skip the restart.
  for (int closing : {1, -1}) {
    Playing();
    view.Closed = 0;
    s.Closing = closing;
    LoopMusic(game);
    EXPECT_EQ(view.Closed, 1);
    EXPECT_TRUE(requests.empty());
  }
}

TEST_F(Music, DisplayOffSilencesAndOnStartsThePresentTuneAgain) {
  Playing();
  // Display off sends one stop, sets "mute" and clears both the timer and DisplayOn.
  SetDisplay(game, false);
  EXPECT_EQ(requests, kStop);
  EXPECT_EQ(s.BgmState, "mute");
  EXPECT_FALSE(s.MusicTimerRunning);
  EXPECT_FALSE(s.DisplayOn);

  // While minimised, turn changes and captures play nothing but the tune still follows.
  requests.clear();
  TurnMusic(game, 1);
  CaptureMusic(game, true);
  CaptureMusic(game, false);
  VictoryMusic(game);
  EXPECT_TRUE(requests.empty());
  // BgmFile follows the last tune chosen, here victory, though none was played; the capture calls
  // leave it alone.
  EXPECT_EQ(s.BgmFile, kVictoryTune);

  SetDisplay(game, true);
  // Display on plays the tune in BgmFile with no stop first, restores "play" and restarts the
  // timer; TimerChanges shows off, then on.
  EXPECT_EQ(requests, Play(kVictoryTune));
  EXPECT_EQ(s.BgmState, "play");
  EXPECT_TRUE(s.MusicTimerRunning);
  EXPECT_EQ(view.TimerChanges, (std::vector<bool>{false, true}));

  // A repeated "on" (another resize while displayed) opens nothing twice.
  requests.clear();
  SetDisplay(game, true);
  EXPECT_TRUE(requests.empty());
}

TEST_F(Music, DisplaySwitchWithMusicOffStaysSilent) {
  // With music off, as "nobgm" or the empty state, display changes keep that state, send nothing,
  // and leave the timer running at the end.
  for (const std::string state : {"nobgm", ""}) {
    Playing();
    s.BgmState = state;
    SetDisplay(game, false);
    EXPECT_EQ(s.BgmState, state);
    requests.clear();
    SetDisplay(game, true);
    EXPECT_TRUE(requests.empty()) << state;
    EXPECT_EQ(s.BgmState, state);
    EXPECT_TRUE(s.MusicTimerRunning);
  }
}

TEST_F(Music, BgmMenuSwitchesOffAndOnAndAnswersTheSetting) {
  Playing();
  // ToggleBgm returns the new setting; switching off stops the tune, sets "nobgm", unchecks the
  // menu and stops the timer.
  EXPECT_FALSE(ToggleBgm(game));
  EXPECT_EQ(requests, kStop);
  EXPECT_EQ(s.BgmState, "nobgm");
  EXPECT_FALSE(s.BgmChecked);
  EXPECT_FALSE(s.MusicTimerRunning);

  requests.clear();
  EXPECT_TRUE(ToggleBgm(game));
  // Switching on plays BLUE's march, the BgmFile set by Playing, without a stop first.
  EXPECT_EQ(requests, Play(kBlueTune));
  EXPECT_EQ(s.BgmState, "play");
  EXPECT_TRUE(s.BgmChecked);
  EXPECT_TRUE(s.MusicTimerRunning);
}

TEST_F(Music, WithMusicOffNoMomentOfTheGameStartsATune) {
  Playing();
  ToggleBgm(game);
  requests.clear();
  // Every moment of the game sends nothing while "nobgm", including a game start and a loaded game
  // with play requested.
  GameStartMusic(game);
  TurnMusic(game, 1);
  TurnMusic(game, 0);
  CaptureMusic(game, true);
  CaptureMusic(game, false);
  VictoryMusic(game);
  EndingMusic(game);
  LoadedGameMusic(game, true);
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(s.BgmState, "nobgm");
}

TEST_F(Music, TurnsCapturesAndVictoryChangeTheTune) {
  Playing();
  // Side 1 picks RED's tune and side 0 BLUE's, each as a switch.
  TurnMusic(game, 1);
  EXPECT_EQ(requests, Switch(kRedTune));
  EXPECT_EQ(s.BgmFile, kRedTune);

  requests.clear();
  CaptureMusic(game, true);
  EXPECT_EQ(requests, Switch(kCaptureTune));
  EXPECT_EQ(s.BgmFile, kRedTune);  // the capture fanfare does not become the tune of the moment

  requests.clear();
  // The end of a capture switches back to BgmFile, which is why the fanfare must not overwrite it.
  CaptureMusic(game, false);
  EXPECT_EQ(requests, Switch(kRedTune));

  requests.clear();
  TurnMusic(game, 0);
  EXPECT_EQ(requests, Switch(kBlueTune));
  EXPECT_EQ(s.BgmFile, kBlueTune);

  requests.clear();
  VictoryMusic(game);
  EXPECT_EQ(requests, Switch(kVictoryTune));
  EXPECT_EQ(s.BgmFile, kVictoryTune);

  requests.clear();
  EndingMusic(game);
  EXPECT_EQ(requests, Switch(kEndingTune));
  EXPECT_EQ(s.BgmFile, kEndingTune);

  requests.clear();
  // Leaving the game stops the tune, empties BgmFile and stops the timer.
  LeaveGameMusic(game);
  EXPECT_EQ(requests, kStop);
  EXPECT_EQ(s.BgmFile, "");
  EXPECT_FALSE(s.MusicTimerRunning);
}

TEST_F(Music, EndingTuneWaitsForTheDisplay) {
  Playing();
  s.BgmState = "mute";
  // While muted the ending tune is only recorded, so a later display on plays it.
  EndingMusic(game);
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(s.BgmFile, kEndingTune);
}

TEST_F(Music, TitleFollowsTheStoredSetting) {
  // A stored "on" plays the title tune with no stop first and turns on state, menu and timer.
  TitleMusic(game, true);
  EXPECT_EQ(requests, Play(kTitleTune));
  EXPECT_EQ(s.BgmState, "play");
  EXPECT_TRUE(s.BgmChecked);
  EXPECT_TRUE(s.MusicTimerRunning);
  EXPECT_EQ(s.BgmFile, kTitleTune);

  requests.clear();
  GameStartMusic(game);
  EXPECT_EQ(requests, Switch(kBlueTune));

  // With "Bgm" stored as "False" the checked menu is switched off as F7 would.
  MusicView quiet;
  Game other{quiet, rng, "/opt/vorq"};
  // A stored "off" still records the title tune and starts the timer, then switches off as the
  // menu would: one stop, "nobgm", timer changes true then false.
  TitleMusic(other, false);
  EXPECT_EQ(quiet.Device.Requests, kStop);
  EXPECT_EQ(other.S.BgmState, "nobgm");
  EXPECT_FALSE(other.S.BgmChecked);
  EXPECT_FALSE(other.S.MusicTimerRunning);
  EXPECT_EQ(quiet.TimerChanges, (std::vector<bool>{true, false}));
  EXPECT_EQ(other.S.BgmFile, kTitleTune);
  quiet.Device.Requests.clear();
  GameStartMusic(other);
  CaptureMusic(other, true);
  VictoryMusic(other);
  EXPECT_TRUE(quiet.Device.Requests.empty());

  // Back at the title after that game: the menu already agrees, nothing is sent.
  TitleMusic(other, false);
  EXPECT_TRUE(quiet.Device.Requests.empty());
  EXPECT_EQ(other.S.BgmState, "nobgm");
  EXPECT_TRUE(other.S.MusicTimerRunning);
}

TEST_F(Music, GameStartPlaysOnlyWhenMusicIsOn) {
  s.BgmState = "";  // music never started (the title did not hand over yet)
  GameStartMusic(game);
  EXPECT_TRUE(requests.empty());
  // BgmFile is set even though nothing plays, ready for music switched on later.
  EXPECT_EQ(s.BgmFile, kBlueTune);
}

TEST_F(Music, LoadingAGameStopsThenPlaysTheSideToMove) {
  Playing();
  // With play false only a stop is sent; with true the tune of CurrentSide plays with no stop
  // first.
  LoadedGameMusic(game, false);
  EXPECT_EQ(requests, kStop);
  s.CurrentSide = 1;
  requests.clear();
  LoadedGameMusic(game, true);
  EXPECT_EQ(requests, Play(kRedTune));
  EXPECT_EQ(s.BgmFile, kRedTune);
}

TEST_F(Music, ClosingSilencesAndLetsTheTimerClose) {
  Playing();
  s.MusicTimerRunning = false;
  // Closing stops, empties BgmFile and turns the timer on, so the next LoopMusic with Closing set
  // can close the program.
  ClosingMusic(game);
  EXPECT_EQ(requests, kStop);
  EXPECT_EQ(s.BgmFile, "");
  EXPECT_TRUE(s.MusicTimerRunning);
  s.Closing = -1;
  LoopMusic(game);
  EXPECT_EQ(view.Closed, 1);
}

// Once the close box or the way back to the title has cleared the tune name, music switched
// on again (F7, the display, a capture screen closing) plays nothing instead of a tune without
// a name.
TEST_F(Music, AClearedTuneNamePlaysNothing) {
  using Clear = void (*)(Game&);
  // Both functions leave BgmFile empty. Afterwards toggling on reports true and sets "play" but
  // sends nothing. Display off sends a stop, display on sends nothing, and the end of a capture
  // sends only its stop, giving two stops in all.
  for (const Clear clear : {Clear{&ClosingMusic}, Clear{&LeaveGameMusic}}) {
    Playing();
    ToggleBgm(game);
    clear(game);
    requests.clear();
    EXPECT_TRUE(ToggleBgm(game));
    EXPECT_EQ(s.BgmState, "play");
    EXPECT_TRUE(requests.empty());
    SetDisplay(game, false);
    SetDisplay(game, true);
    CaptureMusic(game, false);
    EXPECT_EQ(requests, (std::vector<std::string>{"stop", "stop"}));
    EXPECT_EQ(s.BgmState, "play");
  }
}

TEST_F(Music, EffectsSoundOnlyWithSoundAndDisplayOnFromTheDataFolder) {
  struct Case {
    bool sound, display, heard;
  };
  // An effect sounds only when SoundOn and DisplayOn both hold; the other three combinations play
  // nothing.
  for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false},
                       Case{false, false, false}}) {
    view.Device.Effects.clear();
    s.SoundOn = c.sound;
    s.DisplayOn = c.display;
    PlayEffect(game, kTickEffect);
    EXPECT_EQ(view.Device.Effects.size(), c.heard ? 1u : 0u) << c.sound << c.display;
  }
  s.SoundOn = s.DisplayOn = true;
  view.Device.Effects.clear();
  for (const auto& e : {kStageEffect, kBlastEffect, kDestroyEffect, kCaptureEffect, kTickEffect}) {
    PlayEffect(game, e);
  }
  // Each effect lies in the data folder below the program folder, with forward slashes.
  EXPECT_EQ(view.Device.Effects,
            (std::vector<std::string>{"/opt/vorq/data/pipi.wav", "/opt/vorq/data/bang.wav",
                                      "/opt/vorq/data/kapon.wav", "/opt/vorq/data/ocu.wav",
                                      "/opt/vorq/data/pi.wav"}));
}

TEST_F(Music, SoundMenuInvertsTheSwitch) {
  // Sound starts on in a fresh game, so the first toggle returns false; neither toggle sends a
  // tune request.
  EXPECT_FALSE(ToggleSound(game));
  EXPECT_FALSE(s.SoundOn);
  EXPECT_TRUE(ToggleSound(game));
  EXPECT_TRUE(s.SoundOn);
  EXPECT_TRUE(requests.empty());
}

}  // namespace
}  // namespace vorq
