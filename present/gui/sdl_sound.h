#pragma once

// The game's music and effect player on SDL2_mixer: one tune at a time, MIDI through a
// General MIDI SoundFont, and wave effects beside it.
//
// Without a sound device, without a SoundFont or with a file it cannot play, the game goes on
// in silence: the request answers why, and one line goes to the log (stderr unless another log
// is set) for each distinct trouble.
//
// Opening the device leaves SIGINT and SIGTERM to the program: SDL's own handlers would only
// queue a quit event that nobody reads, and Ctrl+C or kill would no longer end the game.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "core/sound_device.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace vorq {

class SdlSound : public SoundDevice {
 public:
  // The device is opened on first use, not here, so a game without sound starts as fast.
  SdlSound();
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  TuneResult PlayTune(const std::string& file) override;
  TuneResult StopTune() override;
  void RestartEndedTune() override;
  void PlayEffect(const std::string& file) override;

  // A tune is open and has not yet run out since it was last played.
  bool TunePlaying() const;

  // Uses this SoundFont for the tunes opened from now on (instead of the one found).
  void SetSoundFont(const std::string& path);
  // The SoundFont for the tunes: the one set, else VORQ_SOUNDFONT, else the first of the
  // usual Debian places that exists; empty when there is none.
  std::string SoundFont() const;
  // Where log lines go; stderr by default.
  void SetLog(std::function<void(const std::string&)> log);

  // Opens the sound device if not yet tried; false when there is none.
  bool DeviceReady();

  // The playing time of a standard MIDI file in seconds, up to its last end of track;
  // 0 when the file cannot be read.
  static double MidiLength(const std::string& path);

 private:
  void note(const std::string& line);
  TuneResult open(const std::string& file);
  TuneResult play();
  void closeMusic();
  static void countMixed(void* self, uint8_t* stream, int length);

  int m_device = 0;  // 0 not tried, 1 open, -1 none
  std::string m_soundFont;
  _Mix_Music* m_music = nullptr;
  double m_length = 0;               // seconds of the open tune, 0 if unknown
  bool m_playing = false;            // played and not stopped since
  double m_bytesPerSecond = 0;       // of the device's output
  std::atomic<uint64_t> m_mixed{0};  // bytes of sound put out so far (audio thread)
  uint64_t m_started = 0;            // m_mixed when the tune was last played
  std::map<std::string, Mix_Chunk*> m_effects;
  std::set<std::string> m_noted;
  std::function<void(const std::string&)> m_log;
};

}  // namespace vorq
