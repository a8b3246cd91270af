/*
 * Builds the program's fonts from fixed pairs of families: the first family is used if it is
 * installed, otherwise the second, with a style hint as the last resort. InstallJapaneseFonts
 * changes the application-wide default, and the other functions each return a new font.
 */
#include "core/gui/app_fonts.h"

#include <QApplication>
#include <QStringList>

namespace vorq {

void InstallJapaneseFonts() {
  QFont f = QApplication::font();
  f.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
  f.setStyleHint(QFont::SansSerif);
  QApplication::setFont(f);
}

QFont GothicFont(int pixelSize, bool bold) {
  QFont f;
  f.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  return f;
}

QFont MinchoFont(int pixelSize, bool bold) {
  QFont f;
  f.setFamilies({QStringLiteral("IPAPMincho"), QStringLiteral("IPAMincho")});
  f.setStyleHint(QFont::Serif);
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  return f;
}

// Unlike the other two, this one is sized in points rather than pixels, and it is always bold.
QFont TitleFont(qreal pointSize) {
  QFont f;
  f.setFamilies({QStringLiteral("Roboto Condensed"), QStringLiteral("DejaVu Sans Condensed")});
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(pointSize);
  f.setBold(true);
  return f;
}

}  // namespace vorq
