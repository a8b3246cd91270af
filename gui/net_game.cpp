#include "gui/net_game.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QNetworkInterface>
#include <QPushButton>
#include <QTimer>

#include "core/autosave.h"
#include "gui/chat_panel.h"
#include "gui/net_wait_dialog.h"
#include "net/join_code.h"
#include "net/net_address.h"
#include "replay/replay_format.h"

namespace vorq {

namespace {

using namespace vorq::net;

constexpr int kSpinMs = 50;
constexpr int kRetryMs = 500;     // between two tries to reach a host that is not there yet
constexpr int kGreetingMs = 800;  // both see the other's name before the board comes

QStringList MachineAddresses() {
  std::vector<std::string> all;
  for (const QHostAddress& a : QNetworkInterface::allAddresses())
    all.push_back(a.toString().toStdString());
  QStringList shown;
  for (const std::string& a : ShownAddresses(all)) shown << QString::fromStdString(a);
  return shown;
}

void Spin(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, kSpinMs);
}

}  // namespace

// The other side's player slot: plays its turn from the link, and says why play stopped.
class NetGame::PeerSeat : public ComputerPlayer {
 public:
  explicit PeerSeat(NetGame& net) : m_net(net) {}
  void PlayTurn(Game& game, int side) override {
    m_net.m_peer->PlayTurn(game, side);
    const PeerVerdict v = m_net.m_peer->Failure();
    if (v == PeerVerdict::Illegal || v == PeerVerdict::HashMismatch) {
      const bool illegal = v == PeerVerdict::Illegal;
      m_net.m_link->Send(Topic::Bye,
                         ByePayload(illegal ? ByeReason::IllegalAction : ByeReason::HashMismatch));
      game.View.ShowMessage(illegal ? "相手から不正な操作が送られました。"
                                    : "二つのゲームの局面が食い違いました。");
    } else if (m_net.m_peer->PeerGone() && game.S.Closing == 0 && !m_net.m_leaving) {
      game.View.ShowMessage(m_net.m_bye ? "相手が対戦をやめました。"
                                        : "接続が切れたまま戻りませんでした。");
    }
  }

 private:
  NetGame& m_net;
};

NetGame::NetGame(Game& game, NetStartOptions options) : m_game(game), m_o(std::move(options)) {}

NetGame::~NetGame() {
  Detach();
  delete m_dialog.data();
}

void NetGame::Detach() {
  Leave();
  auto& slot = m_game.Players[static_cast<size_t>(kPeerKind)];
  if (m_seat && slot == m_seat.get()) slot = m_ownPlayer;
  if (m_stream && m_game.Recorder == m_stream.get()) m_game.Recorder = m_ownRecorder;
  if (m_stream) m_game.RemoteSide = -1;
  if (m_chat) m_chat->hide();
}

quint16 NetGame::Port() const {
  return m_host ? m_host->Port() : m_o.Port;
}

std::optional<NetPlan> NetGame::Meet(std::string& error) {
  LinkSetup setup;
  setup.Code = m_o.Code.empty() ? NewJoinCode() : m_o.Code;
  setup.Name = m_o.Name;
  setup.Rules = replay::kRulesVersion;
  const QString name = QString::fromStdString(m_o.Name);
  const QString mapName = QString::fromStdString(m_o.MapName);
  QElapsedTimer retry;
  bool connecting = false;
  if (m_o.Host) {
    m_host = std::make_unique<HostLink>(setup);
    m_link = m_host.get();
    if (!m_host->Listen(m_o.Port)) {
      error = "ポート " + std::to_string(m_o.Port) + " で待ち受けられません。";
      return std::nullopt;
    }
    if (m_o.Position) {
      // The host's board is set up as the guest's will be, and its hash goes with the start.
      auto start = PositionStart(*m_o.Position, m_o.HostSide, error);
      if (!start || !SetUpPosition(m_game, *start, m_o.HostSide, false, error)) return std::nullopt;
      start->StartHash = StartPositionHash(m_game);
      m_myStart = *start;
    } else {
      m_myStart = HostStart(m_o.MapFile, m_o.HostSide, m_o.Seed);
    }
    m_dialog =
        NetWaitDialog::ForHost(MachineAddresses(), m_host->Port(),
                               QString::fromStdString(GroupedCode(setup.Code)), name, mapName);
  } else {
    m_guest = std::make_unique<GuestLink>(setup);
    m_link = m_guest.get();
    m_dialog = NetWaitDialog::ForGuest(QString::fromStdString(m_o.HostName), m_o.Port, name);
    m_guest->OnFailed = [&](const std::string&) {
      connecting = false;
      retry.start();
    };
    m_guest->OnRefused = [&](const Refused& r) {
      connecting = false;
      retry.start();
      if (r.Why == Refusal::WrongCode) Broken("参加コードが違います。");
      if (r.Why == Refusal::Version) Broken("ホストの Vorq は別の版です。");
      if (r.Why == Refusal::Busy) Broken("ホストはほかの相手と対戦中です。");
      if (r.Why == Refusal::Protocol) Broken("ホストが接続を断りました。");
    };
  }
  m_link->OnReceived = [this](Topic t, const std::string& p) { Receive(t, p); };
  m_link->OnOpened = [this] { Opened(); };
  m_link->OnDropped = [this](CloseReason) { Dropped(); };
  m_dialog->show();
  while (!m_start && m_failure.empty() && !m_leaving && m_dialog->isVisible()) {
    if (m_guest && !connecting && !m_guest->Open() &&
        (!retry.isValid() || retry.elapsed() >= kRetryMs)) {
      connecting = true;
      m_guest->Connect(QString::fromStdString(m_o.HostName), m_o.Port);
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, kSpinMs);
    if (m_host && m_host->Open() && !m_start) m_start = m_myStart;
  }
  if (!m_failure.empty() || !m_start) {
    error = m_failure;
    m_dialog->hide();
    return std::nullopt;
  }
  m_dialog->show();
  m_dialog->PeerCame(QString::fromStdString(m_link->PeerName()), mapName);
  std::optional<NetPlan> plan;
  if (m_host) {
    plan = HostPlan(*m_start, m_o.MapFile);
  } else {
    plan = GuestPlan(*m_start, {m_game.DataDir(), m_game.UserDir()}, error);
    if (plan && plan->Position && !SetUpPosition(m_game, *m_start, plan->MySide, true, error)) {
      m_link->Send(Topic::Bye, ByePayload(ByeReason::HashMismatch));
      plan.reset();
    }
    if (plan) {
      const std::string shown =
          plan->Position ? plan->Position->MapName : plan->MapFile.filename().string();
      m_dialog->PeerCame(QString::fromStdString(m_link->PeerName()), QString::fromStdString(shown));
    }
  }
  if (plan) {
    m_chat = std::make_unique<ChatPanel>(name);
    m_chat->setWindowTitle(
        QStringLiteral("チャット — %1").arg(QString::fromStdString(m_link->PeerName())));
    m_chat->OnSend = [this](const std::string& text) {
      m_link->Send(Topic::Chat, ChatPayload(text));
    };
  }
  Spin(kGreetingMs);
  m_dialog->hide();
  m_dialog->CancelButton()->disconnect();
  if (m_guest) KeepRejoining();
  return plan;
}

void NetGame::Attach(QWidget* board) {
  if (board) {
    if (auto* load = board->findChild<QMenu*>(QStringLiteral("mnuFLoad")))
      load->menuAction()->setVisible(false);
    if (auto* resume = board->findChild<QAction*>(QStringLiteral("mnuFAutoLoad")))
      resume->setVisible(false);
  }
  const int mySide = m_host ? m_start->HostSide : 1 - m_start->HostSide;
  m_game.RemoteSide = 1 - mySide;
  m_ownRecorder = m_game.Recorder;
  m_ownPlayer = m_game.Players[static_cast<size_t>(kPeerKind)];
  m_stream = std::make_unique<NetStream>(mySide, m_game.Recorder);
  m_game.Recorder = m_stream.get();
  m_stream->OnOwnAction = [this](const ActionInfo& a) {
    m_link->Send(Topic::Action, ActionPayload(a));
  };
  m_peer = std::make_unique<PeerPlayer>(*m_stream, 1 - mySide, nullptr, [this] { return Next(); });
  m_seat = std::make_unique<PeerSeat>(*this);
  m_game.Players[static_cast<size_t>(kPeerKind)] = m_seat.get();
  if (m_chat) {
    m_chat->resize(320, 240);
    m_chat->show();
  }
}

void NetGame::Receive(Topic t, const std::string& p) {
  switch (t) {
    case Topic::Start: {
      const auto s = ReadStart(p);
      if (!s || m_host) return Broken("相手から壊れた開始の知らせが届きました。");
      if (m_start && !(*m_start == *s)) return Broken("ホストが別の戦いを始めようとしました。");
      m_start = *s;
      return;
    }
    case Topic::Action: {
      const auto a = ReadAction(p);
      if (!a) return Broken("相手から壊れた操作が届きました。");
      m_inbox.push_back(*a);
      return;
    }
    case Topic::Resume: {
      const auto known = ReadResume(p);
      if (!known) return Broken("相手から壊れた知らせが届きました。");
      if (!m_stream) return;
      for (const ActionInfo& a : m_stream->OwnFrom(*known))
        m_link->Send(Topic::Action, ActionPayload(a));
      return;
    }
    case Topic::Bye:
      m_bye = true;
      return;
    case Topic::Chat:
      if (const auto text = ReadChat(p); text && m_chat)
        m_chat->Heard(QString::fromStdString(m_link->PeerName()), *text);
      return;
    case Topic::Over:
    case Topic::Ping:
      return;
  }
}

PeerNext NetGame::Next() {
  for (;;) {
    if (!m_inbox.empty()) {
      PeerNext n{PeerNext::Type::Action, m_inbox.front()};
      m_inbox.pop_front();
      return n;
    }
    if (m_bye || m_leaving || !m_failure.empty() || m_game.S.Closing != 0)
      return {PeerNext::Type::Gone, {}};
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, kSpinMs);
  }
}

void NetGame::Opened() {
  m_connecting = false;
  if (m_rejoin) m_rejoin->stop();
  if (m_dialog && m_stream) m_dialog->hide();  // back after a drop
  // The host tells its game at once, again after a rejoin; both tell what they hold, and each
  // sends back its own actions the other has not seen (those done while the link was down).
  if (m_host) m_link->Send(Topic::Start, StartPayload(m_myStart));
  if (m_stream) {
    m_link->Send(Topic::Resume, ResumePayload(static_cast<uint32_t>(m_stream->Log().size())));
  }
}

void NetGame::Dropped() {
  // Before the game the meeting tries again by itself.
  if (!m_stream || m_leaving) return;
  // The game as it stands is kept, unless an action is half done (the turn's start stays).
  const GameState& s = m_game.S;
  if (s.Closing == 0 && s.StopRequested == kFalse && s.SelectedUnit == 0 && !AttackWaiting(s))
    WriteAutosave(m_game);
  if (m_dialog) {
    m_dialog->SetStatus(QString::fromUtf8(kDroppedText));
    // The game goes on waiting for the other side whether the window is seen or not; its
    // button only puts it away (ネット対戦をやめる and the close box leave the game).
    QPushButton* close = m_dialog->CancelButton();
    close->disconnect();
    close->setText(QStringLiteral("閉じる"));
    QObject::connect(close, &QPushButton::clicked, m_dialog.data(), &QWidget::hide);
    m_dialog->show();
  }
  if (m_rejoin) m_rejoin->start();
}

void NetGame::KeepRejoining() {
  // The guest comes back with the same code whoever's turn it is, trying every kRetryMs
  // until the host takes it again (the host may not yet have seen the old link go).
  m_guest->OnFailed = [this](const std::string&) { m_connecting = false; };
  m_guest->OnRefused = [this](const Refused&) { m_connecting = false; };
  m_rejoin = std::make_unique<QTimer>();
  m_rejoin->setInterval(kRetryMs);
  QObject::connect(m_rejoin.get(), &QTimer::timeout, [this] {
    // A host that said goodbye is not coming back.
    if (m_leaving || m_bye || m_connecting || m_guest->Open()) return;
    m_connecting = true;
    m_guest->Connect(QString::fromStdString(m_o.HostName), m_o.Port);
  });
}

void NetGame::Leave() {
  if (m_leaving) return;
  m_leaving = true;
  if (m_rejoin) m_rejoin->stop();
  if (m_link && m_link->Open()) m_link->Send(Topic::Bye, ByePayload(ByeReason::Leaving));
  // The goodbye leaves before the program does.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void NetGame::Broken(const std::string& what) {
  if (m_failure.empty()) m_failure = what;
}

}  // namespace vorq
