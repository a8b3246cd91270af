// The files generation reads once: the terrain pieces and the nine word lists.

#include <string_view>

#include "core/text_file.h"
#include "setup/map_generator.h"

namespace vorq {

namespace {
constexpr int kItemsPerPiece = 6;  // five rows, then the piece's name (not used)

std::vector<std::string> Items(const std::string& text) {
  ItemReader reader(text);
  std::vector<std::string> items;
  while (auto item = reader.Next()) items.push_back(std::move(*item));
  // Blank lines at the end of the file are not items.
  while (!items.empty() && items.back().empty()) items.pop_back();
  return items;
}

bool LoadPieces(const std::filesystem::path& path, GeneratorData& data, std::string& error) {
  const std::string file = "地形パーツのファイル「" + path.string() + "」";
  const auto text = ReadTextFile(path);
  if (!text) {
    error = file + "を読めません。マップを生成できません。";
    return false;
  }
  const auto items = Items(*text);
  // Only whole records are counted here; a leftover partial record is reported after the full
  // records have been checked. Example: 33 items give 5 records with 3 left over.
  const size_t records = items.size() / kItemsPerPiece;
  for (size_t r = 0; r < records; ++r) {
    std::array<std::string, 5> piece;
    for (size_t k = 0; k < 5; ++k) {
      piece[k] = items[r * kItemsPerPiece + k];
      // Only the five rows are checked; the sixth item, the name, is skipped.
      if (!IsPieceRow(piece[k])) {
        error = file + "の" + std::to_string(r + 1) +
                "番目のパーツが壊れています（各行は0〜4の数字5桁です）。マップを生成できません。";
        return false;
      }
    }
    // Pieces are appended even when a later check fails; the caller then drops the data along with
    // the nullopt.
    data.Pieces.push_back(piece);
  }
  if (items.size() % kItemsPerPiece != 0) {
    error = file + "の最後のパーツが途中で切れています。マップを生成できません。";
    return false;
  }
  // kPiecesDrawn sets the minimum, so a file with fewer pieces than generation draws is refused.
  if (records < static_cast<size_t>(kPiecesDrawn)) {
    error = file + "にパーツが" + std::to_string(records) + "個しかありません（" +
            std::to_string(kPiecesDrawn) + "個以上必要です）。マップを生成できません。";
    return false;
  }
  return true;
}

bool LoadWords(const std::filesystem::path& path, std::vector<std::string>& words,
               std::string& error) {
  const std::string file = "単語ファイル「" + path.string() + "」";
  const auto text = ReadTextFile(path);
  if (!text) {
    error = file + "を読めません。マップを生成できません。";
    return false;
  }
  for (auto& item : Items(*text)) {
    // Empty items inside the list are dropped as well, so a file of only blank lines ends in the
    // empty-list error.
    if (!item.empty()) words.push_back(std::move(item));
  }
  if (words.empty()) {
    error = file + "に単語がありません。マップを生成できません。";
    return false;
  }
  return true;
}
}  // namespace

// Pieces hold natural terrain only (digits 0 to 4): cities, factories and roads come from the
// generator alone, which keeps their number within the board's limits.
bool IsPieceRow(std::string_view row) {
  if (row.size() != 5) return false;
  for (char ch : row) {
    if (ch < '0' || ch > '4') return false;
  }
  return true;
}

std::optional<GeneratorData> LoadGeneratorData(const std::filesystem::path& dataDir,
                                               std::string& error) {
  GeneratorData data;
  WordLists& w = data.Words;
  // Each file fills its own list through a pointer into data.Words, so adding a list means adding
  // one more row here.
  const std::pair<const char*, std::vector<std::string>*> lists[] = {
      {"FD_N_SEA.dat", &w.Nouns[0]},    {"FD_N_MOUNTAIN.dat", &w.Nouns[1]},
      {"FD_N_PLAIN.dat", &w.Nouns[2]},  {"FD_N_FOREST.dat", &w.Nouns[3]},
      {"FD_N_NORMAL.dat", &w.Nouns[4]}, {"FD_ADV.dat", &w.Adverbs},
      {"FD_VERB.dat", &w.Verbs},        {"FD_VERBEND.dat", &w.VerbEndings},
      {"FD_ADJ.dat", &w.Adjectives},
  };
  for (const auto& [file, list] : lists) {
    // The first file that fails stops the load and leaves its message in error; later files are
    // not read.
    if (!LoadWords(dataDir / file, *list, error)) return std::nullopt;
  }
  // The pieces file is read last, after all nine word lists.
  if (!LoadPieces(dataDir / "parts.dat", data, error)) return std::nullopt;
  // error is cleared on success, so it holds text only after a failed load.
  error.clear();
  return data;
}

}  // namespace vorq
