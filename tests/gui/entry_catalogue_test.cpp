// The wizard's lists of maps as the player meets them: a preset map that cannot be played.

#include <QStandardItemModel>

#include "core/text_file.h"
#include "gui/entry_fixture.h"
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

}  // namespace
}  // namespace vorq::testing
