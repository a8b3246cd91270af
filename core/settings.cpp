/*
 * Turns each stored setting text into its value, and back into stored text; each reader has its
 * own rule for a missing or unreadable text, and ReadSettings applies them key by key. The
 * display-size dialog's answer v is stored as Tumeru -v, so answer 3 stores Tumeru -3 and
 * AnswerFromTumeru(-3) gives back "3".
 */
#include "core/settings.h"

#include <cctype>
#include <cmath>

#include "core/text_file.h"

namespace vorq {

namespace {

// A text that is a whole number and nothing else (an optional sign, then digits).
std::optional<long long> WholeNumber(std::string_view text) {
  const std::string t(TrimBlanks(text));
  size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  // At most 12 digits after the sign keeps std::stoll from overflowing; an empty text or a lone
  // sign is not a number.
  if (i >= t.size() || t.size() - i > 12) return std::nullopt;
  for (size_t j = i; j < t.size(); ++j) {
    if (!std::isdigit(static_cast<unsigned char>(t[j]))) return std::nullopt;
  }
  return std::stoll(t);
}

}  // namespace

bool ReadSound(const std::optional<std::string>& text) {
  return !(text && AsciiLower(*text) == "false");
}

bool ReadBattle(const std::optional<std::string>& text) {
  if (!text) return true;
  return NumberPrefix(*text) != 0;
}

bool ReadTruth(const std::optional<std::string>& text, bool fallback) {
  if (!text) return fallback;
  const std::string t = AsciiLower(TrimBlanks(*text));
  if (t == "true") return true;
  if (t == "false") return false;
  // A whole number such as "2" or "-1" reads true and "0" false; "1.5" is not whole and falls
  // back.
  if (const auto n = WholeNumber(t)) return *n != 0;
  return fallback;
}

int ReadTumeru(const std::optional<std::string>& text) {
  if (!text) return 0;
  const double v = NumberPrefix(*text);
  // A hand-edited value beyond what the dialog stores would make tiles of no size at all.
  if (!(v >= -kLargestAnswer && v <= -kSmallestAnswer)) return 0;
  return RoundToLong(v);
}

int ReadPlannerThinking(const std::optional<std::string>& text) {
  if (!text) return 1;
  // The menu stores a single digit; a text without a number must not read as 0 (短い).
  std::string digits;
  for (const char c : *text) {
    if (c != ' ' && c != '\t') digits += c;
  }
  // Blanks are dropped anywhere, not only trimmed, so " 2 " gives 2, while "02" or "2.0" give 1.
  return digits == "0" ? 0 : digits == "2" ? 2 : 1;
}

UserSettings ReadSettings(const StoredSettings& stored) {
  UserSettings u;
  u.Sound = ReadSound(stored.Sound);
  u.Battle = ReadBattle(stored.Battle);
  u.Bgm = ReadTruth(stored.Bgm);
  u.SikouRutine = ReadTruth(stored.SikouRutine);
  u.Tumeru = ReadTumeru(stored.Tumeru);
  u.Yosoku = ReadTruth(stored.Yosoku, true);
  u.KougekiHani = ReadTruth(stored.KougekiHani, false);
  u.SakusenSikou = ReadPlannerThinking(stored.SakusenSikou);
  return u;
}

std::string TruthText(bool on) {
  return on ? "True" : "False";
}

std::string BattleText(bool on) {
  return on ? "1" : "0";
}

std::string DisplaySizePrompt() {
  return "0を入力するとデフォルトの状態(32*32)で、-1を入力すると地形の区切り線が消えます。\r\n"
         "負の数を入れるとどんどん小さくなり、正の数を入れると大きくなります。\r\n"
         "たとえば、3を入れれば一マスが32*32ドットから35*35ドットになります。"
         "-3なら29*29ドットになります。\r\n"
         "論より証拠、やって見ましょう。\r\n"
         "\r\n";
}

std::optional<int> TumeruFromAnswer(std::string_view answer) {
  const double v = NumberPrefix(answer);
  // The range test is on the answer before negation: 225 or -32 gives nullopt.
  if (v < kSmallestAnswer || v > kLargestAnswer) return std::nullopt;
  const int tumeru = RoundToLong(-v);
  return tumeru == 0 ? 0 : tumeru;  // no "-0"
}

std::string AnswerFromTumeru(int tumeru) {
  return std::to_string(-tumeru);
}

}  // namespace vorq
