#pragma once

// The arena programs run as two persons on two machines would run them, on this machine's
// loopback: a host on a free port the system picks, guests joining it, and the peers a
// test plays by hand over a plain socket.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "net/session.h"

namespace vorq::net::testing {

// A program running in the background, its output kept in files.
class Program {
 public:
  explicit Program(const std::vector<std::string>& args);
  ~Program();
  // Waits for the end; the exit status, or -1 when a signal ended it.
  int Wait();
  bool Killed() const { return m_signalled; }
  std::string Out() const;
  std::string Err() const;
  // The port a host says it listens on (waits until it says so).
  int Port();

 private:
  pid_t m_pid = -1;
  std::filesystem::path m_dir;
  int m_status = -1;
  bool m_done = false;
  bool m_signalled = false;
};

// The arena's arguments for the program in the build folder.
std::string Arena();

// Runs the arena to its end; its standard output.
std::string RunLocal(const std::vector<std::string>& args);

// A line without its times, which differ from run to run.
std::string WithoutTimes(const std::string& out);

// A peer played by hand over a plain socket: bytes in and out, and a session over them.
class HandPeer {
 public:
  explicit HandPeer(int port);
  ~HandPeer();
  bool Connected() const { return m_fd >= 0; }
  void SendBytes(const std::string& bytes);
  // Waits up to ms for bytes; empty when none came or the other side has closed.
  std::string Receive(int ms);
  // Whether the other side has closed the connection (reads until it does).
  bool ClosedByPeer(int seconds = 20);

  // A guest's session over this socket, with the code given.
  void StartSession(const std::string& code);
  Session& Sess() { return *m_session; }
  // Carries the session's bytes both ways until it is open or closed.
  bool Handshake();
  // Sends what the session has to say.
  void Flush();
  // Feeds what comes in to the session until pred holds or the link closes.
  template <class Pred>
  bool PumpUntil(Pred pred, int seconds = 30);

 private:
  int m_fd = -1;
  std::optional<Session> m_session;
};

template <class Pred>
bool HandPeer::PumpUntil(Pred pred, int seconds) {
  for (int i = 0; i < seconds * 10; ++i) {
    if (pred()) return true;
    const std::string bytes = Receive(100);
    if (!bytes.empty()) {
      m_session->Feed(bytes);
      Flush();
      continue;
    }
    if (!Connected()) return pred();
  }
  return pred();
}

}  // namespace vorq::net::testing
