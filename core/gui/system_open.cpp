/*
 * Opens files and addresses with the desktop's handler through QDesktopServices and words the
 * Japanese message shown when that fails.
 */
#include "core/gui/system_open.h"

#include <QDesktopServices>
#include <QDir>

namespace vorq {

bool OpenWithSystem(const QUrl& url) {
  return QDesktopServices::openUrl(url);
}

// Local files are named with native separators, mailto addresses by their path, anything else by
// the whole URL.
QString CannotOpenText(const QUrl& url) {
  if (url.isLocalFile()) {
    return QStringLiteral(
               "「%1」を開けませんでした。ブラウザなどでこのファイルを直接開いてください。")
        .arg(QDir::toNativeSeparators(url.toLocalFile()));
  }
  if (url.scheme() == QLatin1String("mailto")) {
    return QStringLiteral("メールソフトを起動できませんでした。%1 宛てにメールをお送りください。")
        .arg(url.path());
  }
  return QStringLiteral("「%1」を開けませんでした。ブラウザでこのアドレスを直接開いてください。")
      .arg(url.toString());
}

}  // namespace vorq
