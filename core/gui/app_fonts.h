#pragma once

// The program's fonts: every window writes Japanese in IPA P Gothic (IPA Gothic when the
// proportional face is missing); the labels meant to look printed use IPA P Mincho; the
// title's name and words are set in a heavy condensed face, Roboto Condensed Bold.

#include <QFont>

namespace vorq {

void InstallJapaneseFonts();
// IPA P Gothic of a pixel size.
QFont GothicFont(int pixelSize, bool bold = false);
// IPA P Mincho of a pixel size, the serif of the printed-looking labels.
QFont MinchoFont(int pixelSize, bool bold = false);
// The title's heavy condensed face (Roboto Condensed, always bold) of a point size.
QFont TitleFont(qreal pointSize);

}  // namespace vorq
