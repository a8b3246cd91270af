#pragma once

// The player's settings, kept per user as text under "DravelSoft" / "Vorq", and how their
// stored texts read: the five of the classic game, then the battle forecast and the danger
// zone. A first start finds none and plays with sound, battles, music, thinking windows and
// the forecast on, the danger zone off, at the full tile size. The store itself belongs to the
// windows; here is only what a stored text means.

#include <optional>
#include <string>
#include <string_view>

#include "core/game_state.h"

namespace vorq {

// The keys, as stored.
inline constexpr const char* kSoundKey = "Sound";
inline constexpr const char* kBattleKey = "Battle";
inline constexpr const char* kBgmKey = "Bgm";
inline constexpr const char* kThinkingKey = "SikouRutine";
inline constexpr const char* kTumeruKey = "Tumeru";
inline constexpr const char* kForecastKey = "Yosoku";       // 戦闘予測
inline constexpr const char* kDangerKey = "KougekiHani";    // 敵の攻撃範囲
inline constexpr const char* kPlannerKey = "SakusenSikou";  // 作戦参謀の思考

// The texts as the store holds them; nullopt for a key never written.
struct StoredSettings {
  std::optional<std::string> Sound, Battle, Bgm, SikouRutine, Tumeru, Yosoku, KougekiHani,
      SakusenSikou;
};

struct UserSettings {
  bool Sound = true;         // "Sound": "True" / "False"
  bool Battle = true;        // "Battle": "1" / "0"
  bool Bgm = true;           // "Bgm": "True" / "False"
  bool SikouRutine = true;   // "SikouRutine": "True" / "False"
  int Tumeru = 0;            // "Tumeru": pixels taken off the 32-pixel tile
  bool Yosoku = true;        // "Yosoku": "True" / "False"
  bool KougekiHani = false;  // "KougekiHani": "True" / "False"
  int SakusenSikou = 1;      // "SakusenSikou": 0 短い, 1 普通, 2 長い
};

// Sound is off only when its text is "False", in any case of letters.
bool ReadSound(const std::optional<std::string>& text);
// The battle display is off when the text's numeric value is 0, a text without a number
// included; absent, it is on.
bool ReadBattle(const std::optional<std::string>& text);
// "Bgm", "SikouRutine", "Yosoku" and "KougekiHani": "True" or "False" in any case, or a whole
// number (0 false, any other true); any other text counts as the default (true but for
// "KougekiHani").
bool ReadTruth(const std::optional<std::string>& text, bool fallback = true);
// "Tumeru": a whole number; absent, unreadable or beyond what the display-size dialog can
// store, 0 (the full tile).
int ReadTumeru(const std::optional<std::string>& text);

// "SakusenSikou": the digit 0, 1 or 2 (blanks around it allowed); anything else (a hand-edited
// value, none) is 1, the middle budget.
int ReadPlannerThinking(const std::optional<std::string>& text);

UserSettings ReadSettings(const StoredSettings& stored);

// How a flag is stored: "True" or "False".
std::string TruthText(bool on);
// How the battle display is stored: "1" or "0", the value of its check box.
std::string BattleText(bool on);

// --- the display-size dialog (表示サイズ変更) ---

inline constexpr const char* kDisplaySizeTitle = "表示サイズ変更";
// The prompt of its input box, lines separated by CR LF.
std::string DisplaySizePrompt();
inline constexpr const char* kRestartQuestion =
    "この設定はアプリケーションを再起動しないと反映されません。\r\n今すぐ再起動しますか？";
inline constexpr const char* kTooFarMessage = "そんな無茶な値はやめましょう。";

// A tile is drawn 32 + v pixels square for an answer v from -31 to 224.
inline constexpr int kSmallestAnswer = -31;
inline constexpr int kLargestAnswer = 224;

// The Tumeru an answer stores: minus its leading number (no number reads as 0), to the
// nearest whole number; nullopt for a value beyond -31 to 224, which stores nothing.
std::optional<int> TumeruFromAnswer(std::string_view answer);
// The text the input box starts with: the answer that gives the present tile.
std::string AnswerFromTumeru(int tumeru);

}  // namespace vorq
