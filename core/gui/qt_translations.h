#pragma once

// Qt's own words in Japanese: the standard buttons of the message boxes (はい, いいえ,
// キャンセル), the file dialogs ("名前を付けて保存", "ファイルの場所") and the like, from Qt's
// translations as the system installs them (Debian's qt6-translations-l10n). Header-only, so
// the map editor shares it without linking to the game's libraries.

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vorq {

// Loads Qt's Japanese translations into the application; nullptr when they are not installed
// (Qt's words then stay English). The translator belongs to the application.
inline QTranslator* InstallQtJapanese(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                        QStringLiteral("_"), folder)) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}

}  // namespace vorq
