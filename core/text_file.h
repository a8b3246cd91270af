#pragma once

// Every text file the game reads or writes goes through here: CP932 with CR LF on disk,
// UTF-8 inside; items separated by commas or line ends; numbers read by the number-prefix
// rule.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cp932.h"

namespace vorq {

// The number-prefix rule: blanks, tabs and line feeds anywhere are skipped; then the longest
// prefix that reads as a decimal number (sign, digits, fraction, exponent by E or D), or a
// hexadecimal number after "&H" or octal after "&O", gives the value; otherwise 0.
double NumberPrefix(std::string_view text);

// To the nearest whole number, a half going to the even neighbour.
double RoundHalfEven(double v);
int32_t RoundToLong(double v);

// The most a reader takes of a file unless it names a limit suited to its own file: plenty
// for the game's small text files, while a damaged or foreign file of any size never fills
// the memory or keeps the game busy.
inline constexpr size_t kTextFileLimit = size_t{1} << 20;

// Reads a whole file; nullopt when it cannot be opened or holds more than limit bytes (no
// more than limit + 1 bytes are read to find out).
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path,
                                         size_t limit = kTextFileLimit);

// Reads the first bytes of a file, at most limit of them; nullopt when it cannot be opened.
std::optional<std::string> ReadFileHead(const std::filesystem::path& path, size_t limit);

// Reads a CP932 text file as UTF-8; nullopt when it cannot be opened or holds more than
// limit bytes.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path,
                                        size_t limit = kTextFileLimit);

// ASCII letters to lower case; other bytes (and so every double-byte character) as they are.
std::string AsciiLower(std::string_view text);
// The text without blanks and tabs at either end.
std::string_view TrimBlanks(std::string_view text);

// Splits text into lines at CR LF, LF or CR. A final line without an ending counts too.
std::vector<std::string> SplitLines(std::string_view text);

// Reads items by the comma-separated input convention: items end at commas or line ends; an
// item in double quotes may hold commas and loses its quotes; blanks around an unquoted
// item are dropped.
class ItemReader {
 public:
  explicit ItemReader(std::string text) : m_text(std::move(text)) {}
  // The next item, or nullopt at the end of the text.
  std::optional<std::string> Next();
  bool AtEnd() const;

 private:
  std::string m_text;
  size_t m_pos = 0;
};

// An item that the comma convention reads back exactly as written without quotes: no comma
// or line end, and no blank or double quote where the reader would take it away.
bool ReadsBackPlain(std::string_view text);

// Writes items and lines; the text is converted to CP932 with CR LF when saved.
class TextWriter {
 public:
  // One item on its own line, as it is.
  void PlainLine(std::string_view text);
  // One item on its own line within double quotes.
  void QuotedLine(std::string_view text);
  // One text item on its own line: plain when it reads back so, else within double quotes.
  void TextLine(std::string_view text);
  const std::string& Text() const { return m_text; }
  // Writes to a temporary file beside the target and renames it over the target, so a
  // crash or a full disk never leaves a half-written file. Returns false on failure.
  bool Save(const std::filesystem::path& path) const;

 private:
  std::string m_text;
};

// Writes UTF-8 text as CP932 through a temporary file renamed over the target.
bool WriteTextFileAtomic(const std::filesystem::path& path, std::string_view utf8);

}  // namespace vorq
