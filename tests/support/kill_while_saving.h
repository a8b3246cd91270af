#pragma once

// Kills a process that saves one file over and over, at random moments, and looks at what
// the file holds after every kill. Header-only, so the editor's tests use it too.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

namespace vorq::testing {

struct KillReport {
  int Kills = 0;
  // Kills that left a temporary file behind: the save was caught before its rename.
  int CaughtMidSave = 0;
  int64_t MaxWaitMicroseconds = 0;  // the kills fall within this time after the start
  std::string Failure;              // empty when every kill left a sound file
};

inline std::optional<std::string> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Files in folder other than the given one.
inline int OtherFiles(const std::filesystem::path& folder, const std::filesystem::path& file) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    n += e.path().filename() == file.filename() ? 0 : 1;
  return n;
}

// Each round starts a child process that calls save(0), save(1), save(2), ... without end and
// kills it after a random wait of up to one and a half saves; then sound(bytes) says whether the
// file's bytes are one of the two versions the child alternates between (an empty answer) or what
// is wrong. The file and nothing else must lie in its folder before the first round.
inline KillReport KillWhileSaving(const std::filesystem::path& file, int rounds,
                                  const std::function<void(int)>& save,
                                  const std::function<std::string(const std::string&)>& sound) {
  KillReport report;
  // How long a save takes here, so that the kills fall on every part of one.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 4; ++i) save(i);
  const auto perSave = (std::chrono::steady_clock::now() - start) / 4;
  const int64_t maxWait = std::max<int64_t>(
      3 * std::chrono::duration_cast<std::chrono::microseconds>(perSave).count() / 2, 100);
  report.MaxWaitMicroseconds = maxWait;
  std::mt19937 pick(12345);
  std::uniform_int_distribution<int64_t> wait(0, maxWait);
  const std::filesystem::path folder = file.parent_path();
  for (int round = 0; round < rounds && report.Failure.empty(); ++round) {
    int ready[2];
    if (pipe(ready) != 0) {
      report.Failure = "no pipe";
      break;
    }
    const pid_t child = fork();
    if (child < 0) {
      report.Failure = "no fork";
      break;
    }
    if (child == 0) {
      // The first save of a new process is slower; the kills fall on the ones after it.
      close(ready[0]);
      save(0);
      const char go = 1;
      (void)!write(ready[1], &go, 1);
      for (int i = 1;; ++i) save(i);
    }
    close(ready[1]);
    char go = 0;
    (void)!read(ready[0], &go, 1);
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(wait(pick)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
      report.Failure = "the saving process ended by itself in round " + std::to_string(round);
      break;
    }
    ++report.Kills;
    if (OtherFiles(folder, file) > 0) ++report.CaughtMidSave;
    const auto bytes = FileBytes(file);
    const std::string why = bytes ? sound(*bytes) : "the file is gone";
    if (!why.empty()) report.Failure = why + " after kill " + std::to_string(report.Kills);
  }
  return report;
}

}  // namespace vorq::testing
