// The wizard's lists of maps as the player meets them: a preset map that cannot be played, and
// a list of kept maps that cannot be read.

#include <QStandardItemModel>

#include "core/text_file.h"
#include "gui/entry_fixture.h"
#include "rules/campaign_progress.h"
#include "setup/map_catalogue.h"

namespace vorq::testing {
namespace {

// A map file of plain land with a BLUE city in one corner and, if asked, a RED one in the
// other.
std::string MapText(const std::string& name, bool redCity) {
  std::string text = name + "\r\n";
  for (int row = 0; row < 15; ++row) {
    std::string line(20, '0');
    if (row == 0) line[0] = '6';
    if (row == 14 && redCity) line[19] = '7';
    text += line + "\r\n";
  }
  return text;
}

// 単発戦, 二人で対戦, then a map source.
void ToMapSource(EntryGame& e, int source) {
  e.Begin();
  e.LeaveTitle();
  e.Click(e.W().cmdLoad[1]);
  e.Click(e.W().cmdSelectPlayer[2]);
  e.Click(e.W().cmdSelectMap[static_cast<size_t>(source)]);
}

TEST(EntryCatalogue, APresetMapWithoutARedCityIsListedGreyedWithItsReasonAndCannotBeChosen) {
  EntryGame e;
  const auto data = e.folder.Path() / "data";
  ASSERT_TRUE(WriteTextFileAtomic(data / "Akanaki.tvm", MapText("赤なき島", false)));
  ToMapSource(e, 2);
  ASSERT_EQ(e.W().Step(), 4);
  QComboBox* list = e.W().cmbMapSelect;
  const auto* model = qobject_cast<QStandardItemModel*>(list->model());
  ASSERT_NE(model, nullptr);
  int refused = -1;
  for (int i = 0; i < list->count(); ++i) {
    const bool greyed = !model->item(i)->isEnabled();
    if (list->itemText(i).startsWith(QStringLiteral("赤なき島"))) {
      refused = i;
      EXPECT_TRUE(greyed);
      EXPECT_EQ(list->itemText(i), QStringLiteral("赤なき島（RED軍の都市がないため選べません）"));
    } else {
      EXPECT_FALSE(greyed) << list->itemText(i).toStdString();
    }
  }
  ASSERT_GE(refused, 0);
  // Even when the selection lands on it, it is neither shown nor played.
  list->setCurrentIndex(refused);
  EXPECT_EQ(e.s.MapName, "半島での戦い");
  e.Click(e.W().cmdMapOk);
  EXPECT_EQ(e.W().Step(), 4);
  EXPECT_EQ(e.s.MapName, "半島での戦い");
  // A playable map of the same list still goes on to the start.
  e.ChooseMap(QStringLiteral("河川の攻防"));
  e.Click(e.W().cmdMapOk);
  EXPECT_EQ(e.W().Step(), 6);
}

TEST(EntryCatalogue, AKeptListThatCannotBeReadIsReportedAsSuchNotAsEmpty) {
  const QString damaged = QStringLiteral(
      "過去のマップのファイル（data/oldmap）が壊れていて読めません。\n"
      "ファイル → ｢過去のマップ」を消す で空にできます。");
  // Larger than a text file may be, or a record cut short.
  const std::string tooLarge(kTextFileLimit + 1, '1');
  struct Case {
    const char* What;
    std::string Text;
    bool RegionWon;
  };
  const Case cases[] = {
      {"damaged, nothing won", "1234\r\nabc\r\n湖\r\n", false},
      {"too large, nothing won", tooLarge, false},
      {"damaged, a region won", "1234\r\n", true},
  };
  for (const Case& c : cases) {
    EntryGame e;
    ASSERT_TRUE(WriteTextFileAtomic(OldMapFile(e.game), c.Text));
    if (c.RegionWon) {
      e.s.CampaignProgress = "01111111111";
      ASSERT_TRUE(SaveCampaignProgress(e.game));
    }
    ToMapSource(e, 0);
    ASSERT_FALSE(e.messages.empty()) << c.What;
    EXPECT_EQ(e.messages.back(), damaged) << c.What;
    // The won region is listed all the same; with nothing to list the wizard stays.
    EXPECT_EQ(e.W().Step(), c.RegionWon ? 4 : 3) << c.What;
    if (c.RegionWon) {
      EXPECT_EQ(e.W().cmbMapSelect->count(), 1) << c.What;
    }
    EXPECT_EQ(ReadTextFile(OldMapFile(e.game), 2 * kTextFileLimit), c.Text) << c.What;
  }
}

}  // namespace
}  // namespace vorq::testing
