// The small window before a network game starts, and the player's name in the settings.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <memory>

#include "gui/net_player_name.h"
#include "gui/net_wait_dialog.h"

namespace vorq::testing {
namespace {

// Joins the text of every QLabel in the dialog, one per line, so a test can look for a piece of
// text without knowing which label holds it.
QString AllText(const QDialog& d) {
  QString all;
  for (const QLabel* l : d.findChildren<QLabel*>()) all += l->text() + QLatin1Char('\n');
  return all;
}

TEST(NetWait, TheHostShowsWhereAndTheCodeAndCancels) {
  std::unique_ptr<NetWaitDialog> d(NetWaitDialog::ForHost({"192.168.1.20", "2001:db8::5"}, 7000,
                                                          "ABCDE-FGHJK", "太郎", "半島での戦い"));
  // Every place the host can be reached must show: here an IPv4 and an IPv6 address, with the
  // port, code, host name and map title.
  const QString text = AllText(*d);
  for (const char* part :
       {"192.168.1.20", "2001:db8::5", "ポート: 7000", "ABCDE-FGHJK", "太郎", "半島での戦い"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
  EXPECT_TRUE(d->Status().contains(QStringLiteral("待っています")));
  // Once a peer comes, the status stops saying it waits and names the guest instead.
  d->PeerCame(QStringLiteral("花子"), QStringLiteral("半島での戦い"));
  EXPECT_TRUE(d->Status().contains(QStringLiteral("花子")));

  // The spy is attached and the dialog shown before the click, so the cancel is seen as exactly
  // one rejection and as the dialog being hidden.
  QSignalSpy rejected(d.get(), &QDialog::rejected);
  d->show();
  d->CancelButton()->click();
  EXPECT_EQ(rejected.count(), 1);
  EXPECT_FALSE(d->isVisible());
}

TEST(NetWait, TheGuestShowsWhereItGoes) {
  std::unique_ptr<NetWaitDialog> d(NetWaitDialog::ForGuest("example.org", 7001, "花子"));
  const QString text = AllText(*d);
  EXPECT_TRUE(text.contains(QStringLiteral("example.org")));
  EXPECT_TRUE(text.contains(QStringLiteral("7001")));
  EXPECT_TRUE(d->Status().contains(QStringLiteral("接続しています")));
  EXPECT_EQ(d->CancelButton()->text(), QStringLiteral("キャンセル"));
}

TEST(NetWait, TheNameIsKeptCleanedAndFallsBackToTheUser) {
  QSettings store(QStringLiteral("DravelSoft"), QStringLiteral("Vorq"));
  // Removing the key first makes NetPlayerName fall back to the name taken from the machine, kept
  // in machine for the end.
  store.remove(QString::fromUtf8(kNetNameKey));
  const QString machine = NetPlayerName();
  EXPECT_FALSE(machine.isEmpty());

  // Whitespace around a name is trimmed before it is stored; a name that is all whitespace is
  // refused and the stored one stays.
  EXPECT_TRUE(StoreNetPlayerName(QStringLiteral("  花子\t")));
  EXPECT_EQ(NetPlayerName(), QStringLiteral("花子"));
  EXPECT_FALSE(StoreNetPlayerName(QStringLiteral(" \n ")));
  EXPECT_EQ(NetPlayerName(), QStringLiteral("花子"));  // kept as it was

  // A name edited by hand into the store is cleaned when read; one with nothing left is none.
  store.setValue(QString::fromUtf8(kNetNameKey), QStringLiteral("\x1b\x07"));
  store.sync();
  // Control characters are stripped when read, leaving nothing, so the machine's name comes back.
  EXPECT_EQ(NetPlayerName(), machine);
  store.remove(QString::fromUtf8(kNetNameKey));
}

}  // namespace
}  // namespace vorq::testing
