/*
 * Carries a session over TCP for both sides: HostLink listens and refuses knocks from addresses
 * still paused, while a game is open or when too many are waiting, and keeps each accepted socket
 * in m_knocking until its session reports Opened, when it becomes m_game; GuestLink connects one
 * socket. Socket bytes go into the session with Feed, then Handle writes the session's output and
 * drains its events into the On callbacks. A timer every kTickMs drops handshakes older than
 * kHandshakeMs and an open game silent for kSilenceMs, and pings once nothing was sent for
 * kPingMs.
 */
#include "net/gui/link.h"

#include <QTimer>
#include <algorithm>

#include "net/gui/qt_mac.h"

namespace vorq::net {

namespace {

// Period of both links' timer; the handshake, silence and ping limits are checked only this often,
// so they can act up to this late.
constexpr int kTickMs = 250;
constexpr int kLingerMs = 3000;  // a closing socket gets this long to send its last words

// Both roles build the session the same way; each connection gets its own fresh nonce from the
// link's source, and the host adds PauseAfterTries afterwards.
SessionSetup SetupFor(Role me, const LinkSetup& link, NonceSource& nonces) {
  SessionSetup s;
  s.Me = me;
  s.Code = link.Code;
  s.MacOf = QtHmacSha256;
  s.Fresh = nonces.Next();
  s.Name = link.Name;
  s.Rules = link.Rules;
  return s;
}

// Closes a socket once what it still has to write is out, and frees it.
void Linger(QTcpSocket* socket) {
  // Cuts every signal first, so no link lambda holding a raw Connection pointer can run for a
  // socket that is being let go.
  QObject::disconnect(socket, nullptr, nullptr, nullptr);
  if (socket->state() == QAbstractSocket::UnconnectedState) {
    socket->deleteLater();
    return;
  }
  QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  // The timer is parented to the socket, so it dies with it if the peer closes first; otherwise
  // the socket is aborted after kLingerMs.
  QTimer::singleShot(kLingerMs, socket, [socket] {
    socket->abort();
    socket->deleteLater();
  });
  socket->disconnectFromHost();
}

// Text for the log and for a guest's OnFailed; None and any unlisted value give "closed".
const char* ReasonText(CloseReason why) {
  switch (why) {
    case CloseReason::Malformed:
      return "malformed bytes";
    case CloseReason::OutOfTurn:
      return "a message out of turn";
    case CloseReason::Version:
      return "another version";
    case CloseReason::WrongCode:
      return "wrong code three times";
    case CloseReason::ForgedHost:
      return "a host without the code";
    case CloseReason::BadMac:
      return "a message whose MAC does not fit";
    case CloseReason::BadSequence:
      return "a message out of sequence";
    case CloseReason::PeerRefused:
      return "refused";
    case CloseReason::Local:
      return "closed here";
    case CloseReason::None:
      break;
  }
  return "closed";
}

}  // namespace

Connection::Connection(QTcpSocket* socket, SessionSetup setup)
    : m_socket(socket), m_session(std::move(setup)) {
  // The Connection holds the socket itself and hands it to Linger on destruction, so no Qt parent
  // may delete it first.
  m_socket->setParent(nullptr);
  m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

Connection::~Connection() {
  // Output the session still holds is written before the socket is closed.
  Flush();
  Linger(m_socket);
}

uint64_t Connection::Flush() {
  const std::string out = m_session.TakeOutput();
  if (!out.empty()) m_socket->write(out.data(), static_cast<qint64>(out.size()));
  return out.size();
}

// --- the host ---

HostLink::HostLink(LinkSetup setup, QObject* parent) : QObject(parent), m_setup(std::move(setup)) {
  m_clock.start();
  QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] { Knock(); });
  QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
  m_timer.start(kTickMs);
}

HostLink::~HostLink() {
  m_knocking.clear();
  m_game.reset();
}

bool HostLink::Listen(quint16 port) {
  return m_server.listen(QHostAddress::Any, port);
}

bool HostLink::Open() const {
  return m_game && m_game->Sess().State() == SessionState::Open;
}

bool HostLink::Send(Topic what, const std::string& payload) {
  if (!Open()) return false;
  m_game->Sess().Send(what, payload);
  m_bytesOut += m_game->Flush();
  // Sending resets the ping timer, so pings go out only on a quiet link.
  m_game->LastOut = Now();
  return true;
}

void HostLink::Refuse(QTcpSocket* socket, const Refused& r, const std::string& why) {
  const std::string frame = RefusedFrame(r);
  socket->write(frame.data(), static_cast<qint64>(frame.size()));
  Note("refused " + socket->peerAddress().toString().toStdString() + ": " + why);
  // A refused socket never becomes a Connection, so it is detached here and closed once the
  // refusal frame is written.
  socket->setParent(nullptr);
  Linger(socket);
}

void HostLink::Knock() {
  while (QTcpSocket* socket = m_server.nextPendingConnection()) {
    const std::string address = socket->peerAddress().toString().toStdString();
    // A paused address is refused before anything else and told the milliseconds it has left, e.g.
    // 1500 after 500 ms of a 2000 ms pause.
    if (const uint32_t wait = m_door.WaitLeft(address, Now()); wait > 0) {
      Refuse(socket, {Refusal::Paused, 0, wait}, "still waiting after wrong codes");
      continue;
    }
    if (Open()) {
      Refuse(socket, {Refusal::Busy, 0, 0}, "a game is being played");
      continue;
    }
    if (m_knocking.size() >= kMaxKnocking) {
      Refuse(socket, {Refusal::Busy, 0, 0}, "too many at the door");
      continue;
    }
    SessionSetup setup = SetupFor(Role::Host, m_setup, m_nonces);
    // For the session to call when this knocker runs out of tries: it records a round on the door
    // for this address and returns the new wait.
    setup.PauseAfterTries = [this, address] { return m_door.TriesUsedUp(address, Now()); };
    auto c = std::make_unique<Connection>(socket, std::move(setup));
    c->Born = c->LastIn = c->LastOut = Now();
    c->Address = address;
    Connection* raw = c.get();
    // The raw pointer stays valid for these lambdas because Linger cuts the socket's signals when
    // the Connection is destroyed.
    QObject::connect(socket, &QTcpSocket::readyRead, this, [this, raw] { Read(raw); });
    QObject::connect(socket, &QTcpSocket::disconnected, this, [this, raw] {
      if (m_game.get() == raw) {
        m_game.reset();
        if (OnDropped) OnDropped(CloseReason::None);
      } else {
        Remove(raw);
      }
    });
    m_knocking.push_back(std::move(c));
  }
}

void HostLink::Read(Connection* c) {
  const QByteArray bytes = c->Socket()->readAll();
  m_bytesIn += static_cast<uint64_t>(bytes.size());
  c->LastIn = Now();
  c->Sess().Feed(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  Handle(c);
}

void HostLink::Handle(Connection* c) {
  m_bytesOut += c->Flush();
  while (c->Sess().HasEvent()) {
    const SessionEvent e = c->Sess().NextEvent();
    switch (e.What) {
      case SessionEvent::Type::Opened: {
        // The guest is in: it is the game connection from now on.
        if (Open()) {
          Remove(c);
          return;
        }
        for (auto it = m_knocking.begin(); it != m_knocking.end(); ++it) {
          if (it->get() == c) {
            m_game = std::move(*it);
            m_knocking.erase(it);
            break;
          }
        }
        m_peerName = c->Sess().PeerName();
        if (OnOpened) OnOpened();
        break;
      }
      case SessionEvent::Type::Received:
        if (e.About != Topic::Ping && OnReceived) OnReceived(e.About, e.Payload);
        break;
      case SessionEvent::Type::Refused:
        break;
      case SessionEvent::Type::Closed:
        Note("closed " + c->Address + ": " + ReasonText(e.Why));
        if (m_game.get() == c) {
          m_game.reset();
          if (OnDropped) OnDropped(e.Why);
        } else {
          Remove(c);
        }
        // Returns at once: the connection may already be destroyed.
        return;
    }
    // A callback may have dropped the connection.
    if (m_game.get() != c && std::none_of(m_knocking.begin(), m_knocking.end(),
                                          [c](const auto& k) { return k.get() == c; }))
      return;
  }
}

// Finds c only among knockers; a pointer not there, such as the game connection, is left alone.
void HostLink::Remove(Connection* c) {
  for (auto it = m_knocking.begin(); it != m_knocking.end(); ++it) {
    if (it->get() == c) {
      m_knocking.erase(it);
      return;
    }
  }
}

void HostLink::Tick() {
  const int64_t now = Now();
  for (size_t i = 0; i < m_knocking.size();) {
    if (now - m_knocking[i]->Born > kHandshakeMs) {
      Note("dropped " + m_knocking[i]->Address + ": no handshake in time");
      m_knocking.erase(m_knocking.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  if (!Open()) return;
  // Any received bytes, pings included, reset LastIn, so an idle but live guest stays connected
  // while both sides ping.
  if (now - m_game->LastIn > kSilenceMs) {
    Note("dropped the guest: silent for too long");
    m_game.reset();
    if (OnDropped) OnDropped(CloseReason::None);
    return;
  }
  if (now - m_game->LastOut >= kPingMs) Send(Topic::Ping, {});
}

// --- the guest ---

GuestLink::GuestLink(LinkSetup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)) {
  m_clock.start();
  QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
  m_timer.start(kTickMs);
}

GuestLink::~GuestLink() {
  m_conn.reset();
}

void GuestLink::Connect(const QString& host, quint16 port) {
  // Replacing the old connection lingers its socket; its signals were cut, so it cannot call Drop
  // on the new one.
  m_conn.reset();
  m_opened = false;
  auto* socket = new QTcpSocket();
  m_conn = std::make_unique<Connection>(socket, SetupFor(Role::Guest, m_setup, m_nonces));
  m_conn->Born = m_conn->LastIn = m_conn->LastOut = Now();
  QObject::connect(socket, &QTcpSocket::connected, this, [this] {
    // The guest starts the handshake only once TCP is connected, then Handle writes what Start
    // produced.
    m_conn->Sess().Start();
    Handle();
  });
  QObject::connect(socket, &QTcpSocket::readyRead, this, [this] { Read(); });
  QObject::connect(socket, &QTcpSocket::disconnected, this, [this] { Drop(); });
  QObject::connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
    // Only errors before the connection is up count as a failed attempt; a connected socket's loss
    // is left to the disconnected handler.
    if (m_conn && m_conn->Socket()->state() != QAbstractSocket::ConnectedState) Drop();
  });
  socket->connectToHost(host, port);
}

bool GuestLink::Open() const {
  return m_conn && m_conn->Sess().State() == SessionState::Open;
}

bool GuestLink::Send(Topic what, const std::string& payload) {
  if (!Open()) return false;
  m_conn->Sess().Send(what, payload);
  m_conn->LastOut = Now();
  Handle();
  return true;
}

void GuestLink::Drop() {
  if (!m_conn) return;
  const bool wasOpen = m_opened;
  const std::string why = m_conn->Socket()->errorString().toStdString();
  // The connection goes first: a callback may connect again.
  std::unique_ptr<Connection> gone = std::move(m_conn);
  m_opened = false;
  // Whether the session had opened decides which callback runs: OnDropped after a game began,
  // OnFailed with the socket's error before.
  if (wasOpen) {
    if (OnDropped) OnDropped(CloseReason::None);
  } else if (OnFailed) {
    OnFailed(why);
  }
  // Destroyed only after the callbacks, which may have set up a new m_conn.
  gone.reset();
}

void GuestLink::Read() {
  const QByteArray bytes = m_conn->Socket()->readAll();
  m_bytesIn += static_cast<uint64_t>(bytes.size());
  m_conn->LastIn = Now();
  m_conn->Sess().Feed(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  Handle();
}

void GuestLink::Handle() {
  Connection* c = m_conn.get();
  if (!c) return;
  m_bytesOut += c->Flush();
  // Stops when a callback replaced or dropped the connection, so events of a gone session are not
  // read.
  while (m_conn.get() == c && c->Sess().HasEvent()) {
    const SessionEvent e = c->Sess().NextEvent();
    switch (e.What) {
      case SessionEvent::Type::Opened:
        m_opened = true;
        m_peerName = c->Sess().PeerName();
        if (OnOpened) OnOpened();
        break;
      case SessionEvent::Type::Received:
        if (e.About != Topic::Ping && OnReceived) OnReceived(e.About, e.Payload);
        break;
      case SessionEvent::Type::Refused:
        if (OnRefused) OnRefused(e.No);
        break;
      case SessionEvent::Type::Closed: {
        const bool wasOpen = m_opened;
        // Taken out of m_conn before the callbacks so they may connect again; destroyed on return.
        std::unique_ptr<Connection> gone = std::move(m_conn);
        m_opened = false;
        if (wasOpen) {
          if (OnDropped) OnDropped(e.Why);
        } else if (OnFailed) {
          OnFailed(ReasonText(e.Why));
        }
        return;
      }
    }
  }
}

void GuestLink::Tick() {
  if (!m_conn) return;
  const int64_t now = Now();
  if (!Open()) {
    if (now - m_conn->Born > kHandshakeMs) Drop();
    return;
  }
  if (now - m_conn->LastIn > kSilenceMs) {
    Drop();
    return;
  }
  if (now - m_conn->LastOut >= kPingMs) Send(Topic::Ping, {});
}

}  // namespace vorq::net
