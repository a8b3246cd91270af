/*
 * Plays one side of a single arena game against a peer over a network link, as host or as guest.
 * PlayNetworkGame creates a Qt core application if none exists, then opens either a listening host
 * link or a guest link. It hands that link to a NetSeat, which hooks the link's callbacks. Meet
 * pumps events until the starts have been exchanged. PlayGame then runs with the seat: Players
 * puts a PeerPlayer in the peer's place, fed from the inbox of received actions, and Ready puts a
 * NetStream in front of the recorder so that each own action is sent. The link is served only
 * where the seat pumps Qt events: in Meet, Next, Serve, Flush and Over's wait. At the end, Over
 * exchanges turn, winner and state hash and compares them.
 */
#include "arena/net_play.h"

#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>

#include "arena/report.h"
#include "core/atomic_file.h"
#include "core/cp932.h"
#include "core/headless_view.h"
#include "net/gui/link.h"
#include "net/join_code.h"
#include "net/net_map.h"
#include "net/net_stream.h"
#include "net/peer_check.h"
#include "replay/replay_file.h"
#include "replay/replay_format.h"
#include "replay/state_hash.h"

namespace vorq::arena {

namespace {

using namespace vorq::net;

// The longest one event pump may wait in a waiting loop, and the least gap between two pumps made
// from Serve.
constexpr int kSpinMs = 50;
constexpr int kServeEveryMs = 200;
constexpr int kRetryMs = 250;  // between two tries to reach a host that is not there

// Flushed at once so that a message is not lost when the process ends abruptly, as --die-at-turn
// makes it do with SIGKILL.
void Say(const std::string& what) {
  std::fprintf(stderr, "vorq-arena: %s\n", what.c_str());
  std::fflush(stderr);
}

class NetSeat : public Seat {
 public:
  // A drop starts m_droppedAt, which Next uses to give up after WaitSeconds; Opened clears it
  // again. A failed guest attempt waits at least kRetryMs before KeepConnecting tries again.
  NetSeat(const Options& o, LinkBase& link, GuestLink* guest)
      : m_o(o), m_link(link), m_guest(guest), m_mySide(o.NetSide) {
    m_link.OnReceived = [this](Topic t, const std::string& p) { Receive(t, p); };
    m_link.OnOpened = [this] { Opened(); };
    m_link.OnDropped = [this](CloseReason) {
      if (!m_finished) Say("the link dropped; waiting for the other side to come back");
      m_droppedAt.start();
    };
    m_link.OnNote = [](const std::string& n) { Say(n); };
    if (m_guest) {
      m_guest->OnRefused = [this](const Refused& r) { OnRefusal(r); };
      m_guest->OnFailed = [this](const std::string&) {
        m_connecting = false;
        m_retryAt.start();
        m_retryMs = std::max<int64_t>(m_retryMs, kRetryMs);
      };
    }
  }

  // The host's game, as the host sets it.
  StartInfo MyStart;
  // For a guest this is the host's start. For the host it is the first start the guest sent, and
  // only the guest's own kind is taken from it.
  std::optional<StartInfo> PeerStart;
  std::string Failure;  // why play stopped, shown to the user
  // 1 for a broken session or game, 2 for a code or version the host refuses, 0 when the game
  // ended in agreement.
  int Status = 0;

  // Waits until the session is open and the peer's start is in; false on failure.
  bool Meet() {
    QElapsedTimer since;
    since.start();
    while (!PeerStart && Failure.empty()) {
      // With the default of 60 seconds, the whole wait, reconnections included, ends after 60000
      // ms.
      if (since.elapsed() > m_o.WaitSeconds * 1000LL) {
        Failure = "nobody came";
        Status = 1;
        return false;
      }
      if (m_guest) KeepConnecting();
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, kSpinMs);
    }
    return Failure.empty();
  }

  // The kind of the peer's player: its player's place in the game takes the peer's actions.
  PlayerKind PeerKind = BaseComputer;

  // The PeerPlayer wraps the player that stood in the peer's slot and takes its actions from Next.
  // The seat owns both the stream and the peer, so they live as long as the seat. Ready uses
  // m_stream, so this must run first.
  void Players(Game& game) override {
    m_stream = std::make_unique<NetStream>(m_mySide);
    const int peerSide = 1 - m_mySide;
    const auto kind = static_cast<size_t>(PeerKind);
    m_peer = std::make_unique<PeerPlayer>(*m_stream, peerSide, game.Players[kind],
                                          [this] { return Next(); });
    game.Players[kind] = m_peer.get();
  }

  void Ready(Game& game) override {
    // The replay, if one is written, hears every action through the stream.
    m_stream->SetNext(game.Recorder);
    game.Recorder = m_stream.get();
    m_stream->OnOwnAction = [this](const ActionInfo& a) {
      // Used for tests of rejoining. SIGKILL ends the process before the action goes out.
      if (m_o.DieAtTurn > 0 && a.Turn >= m_o.DieAtTurn) kill(getpid(), SIGKILL);
      m_link.Send(Topic::Action, ActionPayload(a));
      ++m_sent;
      Serve();
    };
    // A computer that thinks long before its next action looks for events now and then:
    // the link is served there too.
    if (auto* view = dynamic_cast<HeadlessView*>(&game.View)) {
      m_view = view;
      view->OnProcessEvents = [this] { Serve(); };
    }
    // Tells the peer how many actions this side holds; the peer answers by resending its own
    // actions from that count (see the Resume case in Receive).
    m_link.Send(Topic::Resume, ResumePayload(static_cast<uint32_t>(m_stream->Log().size())));
  }

  void Over(Game& game) override {
    // m_finished silences the drop message. The view hook is cleared so the view no longer calls
    // into the seat once the game is over.
    m_finished = true;
    if (m_view) m_view->OnProcessEvents = nullptr;
    if (m_peer->Failure() != PeerVerdict::Done) {
      const bool illegal = m_peer->Failure() == PeerVerdict::Illegal;
      Failure =
          illegal ? "相手から不正な操作が送られました。" : "二つのゲームの局面が食い違いました。";
      // The Bye tells the peer why this side stops, and Flush gives it the chance to leave before
      // the return.
      m_link.Send(Topic::Bye,
                  ByePayload(illegal ? ByeReason::IllegalAction : ByeReason::HashMismatch));
      Status = 1;
      Flush();
      return;
    }
    // The peer left without sending its end: a Bye means it quit, otherwise the link stayed down.
    if (m_peer->PeerGone() && !m_peerOver) {
      Failure = m_bye ? "相手が対戦をやめました。" : "接続が切れたまま戻りませんでした。";
      Status = 1;
      return;
    }
    OverInfo mine{game.S.TurnNumber, replay::WinnerOf(game.S), game.Rng.State(),
                  replay::StateHash(game.S, game.Rng.State())};
    m_link.Send(Topic::Over, OverPayload(mine));
    QElapsedTimer since;
    since.start();
    // Waits for the peer's end, or its Bye, for at most WaitSeconds.
    while (!m_peerOver && !m_bye && since.elapsed() < m_o.WaitSeconds * 1000LL)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, kSpinMs);
    if (!m_peerOver) {
      Failure = "相手のゲームの終わりが届きませんでした。";
      Status = 1;
      return;
    }
    // A computer player may still have drawn after its last action: the game ends where the
    // side that drew further stands, and each checks the other's hash at the other's draw.
    const OverInfo& theirs = *m_peerOver;
    // Whichever direction stays within kMaxThinkingDraws is taken as the side that drew further.
    // When that side is the peer, our generator is moved to its state.
    const bool theyAreAhead = GeneratorDistance(mine.Rng, theirs.Rng) <= kMaxThinkingDraws;
    const bool weAreAhead = GeneratorDistance(theirs.Rng, mine.Rng) <= kMaxThinkingDraws;
    if (theyAreAhead) game.Rng.SetState(theirs.Rng);
    // The games agree only if one generator is within reach of the other, the turn and winner
    // match, and our board hashed with their generator state equals their hash.
    const bool agree = (theyAreAhead || weAreAhead) && theirs.Turn == mine.Turn &&
                       theirs.Winner == mine.Winner &&
                       replay::StateHash(game.S, theirs.Rng) == theirs.Hash;
    if (!agree) {
      Failure = "二つのゲームの終わりの局面が食い違いました。";
      Status = 1;
    }
    Flush();
  }

  uint64_t Sent() const { return m_sent; }

 private:
  // Between two actions of a long turn, and while a computer thinks, the link is served now
  // and then: pings go out, and the peer does not take this side for gone.
  void Serve() {
    // Pumps at most once per kServeEveryMs; the first call always pumps because m_served starts
    // invalid. A wait of 0 keeps a thinking player from stalling.
    if (m_served.isValid() && m_served.elapsed() < kServeEveryMs) return;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 0);
    m_served.start();
  }

  void Flush() {
    // Four short pumps of up to 10 ms each let the last messages leave.
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }

  void KeepConnecting() {
    // No new attempt is made while one is under way or the link is open, nor before the retry
    // delay has passed. m_retryMs starts at 0, so the first try is immediate.
    if (m_connecting || m_guest->Open()) return;
    if (m_retryAt.isValid() && m_retryAt.elapsed() < m_retryMs) return;
    m_connecting = true;
    m_guest->Connect(QString::fromStdString(m_o.ConnectHost),
                     static_cast<quint16>(m_o.ConnectPort));
  }

  void OnRefusal(const Refused& r) {
    m_connecting = false;
    m_retryAt.start();
    switch (r.Why) {
      // A wrong code or version is final: Failure stops the waiting loops, and status 2 marks a
      // bad command line.
      case Refusal::WrongCode:
        Failure = "the host refuses the code";
        Status = 2;
        break;
      case Refusal::Version:
        Failure = "the host plays another version";
        Status = 2;
        break;
      case Refusal::Paused:
        // The host's pause plus 100 ms passes before the next try.
        m_retryMs = r.PauseMs + 100;
        Say("the host makes us wait " + std::to_string(r.PauseMs) + " ms");
        break;
      default:
        m_retryMs = 2 * kRetryMs;
        break;
    }
  }

  void Opened() {
    m_connecting = false;
    m_droppedAt.invalidate();
    Say("connected to " + m_link.PeerName());
    if (m_guest) {
      StartInfo want;
      // The guest asks for the side opposite its own and fills in only its own kind; the host
      // supplies the rest.
      want.HostSide = static_cast<uint8_t>(1 - m_mySide);
      want.Kinds[m_mySide] = static_cast<int8_t>(m_mySide == kBlue ? m_o.Blue : m_o.Red);
      m_link.Send(Topic::Start, StartPayload(want));
    }
  }

  void Receive(Topic t, const std::string& p) {
    switch (t) {
      case Topic::Start: {
        const auto s = ReadStart(p);
        if (!s) return Broken("a damaged start");
        if (m_guest) {
          // After a reconnection the host must send the same start again, or the session is
          // broken.
          if (s->HostSide != 1 - m_mySide) return Broken("the host plays our side");
          if (PeerStart && !(*PeerStart == *s)) return Broken("the host starts another game");
          PeerStart = *s;
        } else {
          if (s->HostSide != m_mySide) return Broken("the guest wants the host's side");
          // The host takes the guest's kind, keeps the first start it receives, and answers every
          // Start with its own.
          MyStart.Kinds[1 - m_mySide] = s->Kinds[1 - m_mySide];
          if (!PeerStart) PeerStart = *s;
          m_link.Send(Topic::Start, StartPayload(MyStart));
        }
        // Coming back to a game under way: what each side holds is told at once.
        if (m_stream) {
          // When m_stream already exists, the game is under way and this Start comes from a
          // reconnection.
          m_link.Send(Topic::Resume, ResumePayload(static_cast<uint32_t>(m_stream->Log().size())));
        }
        return;
      }
      case Topic::Action: {
        const auto a = ReadAction(p);
        if (!a) return Broken("a damaged action");
        // Queued for Next, which hands actions to the PeerPlayer in the order they arrived.
        m_inbox.push_back(*a);
        return;
      }
      case Topic::Resume: {
        const auto known = ReadResume(p);
        if (!known) return Broken("a damaged resume");
        // Before Ready there is nothing of our own to resend; Ready's own Resume starts the
        // exchange later.
        if (!m_stream) return;
        for (const ActionInfo& a : m_stream->OwnFrom(*known))
          m_link.Send(Topic::Action, ActionPayload(a));
        return;
      }
      case Topic::Over: {
        const auto o = ReadOver(p);
        if (!o) return Broken("a damaged end");
        m_peerOver = *o;
        return;
      }
      case Topic::Bye:
        m_bye = true;
        if (const auto why = ReadBye(p); why && *why == ByeReason::IllegalAction)
          Say("the other side reports an action its rules refuse");
        if (const auto why = ReadBye(p); why && *why == ByeReason::HashMismatch)
          Say("the other side reports that the games went apart");
        return;
      case Topic::Chat:
        if (const auto text = ReadChat(p)) Say(m_link.PeerName() + ": " + *text);
        return;
      case Topic::Ping:
        return;
    }
  }

  // The first failure is kept; later ones only set the status.
  void Broken(const std::string& what) {
    if (Failure.empty()) Failure = what;
    Status = 1;
  }

  // Blocks until it has something to give the PeerPlayer. Queued actions come before the peer's
  // end, so actions sent before Over are still played. Bye or a failure makes the peer gone, and
  // so does a drop that has lasted longer than WaitSeconds. A guest keeps reconnecting while it
  // waits.
  PeerNext Next() {
    for (;;) {
      if (!m_inbox.empty()) {
        PeerNext n{PeerNext::Type::Action, m_inbox.front()};
        m_inbox.pop_front();
        return n;
      }
      if (m_peerOver) return {PeerNext::Type::Over, {}};
      if (m_bye || !Failure.empty()) return {PeerNext::Type::Gone, {}};
      if (m_droppedAt.isValid() && m_droppedAt.elapsed() > m_o.WaitSeconds * 1000LL)
        return {PeerNext::Type::Gone, {}};
      if (m_guest) KeepConnecting();
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, kSpinMs);
    }
  }

  // A reference: the options must outlive the seat.
  const Options& m_o;
  LinkBase& m_link;
  GuestLink* m_guest;
  int m_mySide;
  std::unique_ptr<NetStream> m_stream;
  std::unique_ptr<PeerPlayer> m_peer;
  std::deque<ActionInfo> m_inbox;
  std::optional<OverInfo> m_peerOver;
  bool m_bye = false;
  bool m_finished = false;
  bool m_connecting = false;
  QElapsedTimer m_retryAt;
  int64_t m_retryMs = 0;
  QElapsedTimer m_droppedAt;
  QElapsedTimer m_served;
  HeadlessView* m_view = nullptr;
  // Counts own actions as they are made; resends after a Resume are not counted.
  uint64_t m_sent = 0;
};

}  // namespace

int PlayNetworkGame(Shared& shared, const Options& o, const ArenaMap& map) {
  // Qt requires argc and argv to stay valid for the whole life of the application object, hence
  // static storage. An application is made here only if none exists, and it is destroyed on
  // return.
  static int argc = 1;
  static char name[] = "vorq-arena";
  static char* argv[] = {name, nullptr};
  std::unique_ptr<QCoreApplication> app;
  if (QCoreApplication::instance() == nullptr) app = std::make_unique<QCoreApplication>(argc, argv);

  LinkSetup setup;
  setup.Code = o.Code.empty() ? NewJoinCode() : o.Code;
  setup.Name = o.Name;
  setup.Rules = replay::kRulesVersion;
  std::unique_ptr<HostLink> host;
  std::unique_ptr<GuestLink> guest;
  LinkBase* link = nullptr;
  if (o.ServePort) {
    host = std::make_unique<HostLink>(setup);
    // A failure to listen counts as a bad command line. With port 0, Port() reports the port
    // actually chosen.
    if (!host->Listen(static_cast<quint16>(*o.ServePort))) {
      Say("cannot listen on port " + std::to_string(*o.ServePort));
      return 2;
    }
    Say("listening on port " + std::to_string(host->Port()) + ", code " + setup.Code);
    link = host.get();
  } else {
    guest = std::make_unique<GuestLink>(setup);
    link = guest.get();
  }
  NetSeat seat(o, *link, guest.get());
  const int peerSide = 1 - o.NetSide;
  if (host) {
    StartInfo& s = seat.MyStart;
    // Only the host sets the game: its side, the seed, its own kind, the limits clamped to the
    // 16-bit field, and the map's file name and sum.
    s.HostSide = static_cast<uint8_t>(o.NetSide);
    s.Seed = o.Seed;
    s.Kinds[o.NetSide] = static_cast<int8_t>(o.NetSide == kBlue ? o.Blue : o.Red);
    s.MaxTurns = static_cast<uint16_t>(std::min(o.Limits.MaxTurns, 65535));
    s.StallTurns = static_cast<uint16_t>(std::min(o.Limits.StallTurns, 65535));
    s.MapName = std::filesystem::path(map.File).filename().string();
    s.MapSum = net::MapFileSum(map.File);
  }
  if (!seat.Meet()) {
    Say(seat.Failure);
    // Meet's failures set a status; 1 covers any case in which none was set.
    return seat.Status != 0 ? seat.Status : 1;
  }
  const StartInfo& start = host ? seat.MyStart : *seat.PeerStart;
  // The guest plays its own map file, so the host's sum must match it, otherwise the run ends with
  // 2.
  if (guest && start.MapSum != net::MapFileSum(map.File)) {
    Say("the host plays another map (" + start.MapName + ")");
    return 2;
  }
  GamePlan plan;
  plan.Number = 1;
  plan.Seed = start.Seed;
  plan.Map = &map;
  // Each side learns the other's kind from the other's start. Its own kind comes from its options.
  const int8_t peerKind = host ? seat.PeerStart->Kinds[1 - o.NetSide] : start.Kinds[1 - o.NetSide];
  const auto kindOf = [&](int side) {
    if (side != o.NetSide) return static_cast<PlayerKind>(peerKind);
    return side == kBlue ? o.Blue : o.Red;
  };
  plan.Blue = kindOf(kBlue);
  plan.Red = kindOf(kRed);
  seat.PeerKind = kindOf(peerSide);
  Limits limits = o.Limits;
  // The turn limits are the host's, as carried in the start; the guest's own are replaced.
  limits.MaxTurns = start.MaxTurns;
  limits.StallTurns = start.StallTurns;
  // With --record the game's replay is kept as in any arena run; after a mismatch both
  // sides' replays tell where the games went apart.
  std::string replay;
  const bool record = !o.RecordDir.empty();
  const GameResult r = PlayGame(shared, limits, plan, nullptr, record ? &replay : nullptr, &seat);
  if (record) {
    std::string crlf;
    // Line ends become CRLF and the text is converted to CP932 before it is written atomically,
    // for example as net-blue-seed-7 with the replay extension.
    for (const char c : replay) {
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    const auto file = o.RecordDir / ("net-" + std::string(o.NetSide == kBlue ? "blue" : "red") +
                                     "-seed-" + std::to_string(plan.Seed) + replay::kExtension);
    if (!WriteFileAtomic(file, Utf8ToCp932(crlf))) Say("cannot write the replay " + file.string());
  }
  std::printf("%s\n", (o.Json ? JsonLine(r, limits, true) : TextLine(r)).c_str());
  std::fflush(stdout);
  Say("bytes sent " + std::to_string(link->BytesOut()) + ", received " +
      std::to_string(link->BytesIn()) + ", actions sent " + std::to_string(seat.Sent()));
  // The failure is told again after the result line, and the seat's status becomes the exit
  // status.
  if (!seat.Failure.empty()) Say(seat.Failure);
  return seat.Status;
}

}  // namespace vorq::arena
