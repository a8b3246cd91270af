#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "present/gui/sdl_sound.h"

namespace vorq {
namespace {

namespace fs = std::filesystem;

const std::string kData = VORQ_SOURCE_DATA;

// The game's open command for a file of the data folder, with its backslash.
std::string OpenCommand(const std::string& file) {
  return "Open \"" + kData + "\\" + file + "\" type sequencer alias midifile";
}

// Sends a command and answers its result; the answer starts as the game's 16 blanks.
struct Reply {
  int code;
  std::string answer;
};
Reply Send(SdlSound& sound, const std::string& command) {
  std::string answer(16, ' ');
  const int code = sound.SendMusicCommand(command, answer);
  return {code, answer};
}

// Runs the SDL audio of one test into a file instead of a sound card.
class DiskAudio : public ::testing::Test {
 protected:
  fs::path file;
  std::vector<std::string> log;

  void SetUp() override {
    std::random_device rd;
    file = fs::temp_directory_path() / ("vorq-sound-" + std::to_string(rd()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove(file, ec);
  }
  void Capture(SdlSound& sound) {
    sound.SetLog([this](const std::string& line) { log.push_back(line); });
  }
  std::uintmax_t Size() {
    std::error_code ec;
    const auto n = fs::file_size(file, ec);
    return ec ? 0 : n;
  }
  // Waits until the device has written `bytes` more after `from` (the disk driver writes in
  // real time); gives up after half a minute.
  void WaitFor(std::uintmax_t from, std::uintmax_t bytes) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Size() < from + bytes && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // The loudest sample written from `from` on (16-bit stereo).
  int Peak(std::uintmax_t from) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    int peak = 0;
    int16_t sample;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
      peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
  }
};

// One second of 44.1 kHz 16-bit stereo.
constexpr std::uintmax_t kSecond = 44100 * 4;

TEST_F(DiskAudio, TuneSoundsAndAnswersItsStateUntilClosed) {
  SdlSound sound;
  Capture(sound);
  ASSERT_FALSE(sound.SoundFont().empty()) << "install timgm6mb-soundfont";
  ASSERT_TRUE(sound.DeviceReady());

  EXPECT_EQ(Send(sound, "status midifile mode").code, SdlSound::kNotOpen);
  const Reply opened = Send(sound, OpenCommand("blue.mid"));
  ASSERT_EQ(opened.code, 0) << SdlSound::ErrorText(opened.code);
  EXPECT_EQ(opened.answer, "");
  EXPECT_EQ(Send(sound, "status midifile mode").answer, "stopped");

  const auto from = Size();
  EXPECT_EQ(Send(sound, "play midifile from 0").code, 0);
  EXPECT_EQ(Send(sound, "status midifile mode").answer, "playing");
  WaitFor(from, kSecond);
  EXPECT_EQ(Send(sound, "STATUS MIDIFILE MODE").answer, "playing");

  EXPECT_EQ(Send(sound, "stop midifile").code, 0);
  EXPECT_EQ(Send(sound, "status midifile mode").answer, "stopped");
  // Stopped but open: it can start again from the beginning.
  EXPECT_EQ(Send(sound, "play midifile from 0").code, 0);
  EXPECT_EQ(Send(sound, "status midifile mode").answer, "playing");
  EXPECT_EQ(Send(sound, "close midifile").code, 0);
  EXPECT_EQ(Send(sound, "status midifile mode").code, SdlSound::kNotOpen);
  EXPECT_EQ(Send(sound, "play midifile from 0").code, SdlSound::kNotOpen);

  EXPECT_GT(Peak(from), 1000) << "the tune came out silent";
  EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(DiskAudio, TuneReportsStoppedAtItsEndAndPlaysAgainFromTheStart) {
  SdlSound sound;
  Capture(sound);
  ASSERT_EQ(Send(sound, OpenCommand("get.mid")).code, 0);
  const auto from = Size();
  ASSERT_EQ(Send(sound, "play midifile from 0").code, 0);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (Send(sound, "status midifile mode").answer == "playing" &&
         std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(Send(sound, "status midifile mode").answer, "stopped");
  // Measured in sound put out, not in time: the fanfare's three bars at 132 beats a minute,
  // with no trailing silence before the game may start it again.
  const double played = static_cast<double>(Size() - from) / kSecond;
  const double length = 3 * 4 * 60 / 132.0;
  EXPECT_GT(played, length - 0.2);
  EXPECT_LT(played, length + 1.0);
  EXPECT_EQ(Send(sound, "play midifile from 0").code, 0);
  EXPECT_EQ(Send(sound, "status midifile mode").answer, "playing");
}

// The playing time of every tune: whole bars at the tune's tempo.
TEST(SdlSoundMidi, LengthIsTheLastBarLine) {
  const struct {
    const char* file;
    double bars, beatsPerMinute;
  } tunes[] = {{"title.mid", 26, 80}, {"blue.mid", 34, 116},  {"red.mid", 26, 98},
               {"get.mid", 3, 132},   {"clear.mid", 26, 108}, {"end.mid", 48, 76}};
  for (const auto& t : tunes) {
    EXPECT_NEAR(SdlSound::MidiLength(kData + "/" + t.file), t.bars * 4 * 60 / t.beatsPerMinute,
                0.01)
        << t.file;
  }
  EXPECT_EQ(SdlSound::MidiLength(kData + "/nothing.mid"), 0);
  EXPECT_EQ(SdlSound::MidiLength(kData + "/pi.wav"), 0);
}

TEST_F(DiskAudio, EveryTuneOfTheGameOpens) {
  SdlSound sound;
  Capture(sound);
  for (const char* tune : {"title.mid", "blue.mid", "red.mid", "get.mid", "clear.mid", "end.mid"}) {
    EXPECT_EQ(Send(sound, OpenCommand(tune)).code, 0) << tune;
    EXPECT_EQ(Send(sound, "close midifile").code, 0) << tune;
  }
  EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(DiskAudio, EffectSoundsWithoutWaiting) {
  SdlSound sound;
  Capture(sound);
  ASSERT_TRUE(sound.DeviceReady());
  const auto from = Size();
  sound.PlayEffect(kData + "/bang.wav");
  // A second effect cuts the first off instead of queueing behind it.
  sound.PlayEffect(kData + "/pipi.wav");
  sound.PlayEffect(kData + "/bang.wav");
  WaitFor(from, kSecond / 2);
  EXPECT_GT(Peak(from), 1000) << "the effect came out silent";
  EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(DiskAudio, MissingOrDamagedFilesAreSilentAndHarmless) {
  SdlSound sound;
  Capture(sound);
  ASSERT_TRUE(sound.DeviceReady());
  const auto from = Size();

  // Twice the same missing tune: one line in the log.
  EXPECT_EQ(Send(sound, OpenCommand("nothing.mid")).code, SdlSound::kFileNotFound);
  const Reply again = Send(sound, OpenCommand("nothing.mid"));
  EXPECT_EQ(again.code, SdlSound::kFileNotFound);
  EXPECT_EQ(again.answer, std::string(16, ' '));  // an error leaves the buffer alone
  EXPECT_EQ(Send(sound, "play midifile from 0").code, SdlSound::kNotOpen);
  EXPECT_EQ(Send(sound, "status midifile mode").code, SdlSound::kNotOpen);
  EXPECT_EQ(Send(sound, "stop midifile").code, SdlSound::kNotOpen);
  EXPECT_EQ(Send(sound, "close midifile").code, SdlSound::kNotOpen);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("nothing.mid"), std::string::npos) << log[0];

  // A file that is no tune at all.
  const fs::path junk = file.string() + ".mid";
  std::ofstream(junk) << "this is not a tune";
  const Reply damaged = Send(sound, "Open \"" + junk.string() + "\" type sequencer alias midifile");
  EXPECT_EQ(damaged.code, SdlSound::kCannotPlay);
  EXPECT_EQ(Send(sound, "status midifile mode").code, SdlSound::kNotOpen);
  fs::remove(junk);

  // Missing effects are ignored.
  sound.PlayEffect(kData + "/nothing.wav");
  sound.PlayEffect(kData + "/nothing.wav");
  EXPECT_EQ(log.size(), 3u);

  WaitFor(from, kSecond / 4);
  EXPECT_EQ(Peak(from), 0);
}

TEST_F(DiskAudio, CommandsOutsideTheGamesSetAreRefused) {
  SdlSound sound;
  Capture(sound);
  ASSERT_EQ(Send(sound, OpenCommand("get.mid")).code, 0);
  EXPECT_EQ(Send(sound, OpenCommand("get.mid")).code, SdlSound::kAliasInUse);
  EXPECT_EQ(Send(sound, "pause midifile").code, SdlSound::kUnknownCommand);
  EXPECT_EQ(Send(sound, "").code, SdlSound::kUnknownCommand);
  EXPECT_EQ(Send(sound, "status midifile").code, SdlSound::kMissingParameter);
  EXPECT_EQ(Send(sound, "play otherfile").code, SdlSound::kNotOpen);
  EXPECT_EQ(Send(sound, "Close MidiFile").code, 0);
  EXPECT_EQ(Send(sound, "status midifile mode").code, SdlSound::kNotOpen);
}

TEST(SdlSoundWithoutDevice, PlaysOnInSilenceWithOneLine) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::vector<std::string> log;
  {
    SdlSound sound;
    sound.SetLog([&](const std::string& line) { log.push_back(line); });
    EXPECT_FALSE(sound.DeviceReady());
    std::string answer;
    EXPECT_EQ(sound.SendMusicCommand(OpenCommand("blue.mid"), answer), SdlSound::kNoDevice);
    EXPECT_EQ(sound.SendMusicCommand("play midifile from 0", answer), SdlSound::kNotOpen);
    EXPECT_EQ(sound.SendMusicCommand("status midifile mode", answer), SdlSound::kNotOpen);
    sound.PlayEffect(kData + "/pi.wav");
  }
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("no sound device"), std::string::npos) << log[0];
  unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlSoundFont, SetterAndEnvironmentComeFirst) {
  SdlSound sound;
  setenv("VORQ_SOUNDFONT", "/somewhere/else.sf2", 1);
  EXPECT_EQ(sound.SoundFont(), "/somewhere/else.sf2");
  sound.SetSoundFont("/my/own.sf2");
  EXPECT_EQ(sound.SoundFont(), "/my/own.sf2");
  unsetenv("VORQ_SOUNDFONT");
}

TEST(SdlSoundErrorText, EveryCodeHasAText) {
  for (int code : {0, 261, 262, 263, 274, 275, 289, 296, 999}) {
    EXPECT_FALSE(SdlSound::ErrorText(code).empty()) << code;
  }
  EXPECT_NE(SdlSound::ErrorText(263), SdlSound::ErrorText(275));
}

}  // namespace
}  // namespace vorq
