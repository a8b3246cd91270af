/*
 * Tests the text helpers against tables of inputs and expected results: number-prefix parsing,
 * halves-to-even rounding, the comma-separated item reader, and whole-file reading and writing. A
 * file saved with TextWriter is read back three ways: raw bytes with ReadFileBytes, decoded text
 * with ReadTextFile, and items through ItemReader. The size-limit cases show that a file over its
 * limit is refused whole, while ReadFileHead reads the start of a file of any size.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/text_file.h"
#include "support/test_support.h"

namespace vorq {
namespace {

struct PrefixCase {
  const char* text;
  double value;
};

// Spaces, tabs and newlines between digits are skipped, so "1\t0\n0" reads as 100. D works as an
// exponent marker like E, and &h and &o introduce hex and octal. A prefix with no digits, such as
// "&H", "-" or ".", reads as 0.
TEST(NumberPrefix, ReadsTheLongestNumberPrefix) {
  const PrefixCase cases[] = {
      {" 1 2 3", 123},   {"1D2", 100},   {"1e2", 100},  {"&hff", 255},    {"&HFF", 255},
      {"&O17", 15},      {"&o17", 15},   {"-.5", -0.5}, {"12abc", 12},    {"abc", 0},
      {"", 0},           {"3.25", 3.25}, {"+7", 7},     {"1\t0\n0", 100}, {"5E", 5},
      {"2.5e-1x", 0.25}, {"&H", 0},      {"-", 0},      {".", 0},         {"&hG", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NumberPrefix(c.text), c.value) << c.text;
}

// Only exact halves go to the even neighbour, for example 2.5 to 2, 3.5 to 4 and 984.5 to 984.
// Other values go to the nearest integer, so 2.6 gives 3.
TEST(NumberPrefix, RoundsHalvesToEven) {
  const std::pair<double, int> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0},
                                          {1.5, 2}, {2.4, 2}, {2.6, 3},   {984.5, 984}};
  for (auto [v, r] : cases) EXPECT_EQ(RoundToLong(v), r) << v;
}

TEST(ItemReader, FollowsTheCommaConvention) {
  // Unquoted items lose their surrounding spaces, and a quoted item keeps its comma. Text after a
  // closing quote is dropped, so "e"x gives e. CR LF ends an item as a comma does, and the blank
  // line yields the empty item.
  ItemReader r("a, b ,\"c,d\"  ,\"e\"x,f\r\n 1 \r\n\r\n\"last\"\r\n");
  std::vector<std::string> items;
  while (auto it = r.Next()) items.push_back(*it);
  const std::vector<std::string> want = {"a", "b", "c,d", "e", "f", "1", "", "last"};
  EXPECT_EQ(items, want);
}

TEST(TextFile, RoundTripsCp932WithCrLf) {
  testing::TempFolder tmp;
  TextWriter w;
  w.PlainLine("半島での戦い");
  w.QuotedLine("：,x");
  ASSERT_TRUE(w.Save(tmp.Path() / "f.txt"));
  auto bytes = ReadFileBytes(tmp.Path() / "f.txt");
  ASSERT_TRUE(bytes);
  // "：" is 81 46 in CP932 and lines end with CR LF.
  EXPECT_NE(bytes->find("\x81\x46,x\"\r\n"), std::string::npos);
  auto text = ReadTextFile(tmp.Path() / "f.txt");
  ItemReader r(*text);
  EXPECT_EQ(*r.Next(), "半島での戦い");
  EXPECT_EQ(*r.Next(), "：,x");
  EXPECT_FALSE(r.Next());
  // Save leaves no .tmp file beside the target once it has written it.
  EXPECT_FALSE(std::filesystem::exists(tmp.Path() / "f.txt.tmp"));
}

TEST(TextFile, MissingFileReadsAsNothing) {
  EXPECT_FALSE(ReadTextFile("/nonexistent/vorq/file"));
  EXPECT_FALSE(ReadFileHead("/nonexistent/vorq/file", 10));
}

TEST(TextFile, AFileLargerThanItsLimitIsRefusedWhole) {
  testing::TempFolder tmp;
  const auto path = tmp.Path() / "f.txt";
  const struct {
    size_t size, limit;
    bool read;
  } cases[] = {
      {0, 0, true},           {10, 10, true},
      {11, 10, false},        {kTextFileLimit, kTextFileLimit, true},
      {100000, 99999, false},
  };
  for (const auto& c : cases) {
    { std::ofstream(path, std::ios::binary) << std::string(c.size, 'a'); }
    // A size equal to the limit is read; one byte more gives nothing rather than a truncated read.
    const auto bytes = ReadFileBytes(path, c.limit);
    EXPECT_EQ(bytes.has_value(), c.read) << c.size << " " << c.limit;
    if (bytes) {
      EXPECT_EQ(bytes->size(), c.size);
    }
    EXPECT_EQ(ReadTextFile(path, c.limit).has_value(), c.read) << c.size << " " << c.limit;
  }
  // Readers that name no limit of their own get one suited to small text files.
  { std::ofstream(path, std::ios::binary) << std::string(kTextFileLimit + 1, 'a'); }
  EXPECT_FALSE(ReadTextFile(path));
  // The beginning of a file of any size.
  EXPECT_EQ(ReadFileHead(path, 3), "aaa");
  // Asking for more than the file holds returns the whole file, not an error.
  EXPECT_EQ(ReadFileHead(path, kTextFileLimit + 5)->size(), kTextFileLimit + 1);
}

}  // namespace
}  // namespace vorq
