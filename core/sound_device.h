#pragma once

// What the game asks of whatever plays its music and sound effects: one tune at a time, opened
// from a MIDI file and played from its beginning, and short wave effects beside it. When each
// is asked for is decided in core/music; the window's player on SDL2_mixer carries it out, the
// headless view records it or ignores it.

#include <string>

namespace vorq {

// How a tune request went.
enum class TuneResult {
  Done,
  NoDevice,     // there is no sound device to play on
  NotFound,     // there is no such file
  CannotPlay,   // not a MIDI file, a damaged one, or no SoundFont to play it with
  NothingOpen,  // no tune is open
};

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Opens a tune (the full path of a MIDI file) and plays it once from its beginning; a tune
  // still open is closed first.
  virtual TuneResult PlayTune(const std::string& file) = 0;
  // Stops and closes the open tune.
  virtual TuneResult StopTune() = 0;
  // Plays the open tune again from its beginning if it has run out. The music timer asks for
  // this ten times a second, which is how every tune loops.
  virtual void RestartEndedTune() = 0;
  // Plays a wave file (its full path) without waiting; a new effect cuts off one still
  // sounding, and a file that cannot be played is ignored.
  virtual void PlayEffect(const std::string& file) = 0;
};

// The sound of a program without a sound device: nothing plays and nothing is ever open. It
// keeps nothing, so the one device serves every view, games in parallel included.
class SilentSound : public SoundDevice {
 public:
  TuneResult PlayTune(const std::string& /*file*/) override { return TuneResult::NoDevice; }
  TuneResult StopTune() override { return TuneResult::NothingOpen; }
  void RestartEndedTune() override {}
  void PlayEffect(const std::string& /*file*/) override {}
};

inline SoundDevice& NoSound() {
  static SilentSound silent;
  return silent;
}

}  // namespace vorq
