/*
 * Carries the game's text files between CP932 on disk and UTF-8 strings. Bounded reads build on
 * one another: ReadTextFile calls ReadFileBytes, which calls ReadFileHead. ItemReader walks
 * comma-and-line items with a cursor. TextWriter builds CR LF lines whose quoting ReadsBackPlain
 * chooses so that ItemReader gives each item back unchanged.
 */
#include "core/text_file.h"

#include "core/atomic_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace vorq {

double NumberPrefix(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  // Whitespace goes first, wherever it stands, so "1 2" reads as 12 and "& H1F" as hexadecimal 31;
  // a CR is not removed.
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') s.push_back(c);
  if (s.size() >= 2 && s[0] == '&') {
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
    if (kind == 'H' || kind == 'O') {
      const int base = kind == 'H' ? 16 : 8;
      double v = 0;
      for (size_t i = 2; i < s.size(); ++i) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        // Digits stop at the first one outside the base: "&O19" gives 1, because 9 is not octal,
        // and "&H" alone gives 0.
        if (d < 0 || d >= base) break;
        v = v * base + d;
      }
      return v;
    }
  }
  // Longest decimal prefix: sign, digits, fraction, exponent introduced by E or D.
  size_t i = 0;
  std::string num;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) num.push_back(s[i++]);
  size_t mantissaDigits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
    num.push_back(s[i++]);
    ++mantissaDigits;
  }
  if (i < s.size() && s[i] == '.') {
    num.push_back(s[i++]);
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
      num.push_back(s[i++]);
      ++mantissaDigits;
    }
  }
  // A lone sign or point, as in "-" or ".", has no digits and reads as 0 before any exponent is
  // looked at.
  if (mantissaDigits == 0) return 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    size_t j = i + 1;
    std::string exp = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp.push_back(s[j++]);
    size_t expDigits = 0;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
      exp.push_back(s[j++]);
      ++expDigits;
    }
    // An exponent marker without digits is left off, so "12E" reads as 12; a D marker is passed to
    // strtod as e.
    if (expDigits > 0) num += exp;
  }
  return std::strtod(num.c_str(), nullptr);
}

double RoundHalfEven(double v) {
  // 2.5 gives 2 and 3.5 gives 4.
  return std::nearbyint(v);
}  // default mode rounds to even

int32_t RoundToLong(double v) {
  const double r = RoundHalfEven(v);
  // The cast is undefined outside the 32-bit range, so results saturate: 3e9 gives INT32_MAX.
  if (!(r >= -2147483648.0)) return INT32_MIN;  // also NaN
  if (r > 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(r);
}

std::optional<std::string> ReadFileHead(const std::filesystem::path& path, size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  // Read in pieces: a large limit costs memory only for what the file really holds.
  constexpr size_t kPiece = 64 * 1024;
  while (bytes.size() < limit) {
    const size_t want = std::min(kPiece, limit - bytes.size());
    const size_t had = bytes.size();
    bytes.resize(had + want);
    in.read(bytes.data() + had, static_cast<std::streamsize>(want));
    bytes.resize(had + static_cast<size_t>(in.gcount()));
    // A short read sets failbit, and bytes has already been cut back to what gcount reported, so
    // it holds exactly the file.
    if (!in) break;
  }
  // Only a real read error fails; end of file sets failbit but not badbit.
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, size_t limit) {
  // Reading one byte past the limit tells a file of exactly limit bytes from a larger one. With a
  // limit of 16, up to 17 bytes are read and 17 is refused. At SIZE_MAX, limit + 1 would wrap to
  // 0.
  const size_t probe = limit < SIZE_MAX ? limit + 1 : limit;
  auto bytes = ReadFileHead(path, probe);
  if (!bytes || bytes->size() > limit) return std::nullopt;
  return bytes;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, size_t limit) {
  auto bytes = ReadFileBytes(path, limit);
  if (!bytes) return std::nullopt;
  return Cp932ToUtf8(*bytes);
}

std::string AsciiLower(std::string_view text) {
  std::string t(text);
  for (char& c : t) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return t;
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  // Empty or all-blank text gives an empty view; line ends are not trimmed.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  // Each ending closes a line, and an empty line between two endings gives an empty string, but a
  // final ending adds no empty last line: "a\r\n" gives one line, "a\n\nb" three.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

namespace {
bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}
}  // namespace

bool ItemReader::AtEnd() const {
  return m_pos >= m_text.size();
}

std::optional<std::string> ItemReader::Next() {
  // A trailing comma at the very end gives no empty item, but "a,\n" gives "a" and then an empty
  // item.
  if (AtEnd()) return std::nullopt;
  size_t p = m_pos;
  while (p < m_text.size() && (m_text[p] == ' ' || m_text[p] == '\t')) ++p;
  std::string item;
  // A quoted item has no escape: it ends at the next double quote, even across line ends. An
  // unclosed quote takes the rest of the text.
  if (p < m_text.size() && m_text[p] == '"') {
    ++p;
    while (p < m_text.size() && m_text[p] != '"') item.push_back(m_text[p++]);
    if (p < m_text.size()) ++p;  // closing quote
    // Anything up to the next comma or line end is dropped.
    while (p < m_text.size() && m_text[p] != ',' && !IsLineEnd(m_text[p])) ++p;
  } else {
    while (p < m_text.size() && m_text[p] != ',' && !IsLineEnd(m_text[p]))
      item.push_back(m_text[p++]);
    while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.pop_back();
  }
  // Exactly one separator is taken: a comma, CR LF as a pair, or a lone CR or LF. So a blank line
  // reads as one empty item.
  if (p < m_text.size()) {
    if (m_text[p] == ',') {
      ++p;
    } else if (m_text[p] == '\r') {
      ++p;
      if (p < m_text.size() && m_text[p] == '\n') ++p;
    } else {
      // Only LF is left here, since both loops above stop at a comma or a line end.
      ++p;
    }
  }
  m_pos = p;
  return item;
}

void TextWriter::PlainLine(std::string_view text) {
  m_text.append(text);
  m_text.append("\r\n");
}

void TextWriter::QuotedLine(std::string_view text) {
  m_text.push_back('"');
  m_text.append(text);
  m_text.append("\"\r\n");
}

void TextWriter::TextLine(std::string_view text) {
  if (ReadsBackPlain(text)) {
    PlainLine(text);
  } else {
    QuotedLine(text);
  }
}

bool ReadsBackPlain(std::string_view t) {
  if (t.find_first_of(",\r\n") != std::string_view::npos) return false;
  if (t.empty()) return true;
  const char first = t.front(), last = t.back();
  // A leading blank or quote would be taken by the reader and a trailing blank trimmed. An empty
  // text is written as an empty line and reads back empty.
  return first != ' ' && first != '\t' && first != '"' && last != ' ' && last != '\t';
}

bool TextWriter::Save(const std::filesystem::path& path) const {
  return WriteTextFileAtomic(path, m_text);
}

bool WriteTextFileAtomic(const std::filesystem::path& path, std::string_view utf8) {
  // The CP932 conversion happens only here, so TextWriter and other callers keep UTF-8 throughout.
  return WriteFileAtomic(path, Utf8ToCp932(utf8));
}

}  // namespace vorq
