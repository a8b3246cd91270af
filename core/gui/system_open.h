#pragma once

// Files and addresses opened with the system's own handler (a browser, a file viewer, a mail
// program), and what the player is told when the system has none: the file or the address
// itself, so that it can be opened by hand.

#include <QString>
#include <QUrl>

namespace vorq {

// Opens without waiting; false when the system could not open it.
bool OpenWithSystem(const QUrl& url);

// The message when that failed, naming the file or the address.
QString CannotOpenText(const QUrl& url);

}  // namespace vorq
