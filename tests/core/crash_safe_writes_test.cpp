// Files the game writes survive a process killed in the middle of a save: the file is always
// the complete old or new one, and what a killed save leaves behind is cleared by the next.

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "actions/save_slots.h"
#include "core/atomic_file.h"
#include "core/slot_format.h"
#include "core/text_file.h"
#include "rules/campaign_progress.h"
#include "support/kill_while_saving.h"
#include "support/test_support.h"

namespace vorq {
namespace {

// The number of saves each killing test interrupts; the report must show exactly this many kills.
constexpr int kRounds = 100;

// Makes a small file standing in for what a killed save left behind, so the cleanup rules can be
// checked by name alone.
void Touch(const std::filesystem::path& path) {
  std::ofstream(path) << "half a save";
}

TEST(CrashSafeWrites, AKilledSlotSaveLeavesTheOldOrTheNewSlot) {
  testing::TempFolderGame g;
  g.s.MapFile = (ProgramFolder() / "data" / "Hantou.tvm").string();
  LoadMapFile(g.t.game, "半島での戦い");
  // The two games the slot alternates between.
  auto setVersion = [&](int i) {
    g.s.TurnNumber = 1 + i % 2;
    g.s.Funds = {1000 + 50 * (i % 2), 1000};
  };
  const std::filesystem::path file = SlotPath(g.t.game, 3);
  std::string versions[2];
  // Version 1 is saved first and version 0 last, so the slot starts out holding version 0 and the
  // bytes of both are recorded for the checker.
  for (int i : {1, 0}) {
    setVersion(i);
    ASSERT_TRUE(SaveSlot(g.t.game, 3, true));
    versions[i] = testing::FileBytes(file).value_or("");
  }
  // If both versions were the same bytes, a torn file could not be told from a complete one.
  ASSERT_NE(versions[0], versions[1]);

  // The first callback runs one save per round and the second judges what is on disk after each
  // kill, returning an empty string when the bytes are acceptable and a description of the fault
  // otherwise.
  const auto report = testing::KillWhileSaving(
      file, kRounds,
      [&](int i) {
        setVersion(i);
        SaveSlot(g.t.game, 3, true);
      },
      [&](const std::string& bytes) -> std::string {
        if (bytes != versions[0] && bytes != versions[1]) return "a torn slot";
        // Equal bytes are not enough for a slot: it must also convert from CP932 and load.
        if (!slot::ReadSlot(Cp932ToUtf8(bytes))) return "a slot that does not load";
        return "";
      });
  EXPECT_EQ(report.Failure, "");
  EXPECT_EQ(report.Kills, kRounds);
  std::cout << "slot: " << report.Kills << " kills, " << report.CaughtMidSave
            << " caught before the rename, kills within " << report.MaxWaitMicroseconds << " µs\n";

  // After the kills, one complete save must leave only the slot itself in the data folder.
  ASSERT_TRUE(SaveSlot(g.t.game, 3, true));
  EXPECT_EQ(testing::OtherFiles(g.t.game.DataDir(), file), 0) << "leftovers of killed saves";
}

TEST(CrashSafeWrites, AKilledProgressSaveLeavesTheOldOrTheNewProgress) {
  testing::TempFolderGame g;
  const char* progress[2] = {"11111111111", "10110011101"};
  const std::filesystem::path file = g.File("savedat");
  std::string versions[2];
  for (int i : {1, 0}) {
    g.s.CampaignProgress = progress[i];
    ASSERT_TRUE(SaveCampaignProgress(g.t.game));
    versions[i] = testing::FileBytes(file).value_or("");
  }

  const auto report = testing::KillWhileSaving(
      file, kRounds,
      [&](int i) {
        // The modulo is done here because the callback gets the plain round number.
        g.s.CampaignProgress = progress[i % 2];
        SaveCampaignProgress(g.t.game);
      },
      [&](const std::string& bytes) -> std::string {
        if (bytes != versions[0] && bytes != versions[1]) return "a torn progress file";
        return "";
      });
  EXPECT_EQ(report.Failure, "");
  EXPECT_EQ(report.Kills, kRounds);
  std::cout << "progress: " << report.Kills << " kills, " << report.CaughtMidSave
            << " caught before the rename, kills within " << report.MaxWaitMicroseconds << " µs\n";

  // What is on disk loads without the tampering message.
  g.t.view.Messages.clear();
  LoadCampaignProgress(g.t.game);
  EXPECT_TRUE(g.t.view.Messages.empty());
  EXPECT_TRUE(g.s.CampaignProgress == progress[0] || g.s.CampaignProgress == progress[1]);
  ASSERT_TRUE(SaveCampaignProgress(g.t.game));
  EXPECT_EQ(testing::OtherFiles(g.t.game.DataDir(), file), 0) << "leftovers of killed saves";
}

// Leftovers are recognised by name: the target's full name with ".tmp" alone or ".tmp-" and
// exactly six characters; three or seven characters, another extension or another base name are
// kept.
TEST(CrashSafeWrites, ASaveClearsTheLeftoversOfKilledSavesOfItsOwnFileOnly) {
  testing::TempFolder dir;
  const auto in = [&](const char* name) { return dir.Path() / name; };
  struct Case {
    const char* name;
    bool removed;
  };
  const Case cases[] = {
      {"map.tvm.tmp-a1B2c3", true},  // a killed save
      {"map.tvm.tmp", true},         // a killed save of earlier versions
      {"map.tvm.tmp-abc", false},   {"map.tvm.tmp-a1B2c3d", false},  {"map.tvm.bak", false},
      {"map.tvm.a1B2c3", false},    {"other.tvm.tmp-a1B2c3", false}, {"map.tv.tmp-a1B2c3", false},
  };
  for (const Case& c : cases) Touch(in(c.name));
  // A save of the same map going on in another process right now.
  Touch(in("map.tvm.tmp-Busy00"));
  // The exclusive flock marks this leftover as in use, so the cleanup must pass it by even though
  // its name matches.
  const int busy = open(in("map.tvm.tmp-Busy00").c_str(), O_RDONLY);
  ASSERT_GE(busy, 0);
  ASSERT_EQ(flock(busy, LOCK_EX), 0);

  ASSERT_TRUE(WriteFileAtomic(in("map.tvm"), "new map"));
  EXPECT_EQ(testing::FileBytes(in("map.tvm")), "new map");
  for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(in(c.name)), !c.removed) << c.name;
  EXPECT_TRUE(std::filesystem::exists(in("map.tvm.tmp-Busy00")));
  // Closing the descriptor releases the lock.
  close(busy);
}

TEST(CrashSafeWrites, AReplacedFileKeepsItsPermissionsAndAFailedWriteChangesNothing) {
  testing::TempFolder dir;
  const auto file = dir.Path() / "savedat1";
  ASSERT_TRUE(WriteFileAtomic(file, "old"));
  // An unusual mode shows that the replacement keeps the old file's permissions rather than the
  // default ones.
  ASSERT_EQ(chmod(file.c_str(), 0604), 0);
  ASSERT_TRUE(WriteFileAtomic(file, "new"));
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0604u);

  // Writing into a missing folder fails, and neither the existing file nor the folder gains or
  // loses anything.
  EXPECT_FALSE(WriteFileAtomic(dir.Path() / "missing" / "savedat1", "x"));
  EXPECT_EQ(testing::FileBytes(file), "new");
  EXPECT_EQ(testing::OtherFiles(dir.Path(), file), 0);
}

}  // namespace
}  // namespace vorq
