// Qt's own words (standard buttons, file dialogs) in Japanese, as the game and the editor
// set their applications up.

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTranslator>

#include "gui/start_options.h"

namespace vorq {
namespace {

TEST(QtWords, StandardButtonsAndFileDialogsSpeakJapanese) {
  PrepareApplication(*qApp);
  const auto translators = qApp->findChildren<QTranslator*>();
  ASSERT_FALSE(translators.isEmpty()) << "Qt's translations (qt6-translations-l10n) are missing";

  QMessageBox box(QMessageBox::Question, QStringLiteral("Vorq"), QStringLiteral("?"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
  // はい, いいえ, キャンセル ("OK" stays OK in Japanese too).
  for (const auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
    const QString text = box.button(b)->text();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("[^\\x{0}-\\x{7F}]"))))
        << text.toStdString();
  }

  QFileDialog dialog(nullptr, QString(), QDir::tempPath());
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
  ASSERT_NE(lookIn, nullptr);
  EXPECT_NE(lookIn->text(), QStringLiteral("Look in:"));
  EXPECT_NE(dialog.windowTitle(), QStringLiteral("Save As"));

  for (QTranslator* t : translators) QCoreApplication::removeTranslator(t);
  qDeleteAll(translators);
}

}  // namespace
}  // namespace vorq
