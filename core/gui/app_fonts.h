#pragma once

// The program's fonts: every window writes Japanese in IPA P Gothic (IPA Gothic when the
// proportional face is missing); the labels meant to look printed use IPA P Mincho.

#include <QFont>

namespace vorq {

void InstallJapaneseFonts();
// IPA P Gothic of a pixel size.
QFont GothicFont(int pixelSize, bool bold = false);
// IPA P Mincho of a pixel size, the serif of the printed-looking labels.
QFont MinchoFont(int pixelSize, bool bold = false);

}  // namespace vorq
