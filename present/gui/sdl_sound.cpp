#include "present/gui/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

namespace vorq {

namespace {

// SoundFonts where Debian's packages put them, the small one first: every tune opened loads
// the SoundFont again, and the small one loads in a blink.
const char* const kSoundFontPlaces[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",   "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/soundfonts/default.sf2",
    "/usr/share/soundfonts/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default.sf2",
    "/usr/share/soundfonts/TimGM6mb.sf2",
};

bool IsFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// A sequencer plays standard MIDI files (or MIDI wrapped in RIFF); FluidSynth would take
// anything and only fall silent when it plays, so other files are refused at once.
bool IsMidiFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[4] = {};
  in.read(magic, sizeof magic);
  const std::string head(magic, sizeof magic);
  return in && (head == "MThd" || head == "RIFF");
}

// Reads a variable-length number of a MIDI file.
bool ReadNumber(const std::string& d, std::size_t& at, std::size_t end, uint32_t& value) {
  value = 0;
  for (int i = 0; i < 4; ++i) {
    if (at >= end) return false;
    const auto byte = static_cast<unsigned char>(d[at++]);
    value = (value << 7) | (byte & 0x7F);
    if (!(byte & 0x80)) return true;
  }
  return false;
}

uint32_t Big(const std::string& d, std::size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(d[at + i]);
  return v;
}

}  // namespace

double SdlSound::MidiLength(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t at = d.find("MThd");  // also finds the tune inside a RIFF wrapper
  if (at == std::string::npos || at + 14 > d.size()) return 0;
  const uint32_t tracks = Big(d, at + 10, 2);
  const uint32_t division = Big(d, at + 12, 2);
  at += 8 + Big(d, at + 4, 4);

  std::map<uint64_t, uint32_t> tempo{{0, 500000}};  // tick -> microseconds per quarter
  uint64_t lastTick = 0;
  for (uint32_t n = 0; n < tracks && at + 8 <= d.size(); ++n) {
    const std::size_t end = std::min<std::size_t>(d.size(), at + 8 + Big(d, at + 4, 4));
    const bool isTrack = d.compare(at, 4, "MTrk") == 0;
    std::size_t p = at + 8;
    at = end;
    if (!isTrack) continue;
    uint64_t tick = 0;
    unsigned char status = 0;
    while (p < end) {
      uint32_t delta = 0;
      if (!ReadNumber(d, p, end, delta) || p >= end) break;
      tick += delta;
      auto byte = static_cast<unsigned char>(d[p]);
      if (byte & 0x80) {
        status = byte;
        ++p;
      }
      if (status == 0xFF) {
        if (p >= end) break;
        const auto type = static_cast<unsigned char>(d[p++]);
        uint32_t length = 0;
        if (!ReadNumber(d, p, end, length) || p + length > end) break;
        if (type == 0x51 && length == 3) tempo[tick] = Big(d, p, 3);
        p += length;
        if (type == 0x2F) break;
      } else if (status == 0xF0 || status == 0xF7) {
        uint32_t length = 0;
        if (!ReadNumber(d, p, end, length)) break;
        p += length;
      } else if (status >= 0x80) {
        const int kind = status & 0xF0;
        p += (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
      } else {
        break;  // data without a status: a damaged track
      }
    }
    lastTick = std::max(lastTick, tick);
  }
  if (division & 0x8000) {
    const int frames = -static_cast<int8_t>(division >> 8);
    const int perFrame = division & 0xFF;
    return frames > 0 && perFrame > 0 ? static_cast<double>(lastTick) / (frames * perFrame) : 0;
  }
  if (division == 0) return 0;
  double seconds = 0;
  for (auto it = tempo.begin(); it != tempo.end() && it->first < lastTick; ++it) {
    const auto next = std::next(it);
    const uint64_t until = next == tempo.end() ? lastTick : std::min(next->first, lastTick);
    seconds += static_cast<double>(until - it->first) * it->second / division / 1e6;
  }
  return seconds;
}

SdlSound::SdlSound() : m_log([](const std::string& line) { std::cerr << line << std::endl; }) {}

SdlSound::~SdlSound() {
  if (m_device != 1) return;
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  closeMusic();
  for (auto& [path, chunk] : m_effects) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::SetLog(std::function<void(const std::string&)> log) {
  m_log = std::move(log);
}

void SdlSound::note(const std::string& line) {
  if (!m_noted.insert(line).second) return;
  if (m_log) m_log("sound: " + line);
}

void SdlSound::SetSoundFont(const std::string& path) {
  m_soundFont = path;
}

std::string SdlSound::SoundFont() const {
  if (!m_soundFont.empty()) return m_soundFont;
  if (const char* env = std::getenv("VORQ_SOUNDFONT"); env && *env) return env;
  for (const char* place : kSoundFontPlaces) {
    if (IsFile(place)) return place;
  }
  return {};
}

bool SdlSound::DeviceReady() {
  if (m_device != 0) return m_device == 1;
  m_device = -1;
  // SIGINT and SIGTERM stay the program's (see the header).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    note(std::string("no sound device (") + SDL_GetError() + "); the game plays in silence");
    return false;
  }
  // MIDI through FluidSynth; without it SDL_mixer still tries its other MIDI players.
  Mix_Init(MIX_INIT_MID);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) {
    note(std::string("no sound device (") + Mix_GetError() + "); the game plays in silence");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Effects share one channel, so a new one cuts off the one still sounding.
  Mix_AllocateChannels(1);
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  m_bytesPerSecond = static_cast<double>(frequency) * channels * SDL_AUDIO_BITSIZE(format) / 8;
  Mix_SetPostMix(&SdlSound::countMixed, this);
  m_device = 1;
  return true;
}

void SdlSound::countMixed(void* self, uint8_t* /*stream*/, int length) {
  static_cast<SdlSound*>(self)->m_mixed += static_cast<uint64_t>(length);
}

bool SdlSound::TunePlaying() const {
  if (m_music == nullptr || !m_playing || !Mix_PlayingMusic()) return false;
  // FluidSynth goes on reporting a tune as playing for a while after its last bar; the tune
  // counts as over when as much sound has been played as it lasts, so the game's timer
  // loops it without a gap.
  if (m_length <= 0 || m_bytesPerSecond <= 0) return true;
  return static_cast<double>(m_mixed.load() - m_started) < m_length * m_bytesPerSecond;
}

void SdlSound::closeMusic() {
  if (m_music) {
    Mix_HaltMusic();
    Mix_FreeMusic(m_music);
  }
  m_music = nullptr;
  m_playing = false;
  m_length = 0;
}

TuneResult SdlSound::open(const std::string& file) {
  if (!IsFile(file)) {
    note("cannot find the tune " + file);
    return TuneResult::NotFound;
  }
  if (!DeviceReady()) return TuneResult::NoDevice;
  if (!IsMidiFile(file)) {
    note("cannot play the tune " + file + " (not a MIDI file)");
    return TuneResult::CannotPlay;
  }
  const std::string font = SoundFont();
  if (font.empty()) {
    note(
        "no General MIDI SoundFont found (install timgm6mb-soundfont or set VORQ_SOUNDFONT); "
        "the music is silent");
  } else {
    Mix_SetSoundFonts(font.c_str());
  }
  Mix_Music* music = Mix_LoadMUS(file.c_str());
  if (!music) {
    note("cannot play the tune " + file + " (" + Mix_GetError() + ")");
    return TuneResult::CannotPlay;
  }
  m_music = music;
  m_length = MidiLength(file);
  return TuneResult::Done;
}

TuneResult SdlSound::play() {
  // Every play starts the tune from its beginning; the game's timer loops it.
  if (Mix_PlayMusic(m_music, 0) != 0) {
    note(std::string("cannot play the open tune (") + Mix_GetError() + ")");
    return TuneResult::CannotPlay;
  }
  m_started = m_mixed.load();
  m_playing = true;
  return TuneResult::Done;
}

TuneResult SdlSound::PlayTune(const std::string& file) {
  closeMusic();
  const TuneResult opened = open(file);
  return opened == TuneResult::Done ? play() : opened;
}

TuneResult SdlSound::StopTune() {
  if (m_music == nullptr) return TuneResult::NothingOpen;
  closeMusic();
  return TuneResult::Done;
}

void SdlSound::RestartEndedTune() {
  // A tune whose start failed is tried again; the log has its line once.
  if (m_music != nullptr && !TunePlaying()) play();
}

void SdlSound::PlayEffect(const std::string& file) {
  if (!DeviceReady()) return;
  auto it = m_effects.find(file);
  if (it == m_effects.end()) {
    Mix_Chunk* chunk = IsFile(file) ? Mix_LoadWAV(file.c_str()) : nullptr;
    if (!chunk) note("cannot play the effect " + file);
    it = m_effects.emplace(file, chunk).first;
  }
  if (it->second) Mix_PlayChannel(0, it->second, 0);
}

}  // namespace vorq
