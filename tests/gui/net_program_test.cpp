// Two game programs meet over the network on this machine: the host waits with its code, the
// guest joins with the code typed in another form, and both boards come up with the same map
// from the same start, the host's person to play BLUE, the guest's board waiting.

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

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

quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

TEST(NetProgram, HostAndGuestMeetAndShowTheSameBoard) {
  QTemporaryDir host;
  QTemporaryDir guest;
  const QString port = QString::number(FreePort());
  std::unique_ptr<QProcess> h(
      Start({"--host", port, "--code", "HJKMN-PQR23", "--map", "data/Kasen.tvm", "--red", "human",
             "--screenshot", host.filePath("board.png")},
            host.path()));
  std::unique_ptr<QProcess> g(Start({"--join", "127.0.0.1:" + port, "--code", "hjkmnpqr23",
                                     "--screenshot", guest.filePath("board.png")},
                                    guest.path()));
  QString hostErr;
  QString guestErr;
  ASSERT_EQ(Finish(*g, guestErr), 0) << guestErr.toStdString();
  ASSERT_EQ(Finish(*h, hostErr), 0) << hostErr.toStdString();
  const QImage a(host.filePath("board.png"));
  const QImage b(guest.filePath("board.png"));
  ASSERT_FALSE(a.isNull());
  ASSERT_EQ(a.size(), b.size());
  // The board as both show it, above where a hint may lie over it.
  const QRect board(0, 20, 644, 400);
  EXPECT_EQ(a.copy(board), b.copy(board));
  // BLUE, the guest, plays first here: the host's board waits for it.
  EXPECT_NE(a.copy(a.width() - 140, 75, 140, 40), b.copy(b.width() - 140, 75, 140, 40));
}

// A generated map the guest has never seen travels as the whole start position.
TEST(NetProgram, AGeneratedMapIsHostedAsItsPosition) {
  QTemporaryDir host;
  QTemporaryDir guest;
  const QString port = QString::number(FreePort());
  std::unique_ptr<QProcess> h(Start({"--host", port, "--code", "HJKMNPQR23", "--generate",
                                     "640:9127", "--screenshot", host.filePath("board.png")},
                                    host.path()));
  std::unique_ptr<QProcess> g(Start({"--join", "127.0.0.1:" + port, "--code", "HJKMNPQR23",
                                     "--screenshot", guest.filePath("board.png")},
                                    guest.path()));
  QString hostErr;
  QString guestErr;
  ASSERT_EQ(Finish(*g, guestErr), 0) << guestErr.toStdString();
  ASSERT_EQ(Finish(*h, hostErr), 0) << hostErr.toStdString();
  const QImage a(host.filePath("board.png"));
  const QImage b(guest.filePath("board.png"));
  ASSERT_FALSE(a.isNull());
  ASSERT_EQ(a.size(), b.size());
  const QRect board(0, 20, 644, 400);
  EXPECT_EQ(a.copy(board), b.copy(board));
  // Not the preset map a start without a map plays.
  std::unique_ptr<QProcess> preset(Start(
      {"--map", "data/Hantou.tvm", "--screenshot", host.filePath("preset.png")}, host.path()));
  QString presetErr;
  ASSERT_EQ(Finish(*preset, presetErr), 0) << presetErr.toStdString();
  EXPECT_NE(QImage(host.filePath("preset.png")).copy(board), a.copy(board));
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

}  // namespace
}  // namespace vorq::testing
