#include "rules/campaign_progress.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/cp932.h"
#include "core/text_file.h"

namespace vorq {

namespace {

// The scrambling of the progress file. Each position i (from 1) has a key digit k(i) of
// ProgressKey (0 beyond its end) and a multiplier m(i) = 2 + (3 × i) mod 8, which runs
// through 5, 8, 3, 6, 9, 4, 7, 2 and over again. A file digit is the last digit of
// kAddend + d × m(i) − k(i); the addend keeps that value above zero.
constexpr char kProgressKey[] = "58213907462185093746120398475";  // 29 digits
constexpr int kAddend = 40;
constexpr const char* kInitialProgress = "11111111111";
constexpr size_t kRegions = 11;
constexpr size_t kProgressBytes = 1024;

int KeyDigit(size_t i) {
  const size_t len = sizeof(kProgressKey) - 1;
  return i >= 1 && i <= len ? kProgressKey[i - 1] - '0' : 0;
}

int Multiplier(size_t i) {
  return 2 + static_cast<int>((3 * i) % 8);
}

// The numeric value of one character of the file or of the progress text.
int DigitValue(char c) {
  return static_cast<int>(NumberPrefix(std::string(1, c)));
}

std::filesystem::path ProgressFile(const Game& game) {
  return game.UserFile("savedat");
}

}  // namespace

std::string EncodeProgress(const std::string& progress) {
  std::string out;
  for (size_t i = 1; i <= progress.size(); ++i) {
    const int d = DigitValue(progress[i - 1]);
    const int v = kAddend + d * Multiplier(i) - KeyDigit(i);
    out.push_back(static_cast<char>('0' + ((v % 10) + 10) % 10));
  }
  return out;
}

std::string DecodeProgress(const std::string& file) {
  std::string out;
  for (size_t i = 1; i <= file.size(); ++i) {
    const int e = DigitValue(file[i - 1]);
    const double v = static_cast<double>(((e + KeyDigit(i)) % 10 + 10) % 10) / Multiplier(i);
    // The value written with up to 15 significant digits; its last character is the region's
    // mark. A digit changed by hand mostly gives a fraction that ends in neither 0 nor 1.
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", v);
    const std::string s(text);
    out.push_back(s.empty() ? '?' : s.back());
  }
  return out;
}

void LoadCampaignProgress(Game& game) {
  GameState& s = game.S;
  // The progress is the file's first item, a dozen characters: only the beginning of the
  // file is read, and a first item longer than that reads as a tampered one.
  const auto head = ReadFileHead(ProgressFile(game), kProgressBytes);
  std::optional<std::string> item;
  if (head) item = ItemReader(Cp932ToUtf8(*head)).Next();
  if (!item || item->empty()) {
    // No campaign played yet: start from the beginning without a word.
    s.CampaignProgress = kInitialProgress;
    return;
  }
  const std::string progress = DecodeProgress(*item);
  // We always write one digit per region; a text of another length was edited by hand or
  // damaged and is treated like any other tampering.
  bool good = progress.size() == kRegions;
  for (char c : progress) good = good && (c == '0' || c == '1');
  if (good) {
    s.CampaignProgress = progress;
    return;
  }
  game.View.ShowMessage("キャンペーンデータが改ざんされています。\n初期状態に戻します。");
  s.CampaignProgress = kInitialProgress;
  SaveCampaignProgress(game);
}

bool SaveCampaignProgress(Game& game) {
  return WriteTextFileAtomic(ProgressFile(game), EncodeProgress(game.S.CampaignProgress) + "\r\n");
}

void ClearCampaignProgress(Game& game) {
  if (!game.View.AskYesNo("｢キャンペーンのデータ｣を消去します。\nよろしいですか?")) return;
  // The file of the program's data folder, wherever the program was started from; a file
  // that is already gone is fine.
  std::error_code ec;
  std::filesystem::remove(ProgressFile(game), ec);
  LoadCampaignProgress(game);
}

}  // namespace vorq
