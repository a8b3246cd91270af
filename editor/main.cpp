// edit: the map editor. Paints maps for Vorq and writes them as map files (*.tvm).

#include <QApplication>
#include <QScreen>

#include "core/gui/qt_translations.h"
#include "editor/form1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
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
