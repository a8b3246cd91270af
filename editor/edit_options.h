#pragma once

// The editor's command line: edit [--version] [--zoom PERCENT]. Anything else is left to Qt
// (-platform, -geometry and the like).

#include <QString>
#include <QStringList>
#include <optional>

namespace vorq {

struct EditOptions {
  bool Version = false;
  std::optional<int> Zoom;  // --zoom: the zoom for this start only, 100 to 300
};

// Reads the arguments after the program's name ("--zoom 200" or "--zoom=200"); false, with
// the message to show, for a zoom it refuses, as the game refuses it.
bool ReadEditOptions(const QStringList& args, EditOptions& options, QString& message);

}  // namespace vorq
