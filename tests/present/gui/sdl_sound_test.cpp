#include <gtest/gtest.h>
#include <signal.h>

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

// A tune or an effect of the data folder.
std::string Data(const std::string& file) {
  return kData + "/" + file;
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

TEST_F(DiskAudio, TuneSoundsUntilStopped) {
  SdlSound sound;
  Capture(sound);
  ASSERT_FALSE(sound.SoundFont().empty()) << "install timgm6mb-soundfont";
  ASSERT_TRUE(sound.DeviceReady());

  EXPECT_EQ(sound.StopTune(), TuneResult::NothingOpen);
  const auto from = Size();
  ASSERT_EQ(sound.PlayTune(Data("blue.mid")), TuneResult::Done);
  EXPECT_TRUE(sound.TunePlaying());
  WaitFor(from, kSecond);
  EXPECT_TRUE(sound.TunePlaying());

  EXPECT_EQ(sound.StopTune(), TuneResult::Done);
  EXPECT_FALSE(sound.TunePlaying());
  EXPECT_EQ(sound.StopTune(), TuneResult::NothingOpen);
  // Nothing open: the loop's restart has nothing to play.
  sound.RestartEndedTune();
  EXPECT_FALSE(sound.TunePlaying());

  EXPECT_GT(Peak(from), 1000) << "the tune came out silent";
  EXPECT_TRUE(log.empty()) << log.front();
}

// The music timer asks for a restart ten times a second: a tune still playing goes on (else
// it would never reach its end here), one that has run out starts again from its beginning.
TEST_F(DiskAudio, RestartPlaysOnlyATuneThatHasRunOut) {
  SdlSound sound;
  Capture(sound);
  const auto from = Size();
  ASSERT_EQ(sound.PlayTune(Data("get.mid")), TuneResult::Done);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (sound.TunePlaying() && std::chrono::steady_clock::now() < give_up) {
    sound.RestartEndedTune();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_FALSE(sound.TunePlaying());
  // Measured in sound put out, not in time: the fanfare's three bars at 132 beats a minute,
  // with no trailing silence before the game may start it again.
  const double played = static_cast<double>(Size() - from) / kSecond;
  const double length = 3 * 4 * 60 / 132.0;
  EXPECT_GT(played, length - 0.2);
  EXPECT_LT(played, length + 1.0);
  sound.RestartEndedTune();
  EXPECT_TRUE(sound.TunePlaying());
}

// The playing time of every tune: whole bars at the tune's tempo.
TEST(SdlSoundMidi, LengthIsTheLastBarLine) {
  const struct {
    const char* file;
    double bars, beatsPerMinute;
  } tunes[] = {{"title.mid", 26, 80}, {"blue.mid", 34, 116},  {"red.mid", 26, 98},
               {"get.mid", 3, 132},   {"clear.mid", 26, 108}, {"end.mid", 48, 76}};
  for (const auto& t : tunes) {
    EXPECT_NEAR(SdlSound::MidiLength(Data(t.file)), t.bars * 4 * 60 / t.beatsPerMinute, 0.01)
        << t.file;
  }
  EXPECT_EQ(SdlSound::MidiLength(Data("nothing.mid")), 0);
  EXPECT_EQ(SdlSound::MidiLength(Data("pi.wav")), 0);
}

TEST_F(DiskAudio, EveryTuneOfTheGamePlaysAndANewOneReplacesTheOpenOne) {
  SdlSound sound;
  Capture(sound);
  for (const char* tune : {"title.mid", "blue.mid", "red.mid", "get.mid", "clear.mid", "end.mid"}) {
    EXPECT_EQ(sound.PlayTune(Data(tune)), TuneResult::Done) << tune;
    EXPECT_TRUE(sound.TunePlaying()) << tune;
  }
  EXPECT_TRUE(log.empty()) << log.front();
  // A tune that cannot be played in place of one playing: the old one is closed all the same,
  // so the music timer does not start it again.
  const fs::path junk = file.string() + ".mid";
  std::ofstream(junk) << "this is not a tune";
  EXPECT_EQ(sound.PlayTune(junk.string()), TuneResult::CannotPlay);
  fs::remove(junk);
  sound.RestartEndedTune();
  EXPECT_FALSE(sound.TunePlaying());
  EXPECT_EQ(sound.StopTune(), TuneResult::NothingOpen);
}

TEST_F(DiskAudio, EffectSoundsWithoutWaiting) {
  SdlSound sound;
  Capture(sound);
  ASSERT_TRUE(sound.DeviceReady());
  const auto from = Size();
  sound.PlayEffect(Data("bang.wav"));
  // A second effect cuts the first off instead of queueing behind it.
  sound.PlayEffect(Data("pipi.wav"));
  sound.PlayEffect(Data("bang.wav"));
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
  EXPECT_EQ(sound.PlayTune(Data("nothing.mid")), TuneResult::NotFound);
  EXPECT_EQ(sound.PlayTune(Data("nothing.mid")), TuneResult::NotFound);
  sound.RestartEndedTune();
  EXPECT_FALSE(sound.TunePlaying());
  EXPECT_EQ(sound.StopTune(), TuneResult::NothingOpen);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("nothing.mid"), std::string::npos) << log[0];

  // A file that is no tune at all.
  const fs::path junk = file.string() + ".mid";
  std::ofstream(junk) << "this is not a tune";
  EXPECT_EQ(sound.PlayTune(junk.string()), TuneResult::CannotPlay);
  EXPECT_EQ(sound.StopTune(), TuneResult::NothingOpen);
  fs::remove(junk);

  // Missing effects are ignored.
  sound.PlayEffect(Data("nothing.wav"));
  sound.PlayEffect(Data("nothing.wav"));
  EXPECT_EQ(log.size(), 3u);

  WaitFor(from, kSecond / 4);
  EXPECT_EQ(Peak(from), 0);
}

// SDL's own handlers would take SIGINT and SIGTERM from the program: they only queue a quit
// event that nobody reads, and Ctrl+C or kill would no longer end the game.
TEST_F(DiskAudio, OpeningTheDeviceLeavesTheQuitSignalsAlone) {
  struct sigaction before[2] = {}, after = {};
  const int signals[2] = {SIGINT, SIGTERM};
  for (int i = 0; i < 2; ++i) sigaction(signals[i], nullptr, &before[i]);
  SdlSound sound;
  ASSERT_TRUE(sound.DeviceReady());
  for (int i = 0; i < 2; ++i) {
    sigaction(signals[i], nullptr, &after);
    EXPECT_EQ(after.sa_handler, before[i].sa_handler) << signals[i];
  }
}

TEST(SdlSoundWithoutDevice, PlaysOnInSilenceWithOneLine) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::vector<std::string> log;
  {
    SdlSound sound;
    sound.SetLog([&](const std::string& line) { log.push_back(line); });
    EXPECT_FALSE(sound.DeviceReady());
    EXPECT_EQ(sound.PlayTune(Data("blue.mid")), TuneResult::NoDevice);
    EXPECT_FALSE(sound.TunePlaying());
    sound.RestartEndedTune();
    EXPECT_EQ(sound.StopTune(), TuneResult::NothingOpen);
    sound.PlayEffect(Data("pi.wav"));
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

}  // namespace
}  // namespace vorq
