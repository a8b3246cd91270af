// The real program: its command line, and a start under a virtual X display.

#include <gtest/gtest.h>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/gui/board_geometry.h"
#include "players/player_kinds.h"

namespace {

const QString kProgram = QStringLiteral(VORQ_PROGRAM);

struct ProgramRun {
  int Status = -1;
  QString Out, Err;
};

ProgramRun RunProgram(const QString& program, const QStringList& args, int timeoutMs = 60000) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  env.remove(QStringLiteral("DISPLAY"));
  p.setProcessEnvironment(env);
  p.start(program, args);
  ProgramRun r;
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished();
    return r;
  }
  r.Status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.Out = QString::fromLocal8Bit(p.readAllStandardOutput());
  r.Err = QString::fromLocal8Bit(p.readAllStandardError());
  return r;
}

bool HaveXvfb() {
  return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() &&
         !QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty();
}

// Runs a shell script on a virtual X display of its own: Xvfb picks a free display and
// names it (-displayfd), so runs beside other ones never collide. The script gets the
// program as $1 and an empty folder as $2 (also its settings folder).
ProgramRun RunUnderXvfb(const QString& script, const QString& folder) {
  const QString wrapper =
      QStringLiteral(
          "Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>\"$2/display\" 2>/dev/null &\n"
          "xpid=$!\n"
          "for i in $(seq 1 100); do [ -s \"$2/display\" ] && break; sleep 0.1; done\n"
          "export DISPLAY=:$(head -n 1 \"$2/display\")\n"
          "export XDG_CONFIG_HOME=\"$2\"\n"
          "( %1 )\n"
          "status=$?\n"
          "kill $xpid\n"
          "exit $status\n")
          .arg(script);
  return RunProgram(QStringLiteral("sh"),
                    {QStringLiteral("-c"), wrapper, QStringLiteral("sh"), kProgram, folder});
}

TEST(Program, HelpListsTheOptionsWithoutADisplay) {
  const ProgramRun r = RunProgram(kProgram, {QStringLiteral("--help")});
  EXPECT_EQ(r.Status, 0);
  for (const char* option : {"--map", "--blue", "--red", "human", "computer", "miskel", "dravel"}) {
    EXPECT_TRUE(r.Out.contains(QLatin1String(option))) << option;
  }
}

TEST(Program, RefusesUnknownOrMissingPlayersAndMaps) {
  struct Case {
    QStringList Args;
    const char* Says;
  };
  std::vector<Case> cases = {
      {{"--map", "data/Hantou.tvm", "--blue", "general"}, "general"},
      {{"--map", "data/no-such-map.tvm"}, "no-such-map.tvm"},
      {{"--map", "data/Hantou.tvm", "stray"}, "stray"},
  };
  // A commander whose computer player is not built yet is refused by name.
  for (int k = vorq::BaseComputer; k <= vorq::Dravel; ++k) {
    const auto kind = static_cast<vorq::PlayerKind>(k);
    if (vorq::MakeComputerPlayer(kind)) continue;
    static const char* const kNames[] = {"human", "computer", "miskel", "dravel"};
    cases.push_back({{"--map", "data/Hantou.tvm", "--red", kNames[k]}, vorq::PlayerKindName(kind)});
  }
  for (const Case& c : cases) {
    const ProgramRun r = RunProgram(kProgram, c.Args);
    EXPECT_EQ(r.Status, 2) << c.Args.join(' ').toStdString();
    EXPECT_TRUE(r.Err.contains(QString::fromUtf8(c.Says))) << r.Err.toStdString();
  }
}

// Starts the game on the peninsula under Xvfb and looks for its window with xwininfo.
TEST(Program, StartsOnAMapUnderXvfbWithItsSizeAndTitle) {
  if (!HaveXvfb()) GTEST_SKIP() << "Xvfb and xwininfo are needed";
  QTemporaryDir folder;
  const ProgramRun r =
      RunUnderXvfb(QStringLiteral("\"$1\" --map data/Hantou.tvm & pid=$!\n"
                                  "for i in $(seq 1 300); do\n"
                                  "  xwininfo -root -tree | grep -q 'Vorq：' && break\n"
                                  "  sleep 0.1\n"
                                  "done\n"
                                  "sleep 0.5\n"
                                  "xwininfo -root -tree\n"
                                  "kill $pid"),
                   folder.path());
  ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
  QString line;
  for (const QString& l : r.Out.split('\n')) {
    if (l.contains(QStringLiteral("\"Vorq：半島での戦い\""))) line = l;
  }
  ASSERT_FALSE(line.isEmpty()) << r.Out.toStdString();
  // The client area is 784 x 504; the menu bar sits on top of it.
  const QRegularExpression size(QStringLiteral("(\\d+)x(\\d+)\\+"));
  const auto m = size.match(line);
  ASSERT_TRUE(m.hasMatch()) << line.toStdString();
  EXPECT_EQ(m.captured(1).toInt(), vorq::BoardGeometry(0).ClientSize().width());
  EXPECT_GT(m.captured(2).toInt(), 504);
  EXPECT_LT(m.captured(2).toInt(), 504 + 60);
}

TEST(Program, ScreenshotShowsTheBoardAndThePanel) {
  if (!HaveXvfb()) GTEST_SKIP() << "Xvfb is needed";
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("board.png"));
  const ProgramRun r = RunUnderXvfb(
      QStringLiteral("\"$1\" --map data/Hantou.tvm --screenshot \"$2/board.png\""), folder.path());
  ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
  const QImage shot(file);
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.width(), 784);
  const int menu = shot.height() - 504;
  EXPECT_GT(menu, 0);
  // The panel's dark blue below the star frame, and BLUE's label on white at its top.
  EXPECT_EQ(shot.pixelColor(784 - 3, shot.height() - 3), QColor(0, 0, 160));
  EXPECT_EQ(shot.pixelColor(650 + 3, menu + 10), QColor(Qt::white));
}

}  // namespace
