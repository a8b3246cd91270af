// edit: the map editor. Paints maps for Vorq and writes them as map files (*.tvm).

#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <cstring>

#include "core/gui/qt_translations.h"
#include "core/version.h"
#include "editor/form1.h"

int main(int argc, char** argv) {
  // --version answers without a display.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("edit %s\n", vorq::kVersionText);
      return 0;
    }
  }
  QApplication app(argc, argv);
  // The desktop entry the window belongs to, so the desktop shows its name and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("jp.dravelsoft.Vorq.Edit"));
  // The file dialogs and the question's buttons speak Japanese, as the editor does.
  vorq::InstallQtJapanese(app);
  vorq::Form1 form;
  // Centred on the screen at start; the window cannot be resized.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    form.move(area.center() - QPoint(form.width() / 2, form.height() / 2));
  }
  form.show();
  form.imgMap->setFocus();
  return app.exec();
}
