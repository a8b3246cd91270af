#pragma once

// The program's fonts: every window writes Japanese in IPA P Gothic (IPA Gothic when the
// proportional face is missing); the labels meant to look printed use IPA P Mincho.

#include <QFont>

namespace vorq {

void InstallJapaneseFonts();
QFont SerifFont(int pixelSize, bool bold = false);

}  // namespace vorq
