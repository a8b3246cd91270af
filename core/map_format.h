#pragma once

// The map file (*.tvm), shared by the game and the map editor: header-only, so the editor
// links against nothing of the game.
//
// Line 1 is the map name, taken whole (commas included). Lines 2 to 16 are the rows 14 down
// to 0, one character per cell: the first character is column 19 (leftmost on screen), the
// last is column 0. Each character is the terrain code as one hexadecimal digit, written in
// capitals, read in either case. CP932 with CR LF on disk; UTF-8 here.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vorq::mapfile {

inline constexpr int kColumns = 20;
inline constexpr int kRows = 15;
inline constexpr int kCells = kColumns * kRows;
inline constexpr int kMaxCities = 25;
inline constexpr int kMaxFactories = 10;
// The longest map name the editor takes, in characters; save slots keep no longer a name.
inline constexpr int kMaxNameLength = 100;
// A map file holds a name line and fifteen grid lines, well under a kilobyte; readers refuse
// a file larger than this rather than read it whole.
inline constexpr size_t kMaxFileBytes = 64 * 1024;

// What a reader does with the rows of a file that ends early.
enum class MissingRows {
  RepeatLastLine,  // the game: the last grid line read fills the missing rows again
  Plain,           // the editor: missing rows are plain
};

struct Contents {
  std::string Name;
  std::array<int, kCells> Terrain{};
  // Something was wrong: a row was missing or a digit named a code without a tile (12 to 15).
  bool Damaged = false;
};

// Value of one grid character: 0..11 for a terrain code; anything else (codes 12 to 15,
// other characters) is plain, and codes 12 to 15 count as damage.
inline int GridValue(char ch, bool* damaged) {
  int v = -1;
  if (ch >= '0' && ch <= '9') v = ch - '0';
  if (ch >= 'A' && ch <= 'F') v = ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') v = ch - 'a' + 10;
  if (v < 0) return 0;
  if (v > 11) {
    if (damaged) *damaged = true;
    return 0;
  }
  return v;
}

// The characters of a UTF-8 line, one byte each: a character of several bytes (a damaged
// grid line) becomes "?", so the columns after it stay where they belong.
inline std::string OneBytePerCharacter(std::string_view line) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c >= 0xC0) {
      out.push_back('?');  // the lead byte of a longer character; its other bytes are skipped
    }
  }
  return out;
}

// Splits at CR LF, LF or CR.
inline std::array<std::string, 1 + kRows> FirstLines(std::string_view text, int* count) {
  std::array<std::string, 1 + kRows> lines{};
  int n = 0;
  size_t start = 0;
  for (size_t i = 0; i < text.size() && n < 1 + kRows; ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines[n++] = std::string(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (n < 1 + kRows && start < text.size()) lines[n++] = std::string(text.substr(start));
  *count = n;
  return lines;
}

// Reads the (UTF-8) text of a map file.
inline Contents Parse(std::string_view text, MissingRows rule) {
  Contents out;
  int count = 0;
  const auto lines = FirstLines(text, &count);
  if (count >= 1) out.Name = lines[0];
  std::string last;  // the last grid line read
  for (int k = 0; k < kRows; ++k) {
    const int row = kRows - 1 - k;
    std::string line;
    if (1 + k < count) {
      line = lines[1 + k];
      last = line;
    } else {
      out.Damaged = true;
      line = rule == MissingRows::RepeatLastLine ? last : std::string();
    }
    const std::string chars = OneBytePerCharacter(line);
    for (int col = 0; col < kColumns; ++col) {
      const size_t pos = static_cast<size_t>(kColumns - 1 - col);  // character 20 - col
      const char ch = pos < chars.size() ? chars[pos] : '0';
      out.Terrain[col + kColumns * row] = GridValue(ch, &out.Damaged);
    }
  }
  return out;
}

// The (UTF-8) text of a map file, lines ended by CR LF.
inline std::string Write(std::string_view name, const std::array<int, kCells>& terrain) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out(name);
  out += "\r\n";
  for (int row = kRows - 1; row >= 0; --row) {
    for (int col = kColumns - 1; col >= 0; --col)
      out += kDigits[terrain[col + kColumns * row] & 15];
    out += "\r\n";
  }
  return out;
}

inline int CountCities(const std::array<int, kCells>& terrain) {
  int n = 0;
  for (int t : terrain) n += (t >= 5 && t <= 7) ? 1 : 0;
  return n;
}

inline int CountFactories(const std::array<int, kCells>& terrain) {
  int n = 0;
  for (int t : terrain) n += (t >= 8 && t <= 10) ? 1 : 0;
  return n;
}

}  // namespace vorq::mapfile
