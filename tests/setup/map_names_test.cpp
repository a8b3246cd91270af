/*
 * Checks how the map generator names and loads its data: which terrain a board counts as dominant,
 * how a name is assembled from word lists with a fixed number of random draws, and how
 * LoadGeneratorData reads the data folder and reports the file at fault. Boards are built from
 * per-code cell counts, names are drawn from marker word lists whose entries show which list was
 * used, and broken data comes from a copy of the real data files with one file removed or
 * rewritten.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "core/text_file.h"
#include "setup/map_generator.h"
#include "support/test_support.h"

namespace vorq::testing {
namespace {

// A board holding the given number of cells of each code, in any order.
GameState BoardOf(const std::map<int, int>& counts) {
  // Codes are written from cell 0 upward in ascending code order, because std::map iterates its
  // keys sorted; counts that do not add up to kCells fail the check below, and an overshoot would
  // write past the array.
  GameState s;
  int c = 0;
  for (auto [code, n] : counts) {
    for (int i = 0; i < n; ++i) s.Terrain[c++] = code;
  }
  EXPECT_EQ(c, kCells);
  return s;
}

TEST(DominantTerrain, PlainCountsHalfAndHighMountainsJoinTheMountains) {
  const struct {
    const char* what;
    std::map<int, int> counts;
    int expected;
  } cases[] = {
      {"120 plain count 60 against 70 forest",
       {{Plain, 120}, {Forest, 70}, {Sea, 50}, {Road, 60}},
       Forest},
      {"40 mountain and 20 high mountain count 40",
       {{Plain, 78},
        {Forest, 39},
        {Mountain, 40},
        {Sea, 39},
        {HighMountain, 20},
        {Road, 39},
        {NeutralCity, 39},
        {NeutralFactory, 6}},
       Mountain},
      {"30 mountain and 30 high mountain: 40 beats 30",
       {{Plain, 58},
        {Forest, 29},
        {Mountain, 30},
        {Sea, 29},
        {HighMountain, 30},
        {Road, 29},
        {NeutralCity, 29},
        {NeutralFactory, 29},
        {BlueFactory, 8},
        {RedFactory, 29}},
       Mountain},
      {"forest and sea tie: the lower code",
       {{Plain, 100}, {Forest, 60}, {Mountain, 20}, {Sea, 60}, {Road, 50}, {NeutralCity, 10}},
       Forest},
      {"high mountains alone outnumber what they add to the mountains",
       {{Plain, 100}, {HighMountain, 150}, {Forest, 50}},
       HighMountain},
      {"the sea", {{Plain, 100}, {Road, 60}, {Forest, 59}, {Sea, 81}}, Sea},
      {"a road network", {{Plain, 100}, {Road, 70}, {Forest, 65}, {Sea, 65}}, Road},
      // 101 / 2 = 50.5 goes to 50: forest's 51 wins.
      {"half a plain goes to the even neighbour (down)",
       {{Plain, 101}, {Forest, 51}, {Sea, 49}, {Road, 49}, {NeutralCity, 49}, {BlueCity, 1}},
       Forest},
      // 103 / 2 = 51.5 goes to 52 and ties with forest's 52: plain, the lower code.
      {"half a plain goes to the even neighbour (up)",
       {{Plain, 103}, {Forest, 52}, {Sea, 48}, {Road, 48}, {NeutralCity, 48}, {BlueCity, 1}},
       Plain},
  };
  // The case's `what` text is printed on failure, so each row only needs its counts and the code
  // expected to win.
  for (const auto& c : cases) EXPECT_EQ(DominantTerrain(BoardOf(c.counts)), c.expected) << c.what;
}

TEST(MakeMapName, FourWordsAfterNiGaWaFiveAfterWoDe) {
  // One marker word per list, so the name shows which lists were drawn from.
  WordLists w;
  const char* nouns[] = {"海N", "山N", "野N", "森N", "他N"};
  for (int i = 0; i < 5; ++i) w.Nouns[static_cast<size_t>(i)] = {nouns[i]};
  w.Adjectives = {"形"};
  w.Adverbs = {"副"};
  w.Verbs = {"動"};
  w.VerbEndings = {"尾"};
  // High mountain and road have no noun list of their own and share the fifth, so both expect the
  // same marker.
  const struct {
    int terrain;
    const char* noun;
  } boards[] = {{Sea, "海N"},    {Mountain, "山N"},     {Plain, "野N"},
                {Forest, "森N"}, {HighMountain, "他N"}, {Road, "他N"}};
  std::set<std::string> seen;
  for (const auto& b : boards) {
    GameState s;
    s.Terrain.fill(b.terrain);
    for (int seed = 1; seed <= 30; ++seed) {
      Random rng, after;
      rng.Seed(seed);
      after.Seed(seed);
      // The expected shape is adjective, noun, particle and adverb, followed by the verb only
      // after を or で; the verb-ending list never appears in a name built here.
      const std::string name = MakeMapName(s, w, rng);
      const std::string head = std::string("形") + b.noun;
      ASSERT_EQ(name.substr(0, head.size()), head);
      const std::string particle = name.substr(head.size(), std::string("に").size());
      const bool five = particle == "を" || particle == "で";
      EXPECT_EQ(name, head + particle + "副" + (five ? "動" : "")) << name;
      // A second generator seeded the same way and stepped five or four times must then give the
      // same next bits, which proves the name used exactly that many draws.
      for (int i = 0; i < (five ? 5 : 4); ++i) after.Next();
      EXPECT_EQ(rng.NextBits(), after.NextBits()) << name << ": draws made";
      seen.insert(particle);
    }
  }
  // Across six boards and thirty seeds, each of the five particles has to be chosen at least once.
  EXPECT_EQ(seen, (std::set<std::string>{"に", "が", "は", "を", "で"}));
}

// These are the ten files the generator reads; each broken-data case copies all of them before it
// changes one.
const char* const kDataFiles[] = {
    "parts.dat",       "FD_N_SEA.dat", "FD_N_MOUNTAIN.dat", "FD_N_PLAIN.dat", "FD_N_FOREST.dat",
    "FD_N_NORMAL.dat", "FD_ADV.dat",   "FD_VERB.dat",       "FD_VERBEND.dat", "FD_ADJ.dat"};

TEST(LoadGeneratorData, ReadsOurData) {
  TestGame t;
  // The error string starts out non-empty, so the later check shows that a successful load clears
  // it.
  std::string error = "stale";
  const auto data = LoadGeneratorData(t.game.DataDir(), error);
  ASSERT_TRUE(data) << error;
  EXPECT_EQ(error, "");
  EXPECT_GE(data->Pieces.size(), static_cast<size_t>(kPiecesDrawn));
  const auto& w = data->Words;
  for (const auto* list : {&w.Nouns[0], &w.Nouns[1], &w.Nouns[2], &w.Nouns[3], &w.Nouns[4],
                           &w.Adverbs, &w.Verbs, &w.Adjectives}) {
    EXPECT_GE(list->size(), 24u);  // enough that names rarely repeat
  }
  // Fixing the first adjective catches a list that is read in the wrong order or cut short at the
  // front.
  EXPECT_EQ(w.Adjectives[0], "蒼き");
  EXPECT_FALSE(w.VerbEndings.empty());
}

TEST(LoadGeneratorData, NamesTheFileThatIsMissingOrWrong) {
  TestGame t;
  const auto real = t.game.DataDir();
  // A well-formed piece line is five quoted rows of five digits, then a sixth quoted field, ending
  // in CRLF; twenty-one of these still fall short of the pieces the generator draws.
  const std::string goodPiece = "\"00000\",\"01110\",\"00000\",\"02220\",\"00000\",\"x\"\r\n";
  std::string parts21;
  for (int i = 0; i < 21; ++i) parts21 += goodPiece;
  const struct {
    const char* file;
    std::optional<std::string> text;  // none: the file is missing
    std::string expectedPart;
  } cases[] = {
      {"parts.dat", std::nullopt, "を読めません"},
      {"FD_N_FOREST.dat", std::nullopt, "を読めません"},
      {"FD_VERBEND.dat", std::nullopt, "を読めません"},
      {"FD_ADJ.dat", "\r\n\r\n", "に単語がありません"},
      {"FD_ADV.dat", "", "に単語がありません"},
      {"parts.dat", "", "パーツが0個しかありません"},
      {"parts.dat", parts21, "パーツが21個しかありません"},
      {"parts.dat", "\"00000\",\"01110\",\"00500\",\"02220\",\"00000\",\"x\"\r\n",
       "1番目のパーツが壊れています"},
      {"parts.dat", "\"00000\",\"0111\",\"00000\",\"02220\",\"00000\",\"x\"\r\n",
       "1番目のパーツが壊れています"},
      {"parts.dat", "\"00000\",\"01110\",\"00000\"\r\n", "途中で切れています"},
  };
  for (const auto& c : cases) {
    TempFolder tmp;
    // Each case starts from a complete copy of the real data, so the single altered file is the
    // only thing that can cause the failure.
    for (const char* f : kDataFiles) std::filesystem::copy_file(real / f, tmp.Path() / f);
    const auto target = tmp.Path() / c.file;
    // The target is removed first and written again only when the case supplies text, which is how
    // std::nullopt stands for a missing file.
    std::filesystem::remove(target);
    if (c.text) {
      ASSERT_TRUE(WriteTextFileAtomic(target, *c.text));
    }
    std::string error;
    EXPECT_FALSE(LoadGeneratorData(tmp.Path(), error)) << c.file;
    // The message has to contain both the full path of the file at fault and the phrase for that
    // kind of fault.
    EXPECT_NE(error.find(target.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.expectedPart), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace vorq::testing
