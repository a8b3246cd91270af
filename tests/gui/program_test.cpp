// The real program: its command line, and a start under a virtual X display.

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "actions/gui/board_geometry.h"
#include "core/cp932.h"
#include "core/version.h"
#include "gui/program_run.h"
#include "players/player_kinds.h"

namespace {

const QString kProgram = QStringLiteral(VORQ_PROGRAM);

using vorq::testing::HaveXvfb;
using vorq::testing::ProgramRun;
using vorq::testing::RunProgram;
using vorq::testing::RunUnderXvfb;

TEST(Program, HelpListsTheOptionsWithoutADisplay) {
  const ProgramRun r = RunProgram(kProgram, {QStringLiteral("--help")});
  EXPECT_EQ(r.Status, 0);
  for (const char* option :
       {"--map", "--blue", "--red", "--seed", "human", "computer", "miskel", "dravel"}) {
    EXPECT_TRUE(r.Out.contains(QLatin1String(option))) << option;
  }
}

// --version answers with the project's version, like the version box, without a display.
TEST(Program, VersionIsTheProjectsVersion) {
  const ProgramRun r = RunProgram(kProgram, {QStringLiteral("--version")});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, QStringLiteral("Vorq %1\n").arg(QLatin1String(vorq::kVersionText)));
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
      {{"--generate", "1001:5"}, "--generate"},
      {{"--generate", "500"}, "--generate"},
      {{"--map", "data/Hantou.tvm", "--generate", "500:5"}, "--generate"},
      {{"--campaign", "11"}, "0 から 10"},
      {{"--seed", "2147483648"}, "--seed"},
      {{"--seed", "1e3"}, "--seed"},
      {{"--zoom", "400"}, "拡大率（--zoom）は 100 から 300 までの整数です: 400"},
      {{"--zoom", "99"}, "--zoom"},
      {{"--zoom", "2x"}, "--zoom"},
      {{"--zoom", "150.5"}, "--zoom"},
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

// Every refusal is worded in Japanese, the ones Qt's option reader finds included.
TEST(Program, RefusalsAndHelpAreInJapanese) {
  QTemporaryDir folder;
  // A map on which RED holds no city: the game would be over before it began.
  const QString noRed = folder.filePath(QStringLiteral("nored.tvm"));
  {
    std::string text = "青の島\r\n";
    for (int r = 0; r < 14; ++r) text += std::string(20, '0') + "\r\n";
    text += "A" + std::string(18, '0') + "6\r\n";
    const std::string bytes = vorq::Utf8ToCp932(text);
    QFile f(noRed);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  const struct {
    QStringList Args;
    const char* Says;
  } cases[] = {
      {{"--mapp", "data/Hantou.tvm"}, "「--mapp」というオプションはありません。"},
      {{"--map"}, "「--map」の後に FILE がありません。"},
      {{"--map", noRed}, "マップ「青の島」では戦えません。"},
  };
  const QRegularExpression english(QStringLiteral("Unknown|Missing|Usage|Options"));
  for (const auto& c : cases) {
    const ProgramRun r = RunProgram(kProgram, c.Args);
    EXPECT_EQ(r.Status, 2) << c.Args.join(' ').toStdString();
    EXPECT_TRUE(r.Err.contains(QString::fromUtf8(c.Says))) << r.Err.toStdString();
    EXPECT_FALSE(r.Err.contains(english)) << r.Err.toStdString();
  }
  const ProgramRun help = RunProgram(kProgram, {QStringLiteral("--help")});
  EXPECT_TRUE(help.Out.contains(QStringLiteral("使い方: Vorq"))) << help.Out.toStdString();
  EXPECT_FALSE(help.Out.contains(english)) << help.Out.toStdString();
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

TEST(Program, StartsACampaignBattleFromTheCommandLine) {
  if (!HaveXvfb()) GTEST_SKIP() << "Xvfb and xwininfo are needed";
  QTemporaryDir folder;
  const ProgramRun r =
      RunUnderXvfb(QStringLiteral("\"$1\" --campaign 4 & pid=$!\n"
                                  "for i in $(seq 1 300); do\n"
                                  "  xwininfo -root -tree | grep -q '因縁の戦い' && break\n"
                                  "  sleep 0.1\n"
                                  "done\n"
                                  "xwininfo -root -tree\n"
                                  "kill $pid"),
                   folder.path(), 120000);
  ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
  EXPECT_TRUE(r.Out.contains(QStringLiteral("\"Vorq 因縁の戦い：中央平原を制せよ\"")))
      << r.Out.toStdString();
}

// A generated map straight from the command line, the title skipped.
TEST(Program, GeneratesAMapFromTheCommandLine) {
  if (!HaveXvfb()) GTEST_SKIP() << "Xvfb is needed";
  QTemporaryDir folder;
  const ProgramRun r = RunUnderXvfb(
      QStringLiteral("\"$1\" --generate 650:1234 --screenshot \"$2/board.png\""), folder.path());
  ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
  const QImage shot(folder.filePath(QStringLiteral("board.png")));
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.width(), 784);
}

// The close box of a window under Xvfb (which has no window manager to draw one).
const QString kXClose =
#ifdef VORQ_X_CLOSE
    QStringLiteral(VORQ_X_CLOSE);
#else
    QString();
#endif

// Shell lines that wait until xwininfo lists a window whose line matches a pattern (up to
// the given seconds) and put its id into $id, or exit with status 3. A window with a class
// is a real one: Qt also titles a hidden helper window after the program.
QString WaitForWindow(const QString& pattern, int seconds) {
  return QStringLiteral(
             "for i in $(seq 1 %2); do\n"
             "  id=$(xwininfo -root -tree | grep -E '%1' | awk '{print $1}' | head -n 1)\n"
             "  [ -n \"$id\" ] && break\n"
             "  sleep 0.1\n"
             "done\n"
             "[ -n \"$id\" ] || { echo 'no window %1' >&2; kill $pid; exit 3; }\n")
      .arg(pattern)
      .arg(seconds * 10);
}

// The reported fault: in a game of two computers the close box was ignored while a capture
// screen was up, and the game went on. One close must end the program.
TEST(Program, TheCloseBoxEndsTheProgramWhileACaptureScreenShows) {
  if (!HaveXvfb() || kXClose.isEmpty()) GTEST_SKIP() << "Xvfb, xwininfo and Xlib are needed";
  QTemporaryDir folder;
  const ProgramRun r = RunUnderXvfb(
      QStringLiteral("\"$1\" --map data/Hantou.tvm --blue computer --red computer & pid=$!\n") +
          WaitForWindow(QStringLiteral("\"(都市占領|工場占領)"), 180) +
          QStringLiteral("main=$(xwininfo -root -tree | grep '\"Vorq：' | awk '{print $1}' | "
                         "head -n 1)\n"
                         "\"%1\" $main\n"
                         "for i in $(seq 1 300); do kill -0 $pid 2>/dev/null || break; "
                         "sleep 0.1; done\n"
                         "if kill -0 $pid 2>/dev/null; then echo 'still running' >&2; kill $pid; "
                         "exit 4; fi\n"
                         "wait $pid\n")
              .arg(kXClose),
      folder.path());
  EXPECT_EQ(r.Status, 0) << r.Err.toStdString();
}

// Ctrl+C (SIGINT) and kill (SIGTERM) end the program as the close box does, with the sound
// device open (SDL's dummy driver): at the title, in a person's turn and in a computer's turn.
// The switches are read as "false" and "00" and stored as "False" and "0", which shows that they
// were stored at the end and not left as they were.
TEST(Program, SigintAndSigtermEndTheProgramAsTheCloseBoxDoes) {
  if (!HaveXvfb()) GTEST_SKIP() << "Xvfb and xwininfo are needed";
  const struct {
    const char* Name;
    const char* Options;
  } moments[] = {
      {"title", ""},
      {"person", "--map data/Hantou.tvm"},
      {"computer", "--map data/Hantou.tvm --blue computer --red computer"},
  };
  QString script = QStringLiteral(
      "program=\"$1\"; folder=\"$2\"\n"
      "export SDL_AUDIODRIVER=dummy\n"
      "end() {\n"
      "  name=$1; signal=$2; shift 2\n"
      "  mkdir -p \"$folder/$name/DravelSoft\"\n"
      "  printf '[General]\\nSound=false\\nBattle=00\\n' > \"$folder/$name/DravelSoft/Vorq.conf\"\n"
      // A background job of a script ignores SIGINT unless told otherwise.
      "  XDG_CONFIG_HOME=\"$folder/$name\" env --default-signal=INT \"$program\" \"$@\" &\n"
      "  pid=$!\n"
      "  for i in $(seq 1 300); do\n"
      "    xwininfo -root -tree | grep -q '\"Vorq：半島での戦い\"' && break\n"
      "    sleep 0.1\n"
      "  done\n"
      "  sleep 2\n"
      "  kill -s $signal $pid\n"
      "  for i in $(seq 1 300); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done\n"
      "  if kill -0 $pid 2>/dev/null; then echo \"$name: still running\"; kill -9 $pid; fi\n"
      "  wait $pid\n"
      "  echo \"$name: exit $?\"\n"
      "  echo \"$name:\" $(grep -E '^(Sound|Battle)=' \"$folder/$name/DravelSoft/Vorq.conf\")\n"
      "}\n");
  for (const auto& m : moments) {
    for (const char* signal : {"INT", "TERM"}) {
      script += QStringLiteral("end %1-%2 %2 %3\n")
                    .arg(QLatin1String(m.Name), QLatin1String(signal), QLatin1String(m.Options));
    }
  }
  QTemporaryDir folder;
  const ProgramRun r = RunUnderXvfb(script, folder.path());
  ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
  for (const auto& m : moments) {
    for (const char* signal : {"INT", "TERM"}) {
      const QString name =
          QStringLiteral("%1-%2").arg(QLatin1String(m.Name), QLatin1String(signal));
      EXPECT_TRUE(r.Out.contains(name + QStringLiteral(": exit 0\n")))
          << name.toStdString() << "\n"
          << r.Out.toStdString() << r.Err.toStdString();
      EXPECT_TRUE(r.Out.contains(name + QStringLiteral(": Battle=0 Sound=False\n")))
          << name.toStdString() << "\n"
          << r.Out.toStdString();
    }
  }
}

// Started from a desktop nobody reads standard error: a refused start shows its message in
// a box as well, and ends once the box is closed.
TEST(Program, ARefusedStartFromADesktopShowsItsMessage) {
  if (!HaveXvfb() || kXClose.isEmpty()) GTEST_SKIP() << "Xvfb, xwininfo and Xlib are needed";
  QTemporaryDir folder;
  const ProgramRun r = RunUnderXvfb(
      QStringLiteral("\"$1\" --map data/no-such-map.tvm 2>\"$2/err\" & pid=$!\n") +
          WaitForWindow(QStringLiteral("\"Vorq\": \\(\""), 50) +
          QStringLiteral(
              "\"%1\" $id\n"
              "for i in $(seq 1 200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done\n"
              "if kill -0 $pid 2>/dev/null; then echo 'still running' >&2; kill $pid; exit 4; fi\n"
              "wait $pid\n"
              "status=$?\n"
              "cat \"$2/err\" >&2\n"
              "exit $status\n")
              .arg(kXClose),
      folder.path());
  EXPECT_EQ(r.Status, 2) << r.Err.toStdString();
  EXPECT_TRUE(
      r.Err.contains(QStringLiteral("マップファイル「data/no-such-map.tvm」が見つかりません。")))
      << r.Err.toStdString();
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

namespace {

// The real program on a virtual X display of its own, driven by xdotool like a person at the
// keyboard; pictures of the whole screen come from the program's hidden --shots folder.
class XSession {
 public:
  explicit XSession(const QStringList& args) {
    m_env = QProcessEnvironment::systemEnvironment();
    m_env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.path());
    // As RunUnderXvfb: a display that does not answer gets another server.
    for (int attempt = 0; attempt < 3; ++attempt)
      if (StartX()) break;
    m_program.setProcessEnvironment(m_env);
    m_program.start(kProgram, QStringList{QStringLiteral("--shots"), m_folder.path()} + args);
    m_program.waitForStarted();
  }
  ~XSession() {
    m_program.kill();
    m_program.waitForFinished();
    m_x.kill();
    m_x.waitForFinished();
  }
  bool Ready() const { return !m_display.isEmpty(); }

  // Runs a tool on the display and answers what it printed.
  QString Run(const QString& tool, const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(m_env);
    p.start(tool, args);
    p.waitForFinished(30000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
  }
  QString Windows() { return Run(QStringLiteral("xwininfo"), {"-root", "-tree"}); }
  // Waits until a window caption is (or is no longer) on the screen.
  bool WaitForWindow(const QString& caption, bool present = true, int seconds = 60) {
    for (int i = 0; i < seconds * 10; ++i) {
      if (Windows().contains(QStringLiteral("\"") + caption + QStringLiteral("\"")) == present)
        return true;
      QThread::msleep(100);
    }
    return false;
  }
  void Key(const QString& key) {
    Run(QStringLiteral("xdotool"), {"key", key});
    QThread::msleep(300);
  }
  // A picture of the whole screen, kept in the folder under its name.
  QImage Shot(const QString& name) {
    const QString file = m_folder.filePath(name + QStringLiteral(".png"));
    QFile request(m_folder.filePath(QStringLiteral("request")));
    if (request.open(QIODevice::WriteOnly)) request.write(name.toUtf8());
    request.close();
    for (int i = 0; i < 100 && !QFile::exists(file); ++i) QThread::msleep(100);
    const QString keep = qEnvironmentVariable("VORQ_KEEP_SHOTS");
    if (!keep.isEmpty()) QFile::copy(file, QDir(keep).filePath(name + QStringLiteral(".png")));
    return QImage(file);
  }
  // The position of a window on the screen, from its line in the window tree.
  QPoint Where(const QString& caption) {
    for (const QString& line : Windows().split('\n')) {
      if (!line.contains(QStringLiteral("\"") + caption + QStringLiteral("\""))) continue;
      const auto m = QRegularExpression(QStringLiteral("\\d+x\\d+\\+(\\d+)\\+(\\d+)")).match(line);
      if (m.hasMatch()) return {m.captured(1).toInt(), m.captured(2).toInt()};
    }
    return {-1, -1};
  }

 private:
  // Starts Xvfb on a display it picks; true once the display answers.
  bool StartX() {
    if (m_x.state() != QProcess::NotRunning) {
      m_x.kill();
      m_x.waitForFinished();
    }
    m_display.clear();
    const QString displayFile = m_folder.filePath(QStringLiteral("display"));
    QFile::remove(displayFile);
    m_x.setProgram(QStringLiteral("sh"));
    m_x.setArguments(
        {QStringLiteral("-c"),
         QStringLiteral("exec Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset "
                        "3>\"%1\" 2>/dev/null")
             .arg(displayFile)});
    m_x.start();
    for (int i = 0; i < 100 && m_display.isEmpty(); ++i) {
      QThread::msleep(100);
      QFile f(displayFile);
      if (f.open(QIODevice::ReadOnly)) m_display = QString::fromLatin1(f.readAll()).trimmed();
    }
    if (m_display.isEmpty()) return false;
    m_env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + m_display);
    for (int i = 0; i < 50; ++i) {
      if (!Run(QStringLiteral("xwininfo"), {QStringLiteral("-root")}).isEmpty()) return true;
      QThread::msleep(100);
    }
    m_display.clear();
    return false;
  }

  QTemporaryDir m_folder;
  QProcessEnvironment m_env;
  QProcess m_x;
  QProcess m_program;
  QString m_display;
};

bool HaveXdotool() {
  return HaveXvfb() && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

// Started without options the program shows the title over the peninsula; a key opens the
// wizard, and the keyboard alone goes on to a game on the first preset map with the
// computer on BLUE, which moves first and leaves the turn to RED, the person.
TEST(Program, StartsAtTheTitleAndTheKeyboardLeadsThroughTheWizardToAGame) {
  if (!HaveXdotool()) GTEST_SKIP() << "Xvfb, xwininfo and xdotool are needed";
  XSession x({});
  ASSERT_TRUE(x.Ready());
  ASSERT_TRUE(x.WaitForWindow(QStringLiteral("Vorq：半島での戦い")));
  QThread::msleep(500);
  const QImage title = x.Shot(QStringLiteral("title"));
  ASSERT_FALSE(title.isNull());
  // The title's black page in the middle of the screen, the board around it.
  EXPECT_EQ(title.pixelColor(512 - 300, 384 + 150), QColor(Qt::black));
  const QPoint board = x.Where(QStringLiteral("Vorq：半島での戦い"));
  EXPECT_NE(title.pixelColor(board.x() + 5, board.y() + 40), QColor(Qt::black));
  EXPECT_FALSE(x.Windows().contains(QStringLiteral("開戦前夜")));

  x.Key(QStringLiteral("space"));
  ASSERT_TRUE(x.WaitForWindow(QStringLiteral("開戦前夜")));
  x.Shot(QStringLiteral("wizard"));
  // Past キャンペーン, which has the focus, to 単発戦; then 一人で遊ぶ, RED軍, 既定マップ, the
  // first map of the list, then 開   戦.
  for (const char* key : {"Tab", "Return", "Return", "Return", "Return", "Down", "Return"}) {
    x.Key(QLatin1String(key));
  }
  x.Shot(QStringLiteral("ready"));
  x.Key(QStringLiteral("Return"));
  ASSERT_TRUE(x.WaitForWindow(QStringLiteral("開戦前夜"), false));
  ASSERT_TRUE(x.WaitForWindow(QStringLiteral("Vorq：大平原")));
  const QPoint at = x.Where(QStringLiteral("Vorq：大平原"));
  // RED's dark red panel once BLUE's computer has moved: the person has the turn.
  QImage shot;
  for (int i = 0; i < 60; ++i) {
    shot = x.Shot(QStringLiteral("board%1").arg(i));
    if (shot.pixelColor(at.x() + 784 - 3, at.y() + 22) == QColor(160, 0, 0)) break;
    QThread::msleep(500);
  }
  EXPECT_EQ(shot.pixelColor(at.x() + 784 - 3, at.y() + 22), QColor(160, 0, 0));
}

}  // namespace
