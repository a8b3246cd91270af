/*
 * Runs the arena program as a child process and talks to a host over loopback sockets. Program
 * spawns the child with stdin from /dev/null and stdout/stderr in files of a fresh temporary
 * folder. Out, Err and Port read those files while the child still runs. The destructor kills a
 * child that has not ended and removes the folder. HandPeer owns one TCP socket; Receive closes it
 * once the other side ends, and Connected and ClosedByPeer observe that. Sess and Handshake need
 * StartSession first, while Flush does nothing without a session.
 */
#include "net_programs.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <thread>

#include "core/program_folder.h"
#include "core/text_file.h"
#include "net/gui/qt_mac.h"
#include "net/join_code.h"
#include "replay/replay_format.h"

// Passed to posix_spawn so the child inherits this process's environment.
extern char** environ;

namespace vorq::net::testing {

namespace {

// The process id plus a per-process counter keeps each folder distinct across test processes and
// across Programs in one process.
std::filesystem::path FreshDir() {
  static int count = 0;
  const auto dir = std::filesystem::temp_directory_path() /
                   ("vorq-net-" + std::to_string(getpid()) + "-" + std::to_string(++count));
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

std::string Arena() {
  return (ProgramFolder() / "vorq-arena").string();
}

Program::Program(const std::vector<std::string>& args) : m_dir(FreshDir()) {
  std::vector<std::string> all = {Arena()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, (m_dir / "out").c_str(), O_WRONLY | O_CREAT, 0644);
  posix_spawn_file_actions_addopen(&files, 2, (m_dir / "err").c_str(), O_WRONLY | O_CREAT, 0644);
  // On failure m_pid stays -1, so Wait returns -1 at once and the destructor sends no signal.
  if (posix_spawn(&m_pid, argv[0], &files, nullptr, argv.data(), environ) != 0) m_pid = -1;
  posix_spawn_file_actions_destroy(&files);
}

Program::~Program() {
  if (m_pid > 0 && !m_done) {
    // The kill is followed by Wait so the child is reaped before its folder is removed.
    kill(m_pid, SIGKILL);
    Wait();
  }
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing.
  std::filesystem::remove_all(m_dir, ec);
}

int Program::Wait() {
  // Once reaped, later calls return the cached status instead of waiting again.
  if (m_done || m_pid <= 0) return m_status;
  int status = 0;
  waitpid(m_pid, &status, 0);
  m_done = true;
  m_signalled = WIFSIGNALED(status);
  m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return m_status;
}

std::string Program::Out() const {
  return ReadFileBytes(m_dir / "out").value_or("");
}
std::string Program::Err() const {
  return ReadFileBytes(m_dir / "err").value_or("");
}

// Polls the err file every 10 ms, 3000 times (about 30 s). A child that exits first is reaped here
// and marked done, so a later Wait does not block. The result is -1 on exit or timeout.
int Program::Port() {
  static const std::regex said("listening on port ([0-9]+)");
  // The host says so at once; a host that never does has failed (it is waited for).
  for (int i = 0; i < 3000; ++i) {
    std::smatch m;
    const std::string err = Err();
    if (std::regex_search(err, m, said)) return std::stoi(m[1]);
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_done = true;
      m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

std::string RunLocal(const std::vector<std::string>& args) {
  Program p(args);
  p.Wait();
  return p.Out();
}

std::string WithoutTimes(const std::string& out) {
  // Drops each ,"ms":{...} object: {"a":1,"ms":{"t":5}} becomes {"a":1}.
  static const std::regex times(",\"ms\":\\{[^}]*\\}");
  return std::regex_replace(out, times, "");
}

HandPeer::HandPeer(int port) {
  m_fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // On a failed connect m_fd is -1, which makes every method a no-op and Connected false.
  if (connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(m_fd);
    m_fd = -1;
  }
}

HandPeer::~HandPeer() {
  if (m_fd >= 0) close(m_fd);
}

void HandPeer::SendBytes(const std::string& bytes) {
  if (m_fd < 0) return;
  size_t at = 0;
  while (at < bytes.size()) {
    // MSG_NOSIGNAL keeps a peer that has closed from raising SIGPIPE in the test. The loop resends
    // after partial writes and stops on any error.
    const ssize_t n = send(m_fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
    if (n <= 0) return;
    at += static_cast<size_t>(n);
  }
}

std::string HandPeer::Receive(int ms) {
  if (m_fd < 0) return {};
  pollfd p{m_fd, POLLIN, 0};
  // A timeout returns empty with the socket still open. Only end of stream or an error closes it,
  // so Connected tells the two apart.
  if (poll(&p, 1, ms) <= 0) return {};
  char buf[65536];
  const ssize_t n = recv(m_fd, buf, sizeof buf, 0);
  if (n <= 0) {
    close(m_fd);
    m_fd = -1;
    return {};
  }
  return std::string(buf, static_cast<size_t>(n));
}

bool HandPeer::ClosedByPeer(int seconds) {
  // Each round waits up to 100 ms: the default 20 seconds gives 200 rounds.
  for (int i = 0; i < seconds * 10 && m_fd >= 0; ++i) Receive(100);
  return m_fd < 0;
}

void HandPeer::StartSession(const std::string& code) {
  SessionSetup s;
  s.Me = Role::Guest;
  s.Code = code;
  s.MacOf = QtHmacSha256;
  // A fresh nonce each time, so every session's handshake differs even with the same code.
  s.Fresh = NonceSource().Next();
  s.Name = "手で動かす相手";
  s.Rules = replay::kRulesVersion;
  m_session.emplace(s);
  m_session->Start();
  Flush();
}

void HandPeer::Flush() {
  if (m_session) SendBytes(m_session->TakeOutput());
}

bool HandPeer::Handshake() {
  PumpUntil([this] {
    const auto st = m_session->State();
    // AwaitCode also ends the wait: after a wrong code the host wants another, and the caller
    // decides whether to Retry.
    return st == SessionState::Open || st == SessionState::Closed || st == SessionState::AwaitCode;
  });
  return m_session->State() == SessionState::Open;
}

}  // namespace vorq::net::testing
