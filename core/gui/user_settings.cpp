#include "core/gui/user_settings.h"

#include <QSettings>
#include <cmath>

#include "core/text_file.h"

namespace vorq {

namespace {

const QString kOrganisation = QStringLiteral("DravelSoft");
const QString kApplication = QStringLiteral("Vorq");

// "True"/"False" in any case; anything else keeps the default.
bool ReadFlag(QSettings& store, const char* key, bool fallback) {
  const QString v = store.value(QLatin1String(key)).toString().trimmed();
  if (v.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) return false;
  if (v.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) return true;
  return fallback;
}

}  // namespace

UserSettings ReadUserSettings() {
  QSettings store(kOrganisation, kApplication);
  UserSettings u;
  // Sound is off only when it reads "False"; the battle display only when it reads 0.
  u.Sound = ReadFlag(store, "Sound", true);
  const QString battle = store.value(QStringLiteral("Battle")).toString();
  if (!battle.isEmpty()) u.Battle = NumberPrefix(battle.toStdString()) != 0;
  u.Bgm = ReadFlag(store, "Bgm", true);
  u.SikouRutine = ReadFlag(store, "SikouRutine", true);
  const QString tumeru = store.value(QStringLiteral("Tumeru")).toString();
  if (!tumeru.isEmpty()) {
    const double v = NumberPrefix(tumeru.toStdString());
    // The display-size dialog keeps tiles between 1 and 256 pixels.
    if (v >= -224 && v <= 31) u.Tumeru = RoundToLong(v);
  }
  return u;
}

void ApplyUserSettings(const UserSettings& settings, GameState& s) {
  s.SoundOn = settings.Sound;
  s.BattleDisplay = settings.Battle;
  s.ThinkingRoutine = settings.SikouRutine ? kTrue : kFalse;
  s.Tumeru = settings.Tumeru;
}

void StoreUserSetting(const char* key, const std::string& value) {
  QSettings store(kOrganisation, kApplication);
  store.setValue(QLatin1String(key), QString::fromStdString(value));
}

}  // namespace vorq
