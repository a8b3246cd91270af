// The arena program run as a user runs it: exit statuses, messages and what it prints.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/program_folder.h"
#include "core/text_file.h"
#include "support/test_support.h"

namespace vorq {
namespace {

using testing::TempFolder;

// Status stays -1 when the program could not be started or did not exit normally. Out and Err hold
// its standard output and standard error.
struct Outcome {
  int Status = -1;
  std::string Out;
  std::string Err;
};

// Wraps an argument in single quotes for the shell and writes each quote inside it as '\'' so the
// argument passes through unchanged, e.g. it's becomes 'it'\''s'.
std::string Quoted(const std::string& arg) {
  std::string out = "'";
  for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

Outcome RunArena(const std::vector<std::string>& args) {
  // One temporary folder serves every run in the process, so each run overwrites the same stderr
  // file.
  static TempFolder tmp;
  const auto errFile = tmp.Path() / "stderr.txt";
  std::string command = Quoted((ProgramFolder() / "vorq-arena").string());
  for (const auto& a : args) command += " " + Quoted(a);
  // Standard error goes to that file and standard input comes from /dev/null, so no run waits for
  // input.
  command += " 2>" + Quoted(errFile.string()) + " </dev/null";
  Outcome o;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return o;
  char buf[4096];
  size_t n = 0;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) o.Out.append(buf, n);
  const int status = pclose(pipe);
  o.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  o.Err = ReadFileBytes(errFile).value_or("");
  return o;
}

std::string Preset(const char* file) {
  return (ProgramFolder() / "data" / file).string();
}

// The lines of a run without the times, which differ from run to run.
std::string WithoutTimes(const std::string& out) {
  // Removes each ,"ms":{...} or ,"timing":{...} object and allows at most one nested object inside
  // it.
  static const std::regex times(",\"(ms|timing)\":\\{[^}]*(\\{[^}]*\\})?[^}]*\\}");
  return std::regex_replace(out, times, "");
}

TEST(ArenaProgram, RefusesBadCommandLinesAndMapsWithStatusTwo) {
  TempFolder tmp;
  const auto empty = tmp.Path() / "empty.tvm";
  const auto prose = tmp.Path() / "prose.tvm";
  const auto lonely = tmp.Path() / "lonely.tvm";
  ASSERT_TRUE(WriteTextFileAtomic(empty, ""));
  ASSERT_TRUE(WriteTextFileAtomic(prose, "地図ではない\r\nただの文章です。\r\n"));
  std::string oneSide = "ひとり\r\n";
  // Row 14 matches the row that ReadArenaMap refuses with RED holding no city, so this map is
  // refused for what it holds rather than for its form.
  for (int k = 0; k < kRows; ++k)
    oneSide += std::string(k == 14 ? "00000000000000600000" : "00000000000000000000") + "\r\n";
  ASSERT_TRUE(WriteTextFileAtomic(lonely, oneSide));
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  } cases[] = {
      {{"--map", tmp.Path().string()}, tmp.Path().string()},
      {{"--map", empty.string()}, empty.string()},
      {{"--map", prose.string()}, prose.string()},
      {{"--map", lonely.string()}, lonely.string()},
      {{"--map", (tmp.Path() / "missing.tvm").string()}, "missing.tvm"},
      {{"--seed", "2147483647", "--games", "2"}, "2147483647"},
      {{"--games", "-3"}, "--games"},
      {{"--blue", "person"}, "person"},
      {{"--json", "--frobnicate"}, "--frobnicate"},
  };
  // Every refusal must exit with status 2, name the offending path or argument on standard error
  // and print nothing on standard output.
  for (const auto& c : cases) {
    const Outcome o = RunArena(c.args);
    EXPECT_EQ(o.Status, 2) << ::testing::PrintToString(c.args);
    EXPECT_NE(o.Err.find(c.mentions), std::string::npos) << o.Err;
    EXPECT_EQ(o.Out, "");
  }
  // --help is the one case here that succeeds, and its text must describe the exit statuses.
  const Outcome help = RunArena({"--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_NE(help.Out.find("exit status"), std::string::npos);
}

TEST(ArenaProgram, OneThreadAndTwoGiveTheSameGames) {
  const std::vector<std::string> args = {
      "--map", Preset("Futago.tvm"), "--games", "3",      "--swap",  "--rotate", "--seed",
      "5",     "--max-turns",        "60",      "--json", "--check", "--quiet"};
  // The two runs differ only in --jobs, so any difference left after the times are removed comes
  // from running games in parallel.
  auto one = args, two = args;
  one.insert(one.end(), {"--jobs", "1"});
  two.insert(two.end(), {"--jobs", "2"});
  const Outcome a = RunArena(one), b = RunArena(two);
  ASSERT_EQ(a.Status, 0) << a.Err;
  ASSERT_EQ(b.Status, 0) << b.Err;
  // The line count fixes how many lines are printed, and the first "ms" must open the object whose
  // first key is blue.
  EXPECT_EQ(std::count(a.Out.begin(), a.Out.end(), '\n'), 13);
  EXPECT_EQ(a.Out.find("\"ms\""), a.Out.find("\"ms\":{\"blue\""));
  EXPECT_EQ(WithoutTimes(a.Out), WithoutTimes(b.Out));
  // The output does contain times, so the comparison above is not vacuous.
  EXPECT_NE(WithoutTimes(a.Out), a.Out);
}

TEST(ArenaProgram, GeneratedMapsGiveTheSameGamesOnOneThreadAndTwo) {
  const std::vector<std::string> args = {"--generate", "350:41..42",  "--rotate", "--seed",
                                         "9",          "--max-turns", "40",       "--json",
                                         "--check",    "--quiet"};
  auto one = args, two = args;
  one.insert(one.end(), {"--jobs", "1"});
  two.insert(two.end(), {"--jobs", "2"});
  const Outcome a = RunArena(one), b = RunArena(two);
  ASSERT_EQ(a.Status, 0) << a.Err;
  ASSERT_EQ(b.Status, 0) << b.Err;
  EXPECT_EQ(WithoutTimes(a.Out), WithoutTimes(b.Out));
  EXPECT_EQ(std::count(a.Out.begin(), a.Out.end(), '\n'), 5);
  // The range 41..42 gives one map per seed. The output must show map 41 turned and map 42
  // unturned, each with difficulty 350.
  EXPECT_NE(a.Out.find("\"difficulty\":350,\"map_seed\":41,\"turned\":true"), std::string::npos);
  EXPECT_NE(a.Out.find("\"difficulty\":350,\"map_seed\":42,\"turned\":false"), std::string::npos);
  EXPECT_EQ(a.Out.find("\"map\":\"\""), std::string::npos);  // every map has its name
}

TEST(ArenaProgram, TheTurnCapIsTheLastTurnPlayed) {
  // With a cap of 1 the game ends after exactly one turn, with no winner and end turn_cap.
  const Outcome o = RunArena({"--max-turns", "1", "--json", "--quiet"});
  ASSERT_EQ(o.Status, 0) << o.Err;
  EXPECT_NE(o.Out.find("\"winner\":null,\"end\":\"turn_cap\",\"turns\":1,"), std::string::npos)
      << o.Out;
}

TEST(ArenaProgram, AGameInWhichNothingHappensStallsAfterTheGivenTurns) {
  // Two cities and nothing else: nobody can build, move or capture.
  TempFolder tmp;
  const auto file = tmp.Path() / "still.tvm";
  std::string text = "静かな野\r\n";
  for (int k = 0; k < kRows; ++k)
    text += std::string(k == 14 ? "00070000000000600000" : "00000000000000000000") + "\r\n";
  ASSERT_TRUE(WriteTextFileAtomic(file, text));
  // With --stall-turns 5 the still game ends as stalled at turn 5, and the summary counts one
  // stalled game.
  const Outcome stalled = RunArena({"--map", file.string(), "--stall-turns", "5", "--json"});
  ASSERT_EQ(stalled.Status, 0) << stalled.Err;
  EXPECT_NE(stalled.Out.find("\"end\":\"stalled\",\"turns\":5,"), std::string::npos) << stalled.Out;
  EXPECT_NE(stalled.Out.find("\"stalled\":1"), std::string::npos);
  // Without a terminal, progress is one line per game.
  EXPECT_EQ(std::count(stalled.Err.begin(), stalled.Err.end(), '\n'), 1) << stalled.Err;

  // --stall-turns 0 lets the same game run to the turn cap of 7, and --quiet leaves standard error
  // empty.
  const Outcome capped = RunArena(
      {"--map", file.string(), "--stall-turns", "0", "--max-turns", "7", "--json", "--quiet"});
  ASSERT_EQ(capped.Status, 0) << capped.Err;
  EXPECT_NE(capped.Out.find("\"end\":\"turn_cap\",\"turns\":7,"), std::string::npos) << capped.Out;
  EXPECT_EQ(capped.Err, "");
}

TEST(ArenaProgram, RecordsEveryGameAndVerifiesTheReplays) {
  TempFolder tmp;
  const std::vector<std::string> run = {
      "--blue",  "miskel", "--red",  "dravel",      "--map", Preset("Futago.tvm"),
      "--games", "2",      "--swap", "--max-turns", "4",     "--jobs",
      "2",       "--json", "--quiet"};
  const Outcome plain = RunArena(run);
  ASSERT_EQ(plain.Status, 0) << plain.Err;
  auto recorded = run;
  recorded.insert(recorded.end(), {"--record", tmp.Path().string()});
  const Outcome withReplays = RunArena(recorded);
  ASSERT_EQ(withReplays.Status, 0) << withReplays.Err;
  // Recording changes nothing the arena prints but the times.
  EXPECT_EQ(WithoutTimes(withReplays.Out), WithoutTimes(plain.Out));

  std::vector<std::string> files;
  // Two games with --swap yield four replays, named game-n-seed-n.vrp for n from 1 to 4.
  for (int n = 1; n <= 4; ++n) {
    const auto f =
        tmp.Path() / ("game-" + std::to_string(n) + "-seed-" + std::to_string(n) + ".vrp");
    ASSERT_TRUE(std::filesystem::exists(f)) << f;
    files.push_back(f.string());
  }
  auto verify = files;
  verify.insert(verify.begin(), "--verify-replay");
  // Verifying the four good replays exits with 0 and prints one line per file. Each line must be
  // ok, with 4 turns and no first difference.
  const Outcome ok = RunArena(verify);
  EXPECT_EQ(ok.Status, 0) << ok.Out << ok.Err;
  EXPECT_EQ(std::count(ok.Out.begin(), ok.Out.end(), '\n'), 4);
  static const std::regex line(
      "\\{\"file\":\"[^\"]+\",\"ok\":true,\"turns\":4,\"winner\":(null|\"BLUE\"|\"RED\"),"
      "\"first_difference\":null\\}");
  for (size_t at = 0, end; (end = ok.Out.find('\n', at)) != std::string::npos; at = end + 1)
    EXPECT_TRUE(std::regex_match(ok.Out.substr(at, end - at), line)) << ok.Out.substr(at, end - at);

  // A replay whose turn end was changed disagrees: status 1, the line named.
  std::string text = ReadFileBytes(files[0]).value_or("");
  // If "hash":" is missing, find gives npos and npos + 8 wraps round to 7, so the check on h fails
  // instead of writing at a wrong place.
  const size_t h = text.find("\"hash\":\"") + 8;
  ASSERT_GT(h, 8u);
  // The first character of the hash is flipped between 0 and 1, so it can never stay the same.
  text[h] = text[h] == '0' ? '1' : '0';
  const auto changed = tmp.Path() / "changed.vrp";
  // The file's bytes are read as CP932 and converted to UTF-8 before they are written back.
  ASSERT_TRUE(WriteTextFileAtomic(changed, Cp932ToUtf8(text)));
  // A good replay beside the changed one still gives status 1, so one disagreement decides the
  // status.
  const Outcome differs = RunArena({"--verify-replay", files[1], changed.string()});
  EXPECT_EQ(differs.Status, 1) << differs.Out;
  EXPECT_NE(differs.Out.find("\"ok\":false"), std::string::npos) << differs.Out;
  EXPECT_NE(differs.Out.find("行目"), std::string::npos) << differs.Out;

  // A damaged or foreign file: status 2 and its reason, whatever else agrees.
  const auto damaged = tmp.Path() / "damaged.vrp";
  ASSERT_TRUE(WriteTextFileAtomic(damaged, "{\"vorq_replay\":1,\"rules\":99}\r\n"));
  // The damaged file declares rules version 99. Status 2 outranks both the disagreement in
  // changed.vrp and the good first file.
  const Outcome foreign =
      RunArena({"--verify-replay", files[0], damaged.string(), changed.string()});
  EXPECT_EQ(foreign.Status, 2) << foreign.Out;
  EXPECT_NE(foreign.Out.find("ルール第99版"), std::string::npos) << foreign.Out;
  // A missing replay also exits with 2 and reports an error field.
  const Outcome missing = RunArena({"--verify-replay", (tmp.Path() / "none.vrp").string()});
  EXPECT_EQ(missing.Status, 2);
  EXPECT_NE(missing.Out.find("\"error\":"), std::string::npos) << missing.Out;
}

}  // namespace
}  // namespace vorq
