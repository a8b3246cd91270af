#pragma once

// The name a player shows the other in a network game, kept in the settings ("NetName").
// Until one is stored it is the machine user's name.

#include <QString>

namespace vorq {

inline constexpr const char* kNetNameKey = "NetName";

// The stored name, cleaned; the machine user's name when none (or nothing usable) is stored.
QString NetPlayerName();
// Stores a name as typed, cleaned; false (and nothing stored) when nothing usable is left.
bool StoreNetPlayerName(const QString& typed);

}  // namespace vorq
