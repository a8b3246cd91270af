// Two network games of the windows in one program, played: the other side's moves are
// watched as a computer's are, and a line that goes down in the middle of a turn comes back
// with both games where they were and the actions done meanwhile delivered.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "actions/gui/board_watch.h"
#include "actions/save_slots.h"
#include "actions/turn_cycle.h"
#include "actions/unit_actions.h"
#include "core/autosave.h"
#include "core/gui/user_settings.h"
#include "core/headless_view.h"
#include "core/program_folder.h"
#include "core/watch_pace.h"
#include "gui/gui_fixture.h"
#include "gui/net_game.h"
#include "gui/net_wait_dialog.h"
#include "replay/game_recording.h"
#include "replay/replay_format.h"
#include "replay/replay_run.h"
#include "replay/state_hash.h"

namespace vorq::testing {
namespace {

// Runs the event loop until done() or ms have passed; whether done() came true.
bool SpinUntil(const std::function<bool()>& done, int ms = 15000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// The line between the guest and the host: it passes the bytes both ways, and the test can cut
// it (both ends see the other go) and keep it down for a while.
class Line : public QObject {
 public:
  explicit Line(quint16 to) : m_to(to) {
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* in = m_server.nextPendingConnection()) Join(in);
    });
  }
  quint16 Port() const { return m_server.serverPort(); }
  void Cut() {
    for (QTcpSocket* s : m_sockets) {
      s->abort();
      s->deleteLater();
    }
    m_sockets.clear();
  }
  bool Down = false;

 private:
  void Join(QTcpSocket* in) {
    if (Down) {
      in->abort();
      in->deleteLater();
      return;
    }
    auto* out = new QTcpSocket(this);
    in->setParent(this);
    connect(out, &QTcpSocket::connected, in, [in, out] { out->write(in->readAll()); });
    connect(in, &QTcpSocket::readyRead, out, [in, out] {
      if (out->state() == QAbstractSocket::ConnectedState) out->write(in->readAll());
    });
    connect(out, &QTcpSocket::readyRead, in, [in, out] { in->write(out->readAll()); });
    connect(in, &QTcpSocket::disconnected, out, &QTcpSocket::disconnectFromHost);
    connect(out, &QTcpSocket::disconnected, in, &QTcpSocket::disconnectFromHost);
    out->connectToHost(QHostAddress::LocalHost, m_to);
    m_sockets.push_back(in);
    m_sockets.push_back(out);
  }
  quint16 m_to;
  QTcpServer m_server;
  std::vector<QTcpSocket*> m_sockets;
};

uint64_t Hash(WindowGame& w) {
  return replay::StateHash(w.s, w.rng.State());
}

// The host plays RED, the guest BLUE, which begins, on a small board with a unit of each side;
// each keeps its files in a folder of its own, and each side's moves are watched at 普通.
struct Match {
  QTemporaryDir hostDir;
  QTemporaryDir guestDir;
  quint16 port = FreePort();
  Line line{port};
  WindowGame hostSide;
  WindowGame guestSide;
  // Each side writes the replay of the game as the program does.
  std::unique_ptr<replay::GameRecording> hostReplay;
  std::unique_ptr<replay::GameRecording> guestReplay;
  std::unique_ptr<NetGame> host;
  std::unique_ptr<NetGame> guest;
  std::optional<net::NetPlan> plan;

  Match() {
    StoreUserSetting(kComputerMovesKey, std::to_string(kMovesNormal));
    NetStartOptions h;
    h.Port = port;
    h.Code = "HJKMNPQR23";
    h.Name = "太郎";
    h.MapFile = (hostSide.game.DataDir() / "Kasen.tvm").string();
    h.MapName = "河川";
    h.HostSide = kRed;
    h.Seed = 4321;
    NetStartOptions g = h;
    g.Host = false;
    g.Port = line.Port();
    g.HostName = "127.0.0.1";
    g.Name = "花子";
    host = std::make_unique<NetGame>(hostSide.game, h);
    guest = std::make_unique<NetGame>(guestSide.game, g);
    std::optional<net::NetPlan> guestPlan;
    std::string error;
    QTimer::singleShot(100, [&] { guestPlan = guest->Meet(error); });
    plan = host->Meet(error);
    EXPECT_TRUE(plan) << error;
    EXPECT_TRUE(SpinUntil([&] { return guestPlan.has_value() || !error.empty(); })) << error;
    if (!plan || !guestPlan) return;
    hostReplay = Start(hostSide, *host, *plan, hostDir);
    guestReplay = Start(guestSide, *guest, *guestPlan, guestDir);
  }
  ~Match() {
    guest.reset();
    host.reset();
    StoreUserSetting(kComputerMovesKey, std::to_string(kMovesInstant));
  }
  bool Met() const { return plan.has_value() && guestSide.s.PlayerChoice[kBlue] == Person; }

  static std::unique_ptr<replay::GameRecording> Start(WindowGame& w, NetGame& net,
                                                      const net::NetPlan& p,
                                                      const QTemporaryDir& dir) {
    w.game.Dirs.User = dir.path().toStdString();
    auto recording = std::make_unique<replay::GameRecording>(w.game, w.game.UserFile("replays"));
    w.rng.FixSeed(p.Seed);
    // The start of 河川 has no units yet: both play a small board with one of each side.
    w.StartBoard(PlainBoard(),
                 {{3 + kColumns * 2, kBlue, kInfantry}, {16 + kColumns * 12, kRed, kInfantry}});
    w.s.PlayerChoice = p.Kinds;
    w.window->SyncPlayerLists();
    w.window->SetComputerMoves(kMovesNormal);
    w.Show();
    net.Attach(w.window.get());
    return recording;
  }

  // BLUE's first unit that can go somewhere, and a free cell it can go to.
  std::pair<int, int> BlueMove() const {
    const GameState& s = guestSide.s;
    for (int i = 1; i <= s.UnitCount[kBlue]; ++i) {
      const UnitRec& u = s.Units[kBlue][i];
      if (u.Strength <= 0) continue;
      std::array<int32_t, kCells> area{};
      FillMoveArea(s, area, u.Cell, s.UnitTypes[u.Type].MovePower, u.Type);
      for (int c = 0; c < kCells; ++c)
        if (area[c] != 0 && s.Occupant[c] == 0 && c != u.Cell) return {i, c};
    }
    return {0, -1};
  }

  // The guest's person presses a unit and the cell to go to (and the unit once more: it
  // stays there).
  void GuestMoves(int index, int to, bool stay = false) {
    UnitPressed(guestSide.game, UnitId(kBlue, index), Button::Left, Presser::Person);
    CellPressed(guestSide.game, to, Button::Left, Presser::Person);
    if (stay) UnitPressed(guestSide.game, UnitId(kBlue, index), Button::Left, Presser::Person);
  }

  // The host plays BLUE's turn from the link until until() holds (or 15 s have passed); then
  // the host leaves, which ends the turn waited in. Whether both games were the same then.
  bool HostWatchesUntil(const std::function<bool()>& until,
                        const std::function<void()>& then = {}) {
    QElapsedTimer t;
    t.start();
    QTimer poll;
    poll.setInterval(20);
    bool same = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (until() || t.elapsed() > 15000) {
        poll.stop();
        same = Hash(hostSide) == Hash(guestSide);
        if (then) then();
        host->Leave();
      }
    });
    poll.start();
    HandOverTurn(hostSide.game);
    return same;
  }
};

// The waiting windows that show a text, as the person sees them.
int WindowsSaying(const QString& text) {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    const auto* d = dynamic_cast<const NetWaitDialog*>(w);
    if (d && d->isVisible() && d->Status() == text) ++n;
  }
  return n;
}

TEST(NetPlay, TheOtherSidesUnitGlidesOnTheBoardAsAComputersDoes) {
  Match m;
  ASSERT_TRUE(m.Met());
  // Plain names, not a structured binding: the lambdas below capture them.
  const std::pair<int, int> move = m.BlueMove();
  const int index = move.first;
  const int to = move.second;
  ASSERT_GT(index, 0);
  const int from = m.guestSide.s.Units[kBlue][index].Cell;
  BoardWatch& watch = *m.hostSide.window->Watch();
  BoardWidget& board = m.hostSide.Board();
  std::vector<int> glided;
  int ticks = 0;
  watch.WaitForTests = [&] {
    if (watch.Gliding()) glided.push_back(board.GlideId());
    for (; watch.Waiting() && ticks < 2000; ++ticks) watch.Tick();
  };
  QTimer::singleShot(0, [&] { m.GuestMoves(index, to); });
  EXPECT_TRUE(m.HostWatchesUntil([&] { return m.hostSide.s.PendingCell == to; }));
  EXPECT_EQ(glided, std::vector<int>{UnitId(kBlue, index)});
  EXPECT_GT(ticks, PaceOf(kMovesNormal).HighlightTicks);
  EXPECT_EQ(board.GlideId(), 0);
  EXPECT_EQ(board.Unit(UnitId(kBlue, index)).Cell, to);
  EXPECT_EQ(m.hostSide.s.Units[kBlue][index].Cell, from);  // pressed, not yet taken
  // The person's own unit moved by its own presses on the guest's board never glided.
  EXPECT_EQ(m.guestSide.Board().GlideId(), 0);
}

TEST(NetPlay, TheOtherSidesTurnOpensWithTheBannerAComputersTurnHas) {
  Match m;
  ASSERT_TRUE(m.Met());
  BoardWatch& watch = *m.guestSide.window->Watch();
  QString banner;
  bool waited = false;
  watch.WaitForTests = [&] {
    if (watch.BannerShown()) {
      waited = true;
      banner = watch.Banner()->text();
    }
    for (int i = 0; watch.Waiting() && i < 2000; ++i) watch.Tick();
  };
  // The guest ends BLUE's first turn; RED's is the host's, waited for from the link.
  QTimer::singleShot(0, [&] {
    SpinUntil([&] { return m.guestSide.s.CurrentSide == kRed; }, 5000);
    m.guest->Leave();
  });
  EndTurn(m.guestSide.game);
  EXPECT_TRUE(waited);
  EXPECT_EQ(banner, QString::fromStdString(TurnBannerText(kRed, 1)));
}

TEST(NetPlay, ALineDownInTheGuestsOwnTurnIsToldOnBothSidesAndTheGuestComesBack) {
  Match m;
  ASSERT_TRUE(m.Met());
  // Plain names, not a structured binding: the lambdas below capture them.
  const std::pair<int, int> move = m.BlueMove();
  const int index = move.first;
  const int to = move.second;
  ASSERT_GT(index, 0);
  const QString dropped = QString::fromUtf8(kDroppedText);

  m.line.Down = true;
  m.line.Cut();
  ASSERT_TRUE(SpinUntil([&] { return WindowsSaying(dropped) == 2; }));
  // The guest puts its window away: the game goes on waiting for the host all the same.
  NetWaitDialog* guestWindow = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* d = dynamic_cast<NetWaitDialog*>(w);
    if (d && d->isVisible() && d->windowTitle().endsWith(QStringLiteral("参加"))) guestWindow = d;
  }
  ASSERT_NE(guestWindow, nullptr);
  EXPECT_EQ(guestWindow->CancelButton()->text(), QStringLiteral("閉じる"));
  guestWindow->CancelButton()->click();
  EXPECT_EQ(WindowsSaying(dropped), 1);
  // Both keep the game as it stands.
  EXPECT_TRUE(std::filesystem::exists(AutosavePath(m.hostSide.game)));
  EXPECT_TRUE(std::filesystem::exists(AutosavePath(m.guestSide.game)));
  // BLUE plays on while the line is down; nothing of it reaches the host yet.
  m.GuestMoves(index, to);
  ASSERT_EQ(m.guestSide.s.PendingCell, to);

  m.line.Down = false;
  ASSERT_TRUE(SpinUntil([&] { return WindowsSaying(dropped) == 0; }));
  EXPECT_TRUE(m.HostWatchesUntil([&] { return m.hostSide.s.PendingCell == to; }));
  EXPECT_EQ(m.hostSide.s.PendingCell, to);
}

// Where the units stand, whose turn it is, and the money: what a loaded game goes on from.
struct Position {
  std::array<std::vector<UnitRec>, 2> Units;
  std::array<int32_t, kCells + 1> Occupant{};
  int32_t Side = 0;
  int32_t Turn = 0;
  std::array<int32_t, 2> Funds{};
  explicit Position(const GameState& s)
      : Occupant(s.Occupant), Side(s.CurrentSide), Turn(s.TurnNumber), Funds(s.Funds) {
    for (int side = 0; side < 2; ++side)
      for (int i = 1; i <= s.UnitCount[side]; ++i) Units[side].push_back(s.Units[side][i]);
  }
  bool operator==(const Position&) const = default;
};

// A slot of a side's folder, loaded into a game of its own on this machine.
std::optional<Position> Loaded(const QTemporaryDir& dir, int slot) {
  HeadlessView view;
  Random rng;
  Folders folders = FoldersBesideProgram(ProgramFolder());
  folders.User = dir.path().toStdString();
  Game local(view, view, rng, folders);
  LoadUnitTypes(local);
  if (!LoadSlot(local, slot, false)) return std::nullopt;
  // The game was one between two persons, and goes on as one here.
  if (local.S.PlayerChoice != std::array<int32_t, 2>{Person, Person}) return std::nullopt;
  return Position(local.S);
}

TEST(NetPlay, TheSlotTheAutosaveAndTheReplayOfEachSideAreTheSameGame) {
  Match m;
  ASSERT_TRUE(m.Met());
  // Plain names, not a structured binding: the lambdas below capture them.
  const std::pair<int, int> move = m.BlueMove();
  const int index = move.first;
  const int to = move.second;
  ASSERT_GT(index, 0);
  constexpr int kSlot = 3;
  // The guest moves its unit and saves in its own turn.
  m.GuestMoves(index, to, true);
  ASSERT_EQ(m.guestSide.s.Units[kBlue][index].Cell, to);
  EXPECT_TRUE(SaveSlot(m.guestSide.game, kSlot));
  const Position guestSaved(m.guestSide.s);
  // It ends its turn; the host plays it from the link up to its own turn, where it saves, and
  // both keep the autosave.
  std::optional<Position> hostSaved;
  bool same = false;
  QTimer::singleShot(0, [&] {
    HandOverTurn(m.hostSide.game);
    // BLUE's turn is over there too once the turn end's timer has run.
    ASSERT_TRUE(SpinUntil([&] { return m.hostSide.s.CurrentSide == kRed; }, 5000));
    same = Hash(m.hostSide) == Hash(m.guestSide);
    EXPECT_TRUE(SaveSlot(m.hostSide.game, kSlot));
    for (WindowGame* w : {&m.hostSide, &m.guestSide}) EXPECT_TRUE(WriteAutosave(w->game));
    hostSaved.emplace(m.hostSide.s);
    m.guest->Leave();
  });
  EndTurn(m.guestSide.game);
  ASSERT_TRUE(hostSaved);
  EXPECT_TRUE(same);
  EXPECT_EQ(hostSaved->Units[kBlue][static_cast<size_t>(index - 1)].Cell, to);
  EXPECT_EQ(Loaded(m.guestDir, kSlot), guestSaved);
  EXPECT_EQ(Loaded(m.hostDir, kSlot), hostSaved);
  EXPECT_EQ(Loaded(m.guestDir, kAutosaveSlot), hostSaved);
  EXPECT_EQ(Loaded(m.hostDir, kAutosaveSlot), hostSaved);

  // The replays end with the game here; each verifies, and both hold the same actions.
  m.host.reset();
  m.guest.reset();
  m.hostReplay.reset();
  m.guestReplay.reset();
  std::array<std::vector<replay::Entry>, 2> entries;
  for (int k = 0; k < 2; ++k) {
    const std::filesystem::path folder =
        (k == 0 ? m.hostDir : m.guestDir).filePath("replays").toStdString();
    std::vector<std::filesystem::path> files;
    for (const auto& f : std::filesystem::directory_iterator(folder)) files.push_back(f.path());
    ASSERT_EQ(files.size(), 1u);
    std::string error;
    const auto r = replay::ReadReplayFile(files[0].string(), error);
    ASSERT_TRUE(r) << error;
    const replay::Verdict v = replay::Verify(*r, FoldersBesideProgram(ProgramFolder()));
    EXPECT_TRUE(v.Ok) << v.Refusal << v.FirstDifference.value_or("");
    entries[static_cast<size_t>(k)] = r->Entries;
  }
  EXPECT_EQ(entries[0].size(), 4u);  // the three presses and the turn end
  EXPECT_EQ(entries[0], entries[1]);
}

}  // namespace
}  // namespace vorq::testing
