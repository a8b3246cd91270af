/*
 * Reads and writes the player's settings in QSettings under a fixed organisation and application
 * name, every value as text. ReadUserSettings turns the stored texts into settings through
 * ReadSettings. ApplyUserSettings then copies those switches into the game state.
 */
#include "core/gui/user_settings.h"

#include <QSettings>

namespace vorq {

namespace {

const QString kOrganisation = QStringLiteral("DravelSoft");
const QString kApplication = QStringLiteral("Vorq");

// A key never written gives nullopt, kept apart from a key stored as empty text.
std::optional<std::string> Stored(const QSettings& store, const char* key) {
  const QString k = QLatin1String(key);
  if (!store.contains(k)) return std::nullopt;
  return store.value(k).toString().toStdString();
}

}  // namespace

StoredSettings ReadStoredSettings() {
  // Each read opens a fresh store, so it sees every value written before by StoreUserSetting under
  // the same names.
  const QSettings store(kOrganisation, kApplication);
  StoredSettings t;
  t.Sound = Stored(store, kSoundKey);
  t.Battle = Stored(store, kBattleKey);
  t.Bgm = Stored(store, kBgmKey);
  t.SikouRutine = Stored(store, kThinkingKey);
  t.Tumeru = Stored(store, kTumeruKey);
  t.Yosoku = Stored(store, kForecastKey);
  t.KougekiHani = Stored(store, kDangerKey);
  t.SakusenSikou = Stored(store, kPlannerKey);
  return t;
}

UserSettings ReadUserSettings() {
  return ReadSettings(ReadStoredSettings());
}

void ApplyUserSettings(const UserSettings& settings, GameState& s) {
  s.SoundOn = settings.Sound;
  s.BattleDisplay = settings.Battle;
  // The game state holds the thinking routine as kTrue or kFalse rather than as a bool.
  s.ThinkingRoutine = settings.SikouRutine ? kTrue : kFalse;
  s.Tumeru = settings.Tumeru;
  s.ForecastShown = settings.Yosoku;
  s.DangerShown = settings.KougekiHani;
  s.PlannerThinking = settings.SakusenSikou;
}

void StoreUserSetting(const char* key, const std::string& value) {
  QSettings store(kOrganisation, kApplication);
  // The value is converted to a QString on the way in; ReadStoredSettings converts it back with
  // toStdString.
  store.setValue(QLatin1String(key), QString::fromStdString(value));
}

}  // namespace vorq
