#include "present/gui/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>
#include <vector>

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

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Splits a command into words; a part in double quotes is one word without its quotes.
std::vector<std::string> Words(const std::string& command) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < command.size()) {
    if (command[i] == ' ' || command[i] == '\t') {
      ++i;
    } else if (command[i] == '"') {
      const std::size_t end = command.find('"', i + 1);
      const std::size_t stop = end == std::string::npos ? command.size() : end;
      words.push_back(command.substr(i + 1, stop - i - 1));
      i = stop + 1;
    } else {
      const std::size_t end = command.find_first_of(" \t", i);
      const std::size_t stop = end == std::string::npos ? command.size() : end;
      words.push_back(command.substr(i, stop - i));
      i = stop;
    }
  }
  return words;
}

// The game writes paths with the backslash of its data folder ("<folder>\data\blue.mid").
std::string LocalPath(std::string path) {
#ifndef _WIN32
  std::replace(path.begin(), path.end(), '\\', '/');
#endif
  return path;
}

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

}  // namespace

SdlSound::SdlSound() : m_log([](const std::string& line) { std::cerr << line << std::endl; }) {}

SdlSound::~SdlSound() {
  if (m_device != 1) return;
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
  m_device = 1;
  return true;
}

void SdlSound::closeMusic() {
  if (m_music) {
    Mix_HaltMusic();
    Mix_FreeMusic(m_music);
  }
  m_music = nullptr;
  m_alias.clear();
}

int SdlSound::open(const std::string& file, const std::string& alias) {
  // One tune at a time: the open one must be closed first.
  if (m_music) return kAliasInUse;
  if (!IsFile(file)) {
    note("cannot find the tune " + file);
    return kFileNotFound;
  }
  if (!DeviceReady()) return kNoDevice;
  if (!IsMidiFile(file)) {
    note("cannot play the tune " + file + " (not a MIDI file)");
    return kCannotPlay;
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
    return kCannotPlay;
  }
  m_music = music;
  m_alias = Lower(alias);
  return kDone;
}

int SdlSound::SendMusicCommand(const std::string& command, std::string& answer) {
  const std::vector<std::string> w = Words(command);
  if (w.empty()) return kUnknownCommand;
  const std::string verb = Lower(w[0]);

  if (verb == "open") {
    if (w.size() < 2) return kMissingParameter;
    std::string alias = w[1];
    for (std::size_t i = 2; i + 1 < w.size(); ++i) {
      if (Lower(w[i]) == "alias") alias = w[i + 1];
    }
    const int code = open(LocalPath(w[1]), alias);
    if (code == kDone) answer.clear();
    return code;
  }

  if (w.size() < 2) return kMissingParameter;
  if (m_alias.empty() || Lower(w[1]) != m_alias) return kNotOpen;

  if (verb == "play") {
    // Every play starts the tune from its beginning ("from 0"); the game's timer loops it.
    if (Mix_PlayMusic(m_music, 0) != 0) {
      note(std::string("cannot play the open tune (") + Mix_GetError() + ")");
      return kCannotPlay;
    }
  } else if (verb == "stop") {
    Mix_HaltMusic();
  } else if (verb == "close") {
    closeMusic();
  } else if (verb == "status") {
    if (w.size() < 3 || Lower(w[2]) != "mode") return kMissingParameter;
    answer = Mix_PlayingMusic() ? "playing" : "stopped";
    return kDone;
  } else {
    return kUnknownCommand;
  }
  answer.clear();
  return kDone;
}

std::string SdlSound::ErrorText(int code) {
  switch (code) {
    case kDone:
      return "The specified command was carried out.";
    case kUnknownCommand:
      return "The specified command is not recognized.";
    case kNoDevice:
      return "There is no sound device to play on.";
    case kNotOpen:
      return "The specified device is not open or is not recognized.";
    case kMissingParameter:
      return "The specified command requires a parameter.";
    case kFileNotFound:
      return "Cannot find the specified file.";
    case kAliasInUse:
      return "The specified alias is already being used.";
    case kCannotPlay:
      return "The file cannot be played: it is damaged or no SoundFont is available.";
    default:
      return "Unknown error " + std::to_string(code) + ".";
  }
}

void SdlSound::PlayEffect(const std::string& path) {
  if (!DeviceReady()) return;
  auto it = m_effects.find(path);
  if (it == m_effects.end()) {
    Mix_Chunk* chunk = IsFile(path) ? Mix_LoadWAV(path.c_str()) : nullptr;
    if (!chunk) note("cannot play the effect " + path);
    it = m_effects.emplace(path, chunk).first;
  }
  if (it->second) Mix_PlayChannel(0, it->second, 0);
}

}  // namespace vorq
