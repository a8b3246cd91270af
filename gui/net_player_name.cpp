/*
 * Works out the name a player shows in a network game. A stored setting wins if anything is left
 * after net::CleanPlayerName. Otherwise the login name from the password database, or the USER
 * variable, goes through net::DefaultPlayerName. Storing keeps only names that survive the same
 * cleaning.
 */
#include "gui/net_player_name.h"

#include <pwd.h>
#include <unistd.h>

#include <string>

#include "core/gui/user_settings.h"
#include "net/net_address.h"

namespace vorq {

namespace {

std::string MachineUser() {
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_name != nullptr)
    return pw->pw_name;
  return qEnvironmentVariable("USER").toStdString();
}

}  // namespace

QString NetPlayerName() {
  if (const auto stored = ReadStoredSetting(kNetNameKey)) {
    const std::string name = net::CleanPlayerName(*stored);
    if (!name.empty()) return QString::fromStdString(name);
  }
  return QString::fromStdString(net::DefaultPlayerName(MachineUser()));
}

bool StoreNetPlayerName(const QString& typed) {
  const std::string name = net::CleanPlayerName(typed.toStdString());
  if (name.empty()) return false;
  StoreUserSetting(kNetNameKey, name);
  return true;
}

}  // namespace vorq
