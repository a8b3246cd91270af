#pragma once

// The game's music device and effect player on SDL2_mixer. It carries out the same command
// strings the game sends for its music ("Open \"<path>\" type sequencer alias midifile",
// "play midifile from 0", "stop midifile", "close midifile", "status midifile mode") and
// plays wave effects beside the game. MIDI goes through a General MIDI SoundFont.
//
// Without a sound device, without a SoundFont or with a file it cannot play, the game goes on
// in silence: the command answers an error code, and one line goes to the log (stderr unless
// another log is set) for each distinct trouble.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace vorq {

class SdlSound {
 public:
  // Result codes of the music commands, in the numbers the game knows.
  static constexpr int kDone = 0;
  static constexpr int kUnknownCommand = 261;
  static constexpr int kNoDevice = 262;
  static constexpr int kNotOpen = 263;  // nothing open under that alias
  static constexpr int kMissingParameter = 274;
  static constexpr int kFileNotFound = 275;
  static constexpr int kAliasInUse = 289;
  static constexpr int kCannotPlay = 296;

  // The device is opened on first use, not here, so a game without sound starts as fast.
  SdlSound();
  ~SdlSound();
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  // Carries out one music command; returns 0 or an error code. On success answer holds the
  // device's answer ("playing"/"stopped" for the status query, else empty); on an error it
  // is left as it was.
  int SendMusicCommand(const std::string& command, std::string& answer);
  // The text of a result code, for the log.
  static std::string ErrorText(int code);

  // Plays a wave file without waiting; a new effect replaces one still playing. A file that
  // cannot be played is ignored.
  void PlayEffect(const std::string& path);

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
  int open(const std::string& file, const std::string& alias);
  void closeMusic();
  bool playing() const;
  static void countMixed(void* self, uint8_t* stream, int length);

  int m_device = 0;  // 0 not tried, 1 open, -1 none
  std::string m_soundFont;
  std::string m_alias;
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
