// The dialogs before a network game and the board's ネット対戦 menu: a refused value is told
// in the dialog, which stays open; an accepted one yields what the person chose.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

#include "gui/gui_fixture.h"
#include "gui/net_dialogs.h"
#include "gui/net_menu.h"

namespace vorq::testing {
namespace {

// Each dialog is driven through its public widgets: a refused OK keeps the dialog open and shows
// the reason in its Error label, and an accepted OK closes it and yields the typed or picked
// values through Choice().
TEST(NetDialogs, TheGuestsDialogTellsWhatIsMissingAndYieldsTheChoice) {
  NetJoinDialog d(QStringLiteral("花子"));
  EXPECT_EQ(d.Name->text(), QStringLiteral("花子"));
  // The join dialog opens with the port field already holding 28642, and that value is carried
  // into the choice because the test never edits it.
  EXPECT_EQ(d.Port->text(), QStringLiteral("28642"));
  d.show();
  d.Ok->click();  // no address yet
  // The refused click leaves the dialog shown and reveals Error; the reason names the address as
  // the missing field.
  EXPECT_TRUE(d.isVisible());
  EXPECT_FALSE(d.Error->isHidden());
  EXPECT_TRUE(d.Error->text().contains(QStringLiteral("アドレス")));
  d.Address->setText(QStringLiteral("192.168.1.20"));
  d.Code->setText(QStringLiteral("abcde-fghjk"));
  d.Name->setText(QStringLiteral(" 太郎 "));
  // Choice() normalises what was typed: "abcde-fghjk" becomes "ABCDEFGHJK" (hyphen removed,
  // letters upper-cased) and " 太郎 " loses its surrounding spaces.
  d.Ok->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  ASSERT_TRUE(d.Choice());
  EXPECT_EQ(*d.Choice(), (net::JoinChoice{"192.168.1.20", 28642, "ABCDEFGHJK", "太郎"}));
}

TEST(NetDialogs, TheHostsDialogYieldsTheOfferChosen) {
  // Each offer holds its kind, an index (the preset number or the save slot, -1 where neither
  // applies) and the label shown in the list.
  const std::vector<HostOffer> offers = {
      {net::HostFrom::Board, -1, "この局面（半島  第4ターン）"},
      {net::HostFrom::Preset, 0, "半島での戦い"},
      {net::HostFrom::Preset, 1, "双子の島"},
      {net::HostFrom::Generated, -1, "マップ生成"},
      {net::HostFrom::Slot, 10, "ロード: オートセーブ：半島  第4ターン"},
  };
  // The third argument picks the line selected when the dialog opens, here the second offer.
  NetHostDialog d(QStringLiteral("花子"), offers, 1);
  EXPECT_EQ(d.Offers->count(), 5);
  EXPECT_EQ(d.Offers->currentIndex(), 1);
  EXPECT_FALSE(d.Difficulty->isEnabled());  // for a generated map only
  d.Offers->setCurrentIndex(3);
  // Difficulty is enabled only while the generated-map line (index 3) is selected, and it follows
  // the selection as it changes.
  EXPECT_TRUE(d.Difficulty->isEnabled());
  d.Difficulty->setValue(700);
  d.Side->setCurrentIndex(1);
  // 70000 does not fit a 16-bit port, so OK is refused and the reason mentions the port.
  d.Port->setText(QStringLiteral("70000"));
  d.show();
  d.Ok->click();
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(d.Error->text().contains(QStringLiteral("ポート")));
  d.Port->setText(QStringLiteral("7000"));
  d.Ok->click();
  ASSERT_TRUE(d.Choice());
  // The choice carries the corrected port 7000, the chosen side index 1, the generated kind and
  // difficulty 700.
  EXPECT_EQ(*d.Choice(),
            (net::HostChoice{7000, "", "花子", 1, net::HostFrom::Generated, -1, 700, -1}));

  // For every other kind, the offer's index has to land in the matching field: a preset line fills
  // Preset, a slot line fills Slot, and the board line leaves both at -1.
  for (const auto& [line, from, preset, slot] :
       {std::tuple{2, net::HostFrom::Preset, 1, -1}, std::tuple{4, net::HostFrom::Slot, -1, 10},
        std::tuple{0, net::HostFrom::Board, -1, -1}}) {
    NetHostDialog again(QStringLiteral("花子"), offers, line);
    // The dialog is never shown here, yet clicking OK still accepts the default fields and yields
    // a choice.
    again.Ok->click();
    // Streaming line into the message makes a failure name the offer that broke.
    ASSERT_TRUE(again.Choice()) << line;
    EXPECT_EQ(again.Choice()->From, from);
    EXPECT_EQ(again.Choice()->Preset, preset);
    EXPECT_EQ(again.Choice()->Slot, slot);
  }
}

TEST(NetDialogs, TheMenuOffersHostingAndJoiningAndANetworkGameHidesTheLoads) {
  WindowGame w;
  w.StartBoard(PlainBoard(), {{45, 0, 0}, {250, 1, 1}});
  w.window->SetTitleReturn([] {});
  // The counters record how many times each callback runs when its menu item is triggered.
  int hosted = 0, here = 0, joined = 0, left = 0;
  bool canStart = true, canHere = false;
  NetMenuActions a;
  a.Host = [&] { ++hosted; };
  a.HostHere = [&] { ++here; };
  a.Join = [&] { ++joined; };
  a.Leave = [&] { ++left; };
  // The enable predicates are read again each time aboutToShow fires, so changing these flags only
  // takes effect after the signal is emitted.
  a.CanStart = [&] { return canStart; };
  a.CanHostHere = [&] { return canHere; };
  InstallNetMenu(*w.window, a);
  auto* net = w.window->findChild<QMenu*>(QStringLiteral("mnuFNet"));
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->title(), QStringLiteral("ネット対戦"));
  auto item = [&](const char* name) {
    return w.window->findChild<QAction*>(QString::fromLatin1(name));
  };
  EXPECT_EQ(item("mnuFNetHost")->text(), QStringLiteral("ホストする"));
  EXPECT_EQ(item("mnuFNetJoin")->text(), QStringLiteral("参加する"));
  emit net->aboutToShow();
  EXPECT_TRUE(item("mnuFNetHost")->isEnabled());
  // While CanHostHere returns false, "host here" is disabled but plain hosting stays enabled.
  EXPECT_FALSE(item("mnuFNetHostHere")->isEnabled());
  canHere = true;
  emit net->aboutToShow();
  EXPECT_TRUE(item("mnuFNetHostHere")->isEnabled());
  item("mnuFNetHost")->trigger();
  item("mnuFNetHostHere")->trigger();
  item("mnuFNetJoin")->trigger();
  // Each trigger runs its own callback exactly once, so the three counters add up to 3.
  EXPECT_EQ(hosted + here + joined, 3);
  canStart = false;  // a computer is in its turn
  emit net->aboutToShow();
  // When CanStart is false, both hosting and joining are disabled.
  EXPECT_FALSE(item("mnuFNetHost")->isEnabled());
  EXPECT_FALSE(item("mnuFNetJoin")->isEnabled());

  EXPECT_TRUE(item("mnuFTitle")->isVisible());
  EXPECT_FALSE(item("mnuFNetLeave")->isVisible());
  // In a network game the title return, auto-load, the load submenu and hosting are hidden, and
  // Leave is shown.
  ShowNetworkGameMenus(*w.window, true);
  EXPECT_FALSE(item("mnuFTitle")->isVisible());
  EXPECT_FALSE(item("mnuFAutoLoad")->isVisible());
  EXPECT_FALSE(w.window->Menus().mnuFLoad->menuAction()->isVisible());
  EXPECT_FALSE(item("mnuFNetHost")->isVisible());
  EXPECT_TRUE(item("mnuFNetLeave")->isVisible());
  // Passing false restores the same items, so the switch can be flipped both ways.
  ShowNetworkGameMenus(*w.window, false);
  EXPECT_TRUE(item("mnuFTitle")->isVisible());
  EXPECT_TRUE(w.window->Menus().mnuFLoad->menuAction()->isVisible());
  EXPECT_TRUE(item("mnuFNetJoin")->isVisible());
  EXPECT_FALSE(item("mnuFNetLeave")->isVisible());
}

}  // namespace
}  // namespace vorq::testing
