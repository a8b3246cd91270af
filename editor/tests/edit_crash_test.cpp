// The editor's save killed at random moments: the map file is always the complete old or new
// map, and the next save clears what the killed ones left behind.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

#include "core/cp932.h"
#include "core/map_format.h"
#include "editor/form1.h"
#include "tests/support/kill_while_saving.h"

namespace vorq {
namespace {

TEST(EditCrash, AKilledSaveLeavesTheOldOrTheNewMap) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("map.tvm"));
  Form1 form;
  form.ShowMessage = [](const QString&) {};
  // The two maps the file alternates between: a sea in one corner or in the other.
  auto setVersion = [&](int i) {
    form.SetCell(0, i % 2 == 0 ? 3 : 0);
    form.SetCell(299, i % 2 == 0 ? 0 : 3);
  };
  std::string versions[2];
  for (int i : {1, 0}) {
    setVersion(i);
    ASSERT_TRUE(form.SaveFile(path));
    versions[i] = testing::FileBytes(path.toStdString()).value_or("");
  }
  ASSERT_NE(versions[0], versions[1]);

  const int rounds = 100;
  const auto report = testing::KillWhileSaving(
      path.toStdString(), rounds,
      [&](int i) {
        setVersion(i);
        form.SaveFile(path);
      },
      [&](const std::string& bytes) -> std::string {
        if (bytes != versions[0] && bytes != versions[1]) return "a torn map";
        if (mapfile::Parse(Cp932ToUtf8(bytes), mapfile::MissingRows::Plain).Damaged)
          return "a damaged map";
        return "";
      });
  EXPECT_EQ(report.Failure, "");
  EXPECT_EQ(report.Kills, rounds);
  std::cout << "map: " << report.Kills << " kills, " << report.CaughtMidSave
            << " caught before the rename, kills within " << report.MaxWaitMicroseconds << " µs\n";

  ASSERT_TRUE(form.SaveFile(path));
  EXPECT_EQ(testing::OtherFiles(dir.path().toStdString(), path.toStdString()), 0)
      << "leftovers of killed saves";
}

}  // namespace
}  // namespace vorq
