#pragma once

// The network link of a game: TCP sockets by Qt Network carrying the bytes of the sessions
// (net/session.h). The host listens and keeps one game connection; the guest connects. Both
// say something at least every two seconds (a ping when there is nothing else), and a game
// connection silent for ten seconds counts as dropped. What comes in is handed on through
// the callbacks; no game rule is decided here.

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/doorkeeper.h"
#include "net/join_code.h"
#include "net/session.h"

namespace vorq::net {

inline constexpr int kHandshakeMs = 10'000;
inline constexpr int kPingMs = 2'000;
inline constexpr int kSilenceMs = 10'000;
// Connections that may be in their handshake at once; more are refused as busy.
inline constexpr size_t kMaxKnocking = 4;

struct LinkSetup {
  std::string Code;
  std::string Name;
  uint16_t Rules = 0;
};

// One TCP connection and its session.
class Connection {
 public:
  Connection(QTcpSocket* socket, SessionSetup setup);
  ~Connection();
  Session& Sess() { return m_session; }
  QTcpSocket* Socket() const { return m_socket; }
  // Writes what the session has to say; the number of bytes.
  uint64_t Flush();
  int64_t Born = 0;
  int64_t LastIn = 0;
  int64_t LastOut = 0;
  std::string Address;

 private:
  QTcpSocket* m_socket;
  Session m_session;
};

class LinkBase {
 public:
  virtual ~LinkBase() = default;
  std::function<void()> OnOpened;
  std::function<void(Topic, const std::string&)> OnReceived;
  // The game connection is gone (the peer closed it, the network failed, or it fell silent).
  std::function<void(CloseReason)> OnDropped;
  // What the host turned away and why, for a log.
  std::function<void(const std::string&)> OnNote;
  virtual bool Send(Topic what, const std::string& payload) = 0;
  virtual bool Open() const = 0;
  const std::string& PeerName() const { return m_peerName; }
  uint64_t BytesIn() const { return m_bytesIn; }
  uint64_t BytesOut() const { return m_bytesOut; }

 protected:
  void Note(const std::string& what) {
    if (OnNote) OnNote(what);
  }
  std::string m_peerName;
  uint64_t m_bytesIn = 0;
  uint64_t m_bytesOut = 0;
};

class HostLink : public QObject, public LinkBase {
 public:
  explicit HostLink(LinkSetup setup, QObject* parent = nullptr);
  ~HostLink() override;
  // Listens on every address; port 0 takes a free one. False when the port cannot be had.
  bool Listen(quint16 port);
  quint16 Port() const { return m_server.serverPort(); }
  bool Send(Topic what, const std::string& payload) override;
  bool Open() const override;

 private:
  void Knock();
  void Read(Connection* c);
  void Handle(Connection* c);
  void Tick();
  void Remove(Connection* c);
  void Refuse(QTcpSocket* socket, const Refused& r, const std::string& why);
  int64_t Now() const { return m_clock.elapsed(); }

  LinkSetup m_setup;
  QTcpServer m_server;
  QTimer m_timer;
  QElapsedTimer m_clock;
  Doorkeeper m_door;
  NonceSource m_nonces;
  std::vector<std::unique_ptr<Connection>> m_knocking;
  std::unique_ptr<Connection> m_game;
};

class GuestLink : public QObject, public LinkBase {
 public:
  explicit GuestLink(LinkSetup setup, QObject* parent = nullptr);
  ~GuestLink() override;
  // Starts connecting (again); the outcome comes through the callbacks.
  void Connect(const QString& host, quint16 port);
  bool Send(Topic what, const std::string& payload) override;
  bool Open() const override;
  // The host turned the guest away (its reason, tries left, the wait).
  std::function<void(const Refused&)> OnRefused;
  // The connection could not be made or closed before the session opened.
  std::function<void(const std::string&)> OnFailed;
  void Drop();

 private:
  void Read();
  void Handle();
  void Tick();
  int64_t Now() const { return m_clock.elapsed(); }

  LinkSetup m_setup;
  QTimer m_timer;
  QElapsedTimer m_clock;
  NonceSource m_nonces;
  std::unique_ptr<Connection> m_conn;
  bool m_opened = false;
};

}  // namespace vorq::net
