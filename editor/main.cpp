// edit: the map editor. Paints maps for Vorq and writes them as map files (*.tvm).

#include <QApplication>
#include <QScreen>
#include <cstdio>

#include "core/gui/qt_translations.h"
#include "core/version.h"
#include "editor/edit_options.h"
#include "editor/form1.h"

int main(int argc, char** argv) {
  // --version and a refused zoom answer without a display.
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  vorq::EditOptions options;
  QString message;
  if (!vorq::ReadEditOptions(args, options, message)) {
    std::fputs((message + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    return 2;
  }
  if (options.Version) {
    std::printf("edit %s\n", vorq::kVersionText);
    return 0;
  }
  QApplication app(argc, argv);
  // The desktop entry the window belongs to, so the desktop shows its name and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("jp.dravelsoft.Vorq.Edit"));
  // The file dialogs and the question's buttons speak Japanese, as the editor does.
  vorq::InstallQtJapanese(app);
  vorq::Form1 form;
  // --zoom holds for this start only; the menu's choice is kept.
  if (options.Zoom) form.SetZoom(*options.Zoom, false);
  // Centred on the screen at start.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    form.move(area.center() - QPoint(form.width() / 2, form.height() / 2));
  }
  form.show();
  form.imgMap->setFocus();
  return app.exec();
}
