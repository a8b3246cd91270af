// Two game programs meet over the network on this machine: the host waits with its code, the
// guest joins with the code typed in another form, and both boards come up with the same map
// from the same start, the host's person to play BLUE, the guest's board waiting.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <optional>

#include "actions/save_slots.h"
#include "core/board_setup.h"
#include "core/headless_view.h"
#include "core/program_folder.h"
#include "gui/gui_fixture.h"
#include "gui/program_run.h"

namespace vorq::testing {
namespace {

const QString kProgram = QStringLiteral(VORQ_PROGRAM);

QProcess* Start(const QStringList& args, const QString& home) {
  auto* p = new QProcess;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
  env.insert(QStringLiteral("XDG_DATA_HOME"), home);
  p->setProcessEnvironment(env);
  p->start(kProgram, args);
  return p;
}

int Finish(QProcess& p, QString& err) {
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    return -1;
  }
  err = QString::fromLocal8Bit(p.readAllStandardError());
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The board as a screenshot shows it, above where a hint may lie over it.
const QRect kBoard(0, 20, 644, 400);

// A host started with hostArgs (the code HJKMN-PQR23 and its port added) and a guest joining
// it with guestCode, each taking a screenshot of its board into its own folder; both programs
// must end well and the pictures be alike in size.
void MeetAndShoot(const QStringList& hostArgs, const QString& guestCode, const QTemporaryDir& host,
                  const QTemporaryDir& guest, QImage& hostShot, QImage& guestShot) {
  const QString port = QString::number(FreePort());
  std::unique_ptr<QProcess> h(Start(QStringList{"--host", port, "--code", "HJKMN-PQR23"}
                                        << hostArgs << "--screenshot" << host.filePath("board.png"),
                                    host.path()));
  std::unique_ptr<QProcess> g(Start({"--join", "127.0.0.1:" + port, "--code", guestCode,
                                     "--screenshot", guest.filePath("board.png")},
                                    guest.path()));
  QString hostErr;
  QString guestErr;
  ASSERT_EQ(Finish(*g, guestErr), 0) << guestErr.toStdString();
  ASSERT_EQ(Finish(*h, hostErr), 0) << hostErr.toStdString();
  hostShot = QImage(host.filePath("board.png"));
  guestShot = QImage(guest.filePath("board.png"));
  ASSERT_FALSE(hostShot.isNull());
  ASSERT_EQ(hostShot.size(), guestShot.size());
}

TEST(NetProgram, HostAndGuestMeetAndShowTheSameBoard) {
  QTemporaryDir host;
  QTemporaryDir guest;
  QImage a;
  QImage b;
  ASSERT_NO_FATAL_FAILURE(
      MeetAndShoot({"--map", "data/Kasen.tvm", "--red", "human"}, "hjkmnpqr23", host, guest, a, b));
  EXPECT_EQ(a.copy(kBoard), b.copy(kBoard));
  // BLUE, the guest, plays first here: the host's board waits for it.
  EXPECT_NE(a.copy(a.width() - 140, 75, 140, 40), b.copy(b.width() - 140, 75, 140, 40));
}

// A generated map the guest has never seen travels as the whole start position.
TEST(NetProgram, AGeneratedMapIsHostedAsItsPosition) {
  QTemporaryDir host;
  QTemporaryDir guest;
  QImage a;
  QImage b;
  ASSERT_NO_FATAL_FAILURE(
      MeetAndShoot({"--generate", "640:9127"}, "HJKMNPQR23", host, guest, a, b));
  EXPECT_EQ(a.copy(kBoard), b.copy(kBoard));
  // Not the preset map a start without a map plays.
  std::unique_ptr<QProcess> preset(Start(
      {"--map", "data/Hantou.tvm", "--screenshot", host.filePath("preset.png")}, host.path()));
  QString presetErr;
  ASSERT_EQ(Finish(*preset, presetErr), 0) << presetErr.toStdString();
  EXPECT_NE(QImage(host.filePath("preset.png")).copy(kBoard), a.copy(kBoard));
}

TEST(NetProgram, AWrongCodeIsToldToTheGuest) {
  QTemporaryDir host;
  QTemporaryDir guest;
  const QString port = QString::number(FreePort());
  std::unique_ptr<QProcess> h(Start({"--host", port, "--code", "HJKMNPQR23"}, host.path()));
  std::unique_ptr<QProcess> g(
      Start({"--join", "127.0.0.1:" + port, "--code", "HJKMNPQR24"}, guest.path()));
  QString guestErr;
  EXPECT_EQ(Finish(*g, guestErr), 1);
  EXPECT_TRUE(guestErr.contains(QStringLiteral("参加コードが違います"))) << guestErr.toStdString();
  h->terminate();
  QString hostErr;
  Finish(*h, hostErr);
}

// The autosave under a program's home folder, empty when there is none.
QString AutosaveIn(const QString& home) {
  QDirIterator it(home, {QStringLiteral("autosave")}, QDir::Files, QDirIterator::Subdirectories);
  return it.hasNext() ? it.next() : QString();
}

// Where the units stand, whose turn it is, and the money, as the autosave of a home folder
// loads into a game on this machine.
struct Loaded {
  int Side = -1;
  int Turn = 0;
  std::array<int32_t, 2> Funds{};
  std::array<int32_t, kCells + 1> Occupant{};
  bool operator==(const Loaded&) const = default;
};
std::optional<Loaded> LoadAutosave(const QString& home) {
  const QString file = AutosaveIn(home);
  if (file.isEmpty()) return std::nullopt;
  HeadlessView view;
  Random rng;
  Folders folders = FoldersBesideProgram(ProgramFolder());
  folders.User = QFileInfo(file).path().toStdString();
  Game game(view, view, rng, folders);
  LoadUnitTypes(game);
  if (!LoadSlot(game, kAutosaveSlot, false)) return std::nullopt;
  return Loaded{game.S.CurrentSide, game.S.TurnNumber, game.S.Funds, game.S.Occupant};
}

// Two real programs on one X display, played as persons play them: the guest (BLUE) ends its
// first turn with F5 on its window, the host (RED) its own, and once BLUE's second turn has begun
// the guest is killed. The guest's autosave of its turn start and the one the host keeps when
// the line goes are the same game.
TEST(NetProgram, TwoProgramsPlayTwoTurnsByKeysAndKeepTheSameGame) {
  if (!HaveXvfb() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
    GTEST_SKIP() << "Xvfb, xwininfo and xdotool are needed";
  // Beside the program, so that its copies can be linked to it.
  QTemporaryDir folder(QDir::current().filePath(QStringLiteral("net-play-XXXXXX")));
  const QString port = QString::number(FreePort());
  const ProgramRun r = RunUnderXvfb(
      QStringLiteral(
          "export SDL_AUDIODRIVER=dummy\n"
          "dir=\"$2\"\n"
          // Each program runs from a folder of its own, where it keeps its files (data/).
          "src=$(dirname \"$1\")\n"
          "for s in h g; do\n"
          "  mkdir -p \"$dir/$s/DravelSoft\"\n"
          "  printf '[General]\\nCompUgoki=0\\n' > \"$dir/$s/DravelSoft/Vorq.conf\"\n"
          "  for f in Vorq libhexreach.so; do\n"
          "    ln \"$src/$f\" \"$dir/$s/$f\" 2>/dev/null || cp \"$src/$f\" \"$dir/$s/$f\"; done\n"
          "  cp -r \"$src/data\" \"$dir/$s/data\"\n"
          "done\n"
          "XDG_CONFIG_HOME=\"$dir/h\" \"$dir/h/Vorq\" --host %1 --code HJKMNPQR23 "
          "--map data/Kasen.tvm --red human & hpid=$!\n"
          "XDG_CONFIG_HOME=\"$dir/g\" \"$dir/g/Vorq\" --join 127.0.0.1:%1 "
          "--code HJKMNPQR23 & gpid=$!\n"
          "fail() { echo \"$1\" >&2; kill -9 $hpid $gpid 2>/dev/null; exit 3; }\n"
          // The board window of a program (by its process), once it is there.
          "board() { for i in $(seq 1 300); do\n"
          "  for id in $(xwininfo -root -tree | grep '\"Vorq：' | awk '{print $1}'); do\n"
          "    xprop -id $id _NET_WM_PID | grep -q \" = $1\\$\" && { echo $id; return 0; }\n"
          "  done; sleep 0.1; done; return 1; }\n"
          // A person brings a window to the front, clicks on its side panel and presses a key.
          "press() { xdotool windowraise $1; sleep 0.3; "
          "xdotool mousemove --window $1 770 500 click 1; sleep 0.3; xdotool key $2; }\n"
          "sum() { f=$(find \"$dir/$1/data\" -name autosave | head -n 1); "
          "[ -n \"$f\" ] && md5sum < \"$f\"; }\n"
          "changes() { for i in $(seq 1 200); do [ \"$(sum $1)\" != \"$2\" ] && return 0; "
          "sleep 0.1; done; return 1; }\n"
          "g=$(board $gpid) || fail 'no guest board'\n"
          "h=$(board $hpid) || fail 'no host board'\n"
          // BLUE's first turn has begun at the guest (its autosave), and the host is waiting.
          "changes g '' || fail 'no autosave of the guest'\n"
          "sleep 1\n"
          "press $g F5\n"
          "changes h '' || fail 'the host never had its turn'\n"
          "before=$(sum g)\n"
          "sleep 0.5\n"
          "press $h F5\n"
          "changes g \"$before\" || fail 'the guest never had its second turn'\n"
          "before=$(sum h)\n"
          "sleep 0.5\n"
          "kill -9 $gpid\n"
          "changes h \"$before\" || fail 'the host kept nothing when the line went'\n"
          "kill $hpid; wait $hpid\n"
          "exit 0\n")
          .arg(port),
      folder.path(), 120000);
  ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
  const auto host = LoadAutosave(folder.filePath(QStringLiteral("h")));
  const auto guest = LoadAutosave(folder.filePath(QStringLiteral("g")));
  ASSERT_TRUE(host);
  ASSERT_TRUE(guest);
  EXPECT_EQ(guest->Side, kBlue);
  EXPECT_EQ(guest->Turn, 2);
  EXPECT_EQ(*host, *guest);
}

}  // namespace
}  // namespace vorq::testing
