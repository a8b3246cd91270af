#pragma once

// The real program run from a test: with its command line, or by a shell script on a virtual
// X display of its own.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace vorq::testing {

struct ProgramRun {
  int Status = -1;
  QString Out, Err;
};

inline ProgramRun RunProgram(const QString& program, const QStringList& args,
                             int timeoutMs = 60000) {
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

inline bool HaveXvfb() {
  return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() &&
         !QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty();
}

// Runs a shell script on a virtual X display of its own: Xvfb picks a free display and
// names it (-displayfd), so runs beside other ones never collide. A display named while
// another server is just leaving it can stay unreachable; then another server is started. The
// server never resets when its last client leaves (-noreset): a script that starts one program
// after another would otherwise race the reset and find the display refusing it. The
// script gets the program as $1 and an empty folder as $2 (also its settings folder, where the
// computer's units are set to jump to their cells). Scripts bound
// their own waits (up to minutes for a game of two computers in a slow build); the five minutes
// here only end a script that hangs.
inline ProgramRun RunUnderXvfb(const QString& script, const QString& folder,
                               int timeoutMs = 300000) {
  const QString wrapper =
      QStringLiteral(
          "for attempt in 1 2 3; do\n"
          "  rm -f \"$2/display\"\n"
          "  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>\"$2/display\" "
          "2>/dev/null &\n"
          "  xpid=$!\n"
          "  for i in $(seq 1 100); do [ -s \"$2/display\" ] && break; sleep 0.1; done\n"
          "  export DISPLAY=:$(head -n 1 \"$2/display\")\n"
          "  for i in $(seq 1 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done\n"
          "  xwininfo -root >/dev/null 2>&1 && break\n"
          "  kill $xpid\n"
          "done\n"
          "export XDG_CONFIG_HOME=\"$2\"\n"
          // The computer's units jump to their cells as in the other window tests; a script
          // that wants them to glide writes its own settings.
          "mkdir -p \"$2/DravelSoft\"\n"
          "[ -f \"$2/DravelSoft/Vorq.conf\" ] || "
          "printf '[General]\\nCompUgoki=0\\n' > \"$2/DravelSoft/Vorq.conf\"\n"
          "( %1 )\n"
          "status=$?\n"
          "kill $xpid\n"
          "exit $status\n")
          .arg(script);
  return RunProgram(
      QStringLiteral("sh"),
      {QStringLiteral("-c"), wrapper, QStringLiteral("sh"), QStringLiteral(VORQ_PROGRAM), folder},
      timeoutMs);
}

}  // namespace vorq::testing
