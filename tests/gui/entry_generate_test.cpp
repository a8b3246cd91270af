// Generated maps through the wizard: マップ生成 and its question, keeping a map, and a kept map
// chosen again from the past list.

#include <QLabel>
#include <QScrollBar>

#include "core/text_file.h"
#include "gui/entry_fixture.h"
#include "setup/map_catalogue.h"

namespace vorq::testing {
namespace {

// 単発戦, 二人で対戦, then a map source.
void ToMapSource(EntryGame& e, int source) {
  e.Begin();
  e.LeaveTitle();
  e.Click(e.W().cmdLoad[1]);
  e.Click(e.W().cmdSelectPlayer[2]);
  e.Click(e.W().cmdSelectMap[static_cast<size_t>(source)]);
}

TEST(EntryGenerate, NextMapAndKeepThenOkLeadToTheStartAndBackToTheDifficulty) {
  EntryGame e;
  ToMapSource(e, 1);
  ASSERT_EQ(e.W().Step(), 5);
  e.W().hsbNanid->setValue(650);
  std::vector<QString> shown;
  e.answerNewMap = [&](NewMapDialog& d) {
    EXPECT_FALSE(e.W().isVisible());  // the wizard hides behind the question
    EXPECT_EQ(d.Label1[1]->text(), QStringLiteral("このマップでよろしいですか？"));
    shown.push_back(d.Label1[0]->text());
    EXPECT_EQ(d.Label1[0]->text(),
              QStringLiteral("\"%1\"").arg(QString::fromStdString(e.s.MapName)));
    QTest::mouseClick(d.Command1[1], Qt::LeftButton);  // 次のマップ
    shown.push_back(d.Label1[0]->text());
    EXPECT_EQ(d.Difficulty(), 650);
    const QString name = d.Label1[0]->text();
    QTest::mouseClick(d.Command1[2], Qt::LeftButton);  // “過去のマップ”に加える
    // Once kept, the question stands again over the same map.
    EXPECT_EQ(d.Label1[0]->text(), name);
    EXPECT_EQ(d.Label1[1]->text(), QStringLiteral("このマップでよろしいですか？"));
    EXPECT_TRUE(d.isEnabled());
    const OldMaps kept = ReadOldMaps(OldMapFile(e.game));
    EXPECT_EQ(kept.Records, (std::vector<OldMapRecord>{{d.Seed(), 650, e.s.MapName}}));
    QTest::mouseClick(d.Command1[0], Qt::LeftButton);  // OK
    return d.result();
  };
  e.Click(e.W().cmdMakeMap);
  EXPECT_EQ(e.newMapQuestions, 1);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(e.W().isVisible());
  EXPECT_TRUE(e.W().isEnabled());
  ASSERT_EQ(e.W().Step(), 6);
  EXPECT_EQ(e.W().lblPlayer0->text(),
            QStringLiteral("戦場：\"%1\"").arg(QString::fromStdString(e.s.MapName)));
  EXPECT_TRUE(e.s.MapFile.empty());
  EXPECT_TRUE(IsPlayableBoard(e.s));
  // Back from a generated map goes to the difficulty.
  QTest::keyClick(&e.W(), Qt::Key_Escape);
  EXPECT_EQ(e.W().Step(), 5);
}

// With --seed the title and the wizard no longer seed from the clock: the same clicks make the
// same maps, run after run, and another seed makes others.
TEST(EntryGenerate, AFixedSeedMakesTheSameMapsAgain) {
  const auto maps = [](int32_t seed) {
    EntryGame e;
    StartOptions options;
    options.FixedSeed = seed;
    SeedGenerator(e.rng, options);
    ToMapSource(e, 1);
    std::vector<std::string> made;
    e.answerNewMap = [&](NewMapDialog& d) {
      made.push_back(std::to_string(d.Seed()) + " " + e.s.MapName);
      QTest::mouseClick(d.Command1[1], Qt::LeftButton);  // 次のマップ
      made.push_back(std::to_string(d.Seed()) + " " + e.s.MapName);
      return static_cast<int>(QDialog::Rejected);
    };
    e.Click(e.W().cmdMakeMap);
    return made;
  };
  const std::vector<std::string> first = maps(1234);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_NE(first[0], first[1]);
  EXPECT_EQ(maps(1234), first);
  EXPECT_NE(maps(1235), first);
}

TEST(EntryGenerate, CancelLeavesTheMapOnTheBoardAndTheWizardAtTheDifficulty) {
  EntryGame e;
  ToMapSource(e, 1);
  e.Click(e.W().cmdMakeMap);  // no answer set: Cancel
  EXPECT_EQ(e.newMapQuestions, 1);
  EXPECT_EQ(e.W().Step(), 5);
  EXPECT_TRUE(e.W().isVisible());
  EXPECT_NE(e.s.MapName, "半島での戦い");
  EXPECT_TRUE(IsPlayableBoard(e.s));
}

// A kept list that cannot be read (too large, or damaged) is never written over: keeping is
// refused with a word on what to do.
TEST(EntryGenerate, KeepingIntoAKeptListThatCannotBeReadIsRefusedAndLeavesTheFile) {
  const QString refused = QStringLiteral(
      "過去のマップのファイル（data/oldmap）が壊れていて読めないため、"
      "このマップは加えられませんでした。\n"
      "ファイル → ｢過去のマップ」を消す で空にしてから加えてください。");
  for (const std::string& text :
       {std::string(kTextFileLimit + 1, '1'), std::string("1234\r\n500\r\n")}) {
    EntryGame e;
    const auto file = OldMapFile(e.game);
    ASSERT_TRUE(WriteTextFileAtomic(file, text));
    ToMapSource(e, 1);
    e.answerNewMap = [&](NewMapDialog& d) {
      e.messages.clear();
      QTest::mouseClick(d.Command1[2], Qt::LeftButton);  // “過去のマップ”に加える
      EXPECT_EQ(e.messages, std::vector<QString>{refused}) << text.size();
      EXPECT_EQ(d.Label1[1]->text(), QStringLiteral("このマップでよろしいですか？"));
      QTest::mouseClick(d.Command1[3], Qt::LeftButton);  // Cancel
      return d.result();
    };
    e.Click(e.W().cmdMakeMap);
    EXPECT_EQ(e.newMapQuestions, 1);
    EXPECT_EQ(ReadTextFile(file, 2 * kTextFileLimit), text) << text.size();
  }
}

TEST(EntryGenerate, AKeptMapChosenFromThePastListIsMadeAgainAndBackGoesToTheList) {
  EntryGame e;
  // Two kept maps; the second is chosen.
  ASSERT_EQ(KeepMap(OldMapFile(e.game), {111, 400, "最初の地図"}), KeepResult::Kept);
  ASSERT_EQ(KeepMap(OldMapFile(e.game), {2222, 700, "二番目の地図"}), KeepResult::Kept);
  ToMapSource(e, 0);
  ASSERT_EQ(e.W().Step(), 4);
  ASSERT_EQ(e.W().cmbMapSelect->count(), 2);
  e.W().cmbMapSelect->setCurrentIndex(1);
  EXPECT_EQ(e.s.MapName, "半島での戦い");  // a past map waits for the confirm
  QTest::keyClick(e.W().cmbMapSelect, Qt::Key_Return);
  ASSERT_EQ(e.W().Step(), 6);
  // Made again from its numbers: the generator's own name, whatever the list said.
  TestGame t;
  std::string error;
  const auto data = LoadGeneratorData(ProgramFolder() / "data", error);
  ASSERT_TRUE(data);
  ASSERT_TRUE(GenerateMap(t.game, *data, 700, 2222).Ok);
  EXPECT_EQ(e.s.Terrain, t.s.Terrain);
  QTest::keyClick(&e.W(), Qt::Key_Escape);
  EXPECT_EQ(e.W().Step(), 4);
}

}  // namespace
}  // namespace vorq::testing
