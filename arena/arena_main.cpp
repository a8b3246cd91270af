// vorq-arena: computer players against each other, headless, for balancing and testing.
// `vorq-arena --help` lists the options and exit statuses.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "arena/arena.h"
#include "arena/command_line.h"
#include "arena/net_play.h"
#include "arena/report.h"
#include "core/atomic_file.h"
#include "core/cp932.h"
#include "core/game.h"
#include "core/program_folder.h"
#include "replay/replay_format.h"
#include "replay/replay_run.h"

using namespace vorq;
using namespace vorq::arena;

namespace {

// Runs as the handler for SIGSEGV, SIGABRT and SIGFPE. It uses only write and _exit, so nothing in
// it depends on the crashed state of stdio or the heap, and it ends the program with status 1. The
// message length leaves out the terminating null.
void OnCrash(int sig) {
  const char msg[] = "vorq-arena: crashed (signal)\n";
  (void)!write(STDERR_FILENO, msg, sizeof msg - 1);
  (void)sig;
  _exit(1);
}

// One game's place in the run: filled by the thread that played it.
struct Slot {
  // Set by the worker before the slot is moved into m_slots under the mutex. Report prints slots
  // in plan order only up to the first one that is not Done.
  bool Done = false;
  GameResult Result;
  // When not empty, Report prints it once this slot's turn in plan order comes, and returns status
  // 1.
  std::string Failure;  // the game could not be played
};

// What a game still running shows on the live line.
struct Worker {
  // Written by the worker and read by Report's live line without the mutex; both fields are atomic
  // so that read stays defined.
  std::atomic<int> Game{0};  // number of the game being played, 0 when idle
  std::atomic<int> Turn{0};
};

// Plays the games on several threads and hands them back in order.
class Run {
 public:
  // m_plans is declared before m_slots, so it is already filled when m_slots is sized to one slot
  // per game.
  Run(Shared& shared, const Options& options, std::vector<GamePlan> plans)
      : m_shared(shared), m_options(options), m_plans(std::move(plans)), m_slots(m_plans.size()) {}

  int Play() {
    // No more threads than games: for example Jobs 8 with 3 plans starts 3 threads. With no plans
    // there are none, and Report finds everything printed at once.
    const size_t threads = std::min<size_t>(static_cast<size_t>(m_options.Jobs), m_plans.size());
    m_workers = std::make_unique<Worker[]>(threads);
    std::vector<std::thread> pool;
    for (size_t t = 0; t < threads; ++t) pool.emplace_back([this, t] { Work(m_workers[t]); });
    // Report runs on this thread while the workers play. Once it returns, even early on a failure,
    // m_stop keeps workers from starting more games, and join waits for the games already running.
    const int status = Report(threads);
    m_stop = true;
    for (auto& th : pool) th.join();
    return status;
  }

 private:
  void Work(Worker& me) {
    for (;;) {
      // The atomic increment hands each index to exactly one thread. Indexes past the end only
      // make a thread leave.
      const size_t i = m_next++;
      if (i >= m_plans.size() || m_stop) break;
      me.Turn = 0;
      me.Game = m_plans[i].Number;
      Slot slot;
      try {
        const bool record = !m_options.RecordDir.empty();
        std::string replay;
        // Played outside the mutex, so games on different threads run in parallel. me.Turn lets
        // the live line show this game's turn.
        slot.Result =
            PlayGame(m_shared, m_options.Limits, m_plans[i], &me.Turn, record ? &replay : nullptr);
        if (record && !WriteReplay(m_plans[i], replay)) {
          slot.Failure =
              "cannot write the replay " + (m_options.RecordDir / ReplayName(m_plans[i])).string();
        }
      } catch (const FatalError& e) {
        slot.Failure = e.what();
      } catch (const std::exception& e) {
        slot.Failure = "game " + std::to_string(m_plans[i].Number) + " failed: " + e.what();
      }
      slot.Done = true;
      const Ending end = slot.Result.End;
      // A fault ends the run: no further game starts.
      if (!slot.Failure.empty() || end == Ending::Broken || end == Ending::Stopped) m_stop = true;
      // The slot and its index are published together, so Report never sees an index whose slot is
      // not yet filled.
      std::lock_guard<std::mutex> lock(m_mutex);
      m_slots[i] = std::move(slot);
      m_finished.push_back(i);
      me.Game = 0;
      m_changed.notify_one();
    }
    // A thread leaving the loop counts itself idle. When all have left, Report's wait stops
    // blocking even if no result is pending.
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_idle;
    m_changed.notify_one();
  }

  // Turns each LF into CR LF before converting to CP932; "a\nb" becomes "a\r\nb". The reserve
  // guesses one added byte per 32.
  bool WriteReplay(const GamePlan& plan, const std::string& text) {
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    return WriteFileAtomic(m_options.RecordDir / ReplayName(plan), Utf8ToCp932(crlf));
  }

  // Prints the games in order as they come in, with progress on standard error; returns the
  // exit status.
  int Report(size_t threads) {
    // On a terminal the progress is one line rewritten in place. Otherwise each finished game gets
    // its own line.
    const bool live = isatty(STDERR_FILENO) != 0;
    const bool progress = !m_options.Quiet;
    const auto start = std::chrono::steady_clock::now();
    std::vector<GameResult> results;
    size_t printed = 0, done = 0;
    // Winner is used as the index, and the live line reads 0 as BLUE and 1 as RED. Index 2
    // collects every game not Won.
    int tally[3] = {0, 0, 0};
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
      // The 250 ms timeout refreshes the live line while no game finishes. The predicate also
      // wakes it once every thread is idle.
      m_changed.wait_for(lock, std::chrono::milliseconds(250),
                         [&] { return !m_finished.empty() || m_idle == threads; });
      // m_finished is in completion order, so tallies and the non-terminal progress lines follow
      // it. Standard output below follows plan order.
      for (const size_t i : m_finished) {
        const Slot& s = m_slots[i];
        ++tally[s.Result.End == Ending::Won ? s.Result.Winner : 2];
        ++done;
        if (progress && !live && s.Failure.empty()) {
          std::fprintf(stderr, "vorq-arena: %zu/%zu played; %s\n", done, m_plans.size(),
                       TextLine(s.Result).c_str());
        }
      }
      m_finished.clear();
      // Prints only the unbroken run of finished games from the front. If games 1 and 3 are done
      // but 2 is not, only 1 prints now and 3 waits.
      while (printed < m_slots.size() && m_slots[printed].Done) {
        const Slot& s = m_slots[printed];
        if (!s.Failure.empty()) {
          std::fprintf(stderr, "\nvorq-arena: %s\n", s.Failure.c_str());
          // Leaving here releases the lock. Play then sets m_stop and joins the threads.
          return 1;
        }
        const GameResult& r = s.Result;
        std::printf(
            "%s\n",
            (m_options.Json ? JsonLine(r, m_options.Limits, m_options.Hash) : TextLine(r)).c_str());
        std::fflush(stdout);
        // A Broken or Stopped game is still printed before the run ends with status 1.
        if (r.End == Ending::Broken || r.End == Ending::Stopped) {
          std::fprintf(stderr, "\nvorq-arena: game %d (seed %d) %s in turn %d%s%s\n", r.Plan.Number,
                       r.Plan.Seed,
                       r.End == Ending::Broken ? "broke an invariant" : "stopped without an end",
                       r.Turns, r.Violation.empty() ? "" : ": ", r.Violation.c_str());
          return 1;
        }
        results.push_back(r);
        ++printed;
      }
      if (printed == m_slots.size()) break;
      if (progress && live) {
        std::string line = std::to_string(done) + "/" + std::to_string(m_slots.size()) +
                           " games: BLUE " + std::to_string(tally[0]) + ", RED " +
                           std::to_string(tally[1]) + ", draws " + std::to_string(tally[2]);
        for (size_t t = 0; t < threads; ++t) {
          if (const int g = m_workers[t].Game; g > 0) {
            line += "; game " + std::to_string(g) + " turn " + std::to_string(m_workers[t].Turn);
          }
        }
        // The carriage return goes back to the line start, and ESC [K erases what an older, longer
        // line left.
        std::fprintf(stderr, "\r%s\033[K", line.c_str());
        std::fflush(stderr);
      }
    }
    lock.unlock();
    // Clears the live line so the summary starts on a clean line.
    if (progress && live) std::fprintf(stderr, "\r\033[K");
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Only the games printed to standard output enter the summary.
    const Summary summary = Summarise(results, seconds, static_cast<int>(threads));
    std::printf("%s", m_options.Json ? (SummaryJson(summary) + "\n").c_str()
                                     : SummaryText(summary).c_str());
    return 0;
  }

  Shared& m_shared;
  const Options& m_options;
  const std::vector<GamePlan> m_plans;
  std::vector<Slot> m_slots;
  std::unique_ptr<Worker[]> m_workers;
  std::atomic<size_t> m_next{0};
  std::atomic<bool> m_stop{false};
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<size_t> m_finished;  // games done since the last report
  size_t m_idle = 0;               // threads that have stopped taking games
};

std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// --verify-replay: one JSON line per file; 0 all agree, 1 one differs, 2 one cannot be played.
int VerifyReplays(const Folders& folders, const std::vector<std::string>& files) {
  // Status only rises: a 2 stays even if later files merely differ, because of the max below.
  int status = 0;
  for (const std::string& file : files) {
    std::string error;
    const auto replay = replay::ReadReplayFile(file, error);
    replay::Verdict v;
    if (replay) {
      v = replay::Verify(*replay, folders);
    } else {
      // A file that cannot be read is reported just like a replay that Verify refuses.
      v.Refusal = error;
    }
    std::string line = "{\"file\":" + JsonText(file);
    if (!v.Refusal.empty()) {
      line += ",\"ok\":false,\"turns\":null,\"winner\":null,\"first_difference\":null,\"error\":" +
              JsonText(v.Refusal) + "}";
      status = 2;
    } else {
      line +=
          std::string(",\"ok\":") + (v.Ok ? "true" : "false") +
          ",\"turns\":" + std::to_string(v.Turns) +
          ",\"winner\":" + (v.Winner < 0 ? "null" : (v.Winner == kBlue ? "\"BLUE\"" : "\"RED\"")) +
          ",\"first_difference\":" + (v.FirstDifference ? JsonText(*v.FirstDifference) : "null") +
          "}";
      if (!v.Ok) status = std::max(status, 1);
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const Folders folders = FoldersOf(ProgramFolder());
  Options options;
  // A parse error exits with 2 before --help is looked at.
  const std::string error =
      ParseArguments(std::vector<std::string>(argv + 1, argv + argc), folders.Data, options);
  if (!error.empty()) {
    std::cerr << "vorq-arena: " << error << "\n(vorq-arena --help lists the options)\n";
    return 2;
  }
  if (options.Help) {
    std::cout << UsageText();
    return 0;
  }
  // Replay checking needs neither a map nor the generator, so it returns before either is read.
  if (!options.VerifyFiles.empty()) return VerifyReplays(folders, options.VerifyFiles);
  if (!options.RecordDir.empty()) {
    std::error_code ec;
    // The error code keeps a failure from throwing. Success is judged by is_directory afterwards,
    // so a folder that already exists passes.
    std::filesystem::create_directories(options.RecordDir, ec);
    if (!std::filesystem::is_directory(options.RecordDir)) {
      std::cerr << "vorq-arena: cannot make the folder " << options.RecordDir.string() << "\n";
      return 2;
    }
  }
  std::string mapError;
  std::optional<ArenaMap> map;
  // With --generate no map is read, and ScheduleGames receives a null map.
  if (!options.Generate) {
    map = ReadArenaMap(options.Map, mapError);
    if (!map) {
      std::cerr << "vorq-arena: " << mapError << "\n";
      return 2;
    }
  }

  std::signal(SIGSEGV, OnCrash);
  std::signal(SIGABRT, OnCrash);
  std::signal(SIGFPE, OnCrash);
  try {
    Shared shared(folders);
    std::string generatorError;
    // The generator data is read only when maps are generated. A missing or damaged file ends the
    // program with 1.
    if (options.Generate && !shared.LoadGenerator(generatorError)) {
      std::cerr << "vorq-arena: " << generatorError << "\n";
      return 1;
    }
    if (options.Network()) return PlayNetworkGame(shared, options, *map);
    Run run(shared, options, ScheduleGames(options, map ? &*map : nullptr));
    return run.Play();
  } catch (const FatalError& e) {
    std::cerr << "vorq-arena: " << e.what() << "\n";
    return 1;
  }
}
