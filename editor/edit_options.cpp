/*
 * Scans the arguments once: --version sets Version, --zoom takes its value from the next argument
 * or from after '=', and everything else is passed over. A refused zoom stops the scan with the
 * message.
 */
#include "editor/edit_options.h"

#include "core/board_zoom.h"

namespace vorq {

bool ReadEditOptions(const QStringList& args, EditOptions& options, QString& message) {
  const QString zoom = QStringLiteral("--zoom");
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QStringLiteral("--version")) {
      options.Version = true;
      continue;
    }
    QString value;
    if (a == zoom) {
      // A trailing --zoom hands ZoomFromArgument an empty value.
      value = i + 1 < args.size() ? args[++i] : QString();
    } else if (a.startsWith(zoom + QLatin1Char('='))) {
      value = a.mid(zoom.size() + 1);
    } else {
      continue;
    }
    options.Zoom = ZoomFromArgument(value.toStdString());
    if (!options.Zoom) {
      message = QStringLiteral("拡大率（--zoom）は 100 から 300 までの整数です: %1").arg(value);
      return false;
    }
  }
  return true;
}

}  // namespace vorq
