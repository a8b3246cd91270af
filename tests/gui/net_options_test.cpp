// The command line of a network game: --host PORT [--code C] and --join HOST:PORT --code C,
// what goes with them and what is refused, with the reason in Japanese.

#include <gtest/gtest.h>

#include <QStringList>

#include "actions/save_slots.h"
#include "gui/gui_fixture.h"
#include "gui/start_options.h"

namespace vorq::testing {
namespace {

// ParseStartOptions fills a StartOptions from an argument list whose first entry is the program
// name, and returns Run on success or Error with a reason in message.
TEST(NetOptions, HostAndJoinAreRead) {
  WindowGame w;
  QString message;
  StartOptions host;
  ASSERT_EQ(ParseStartOptions({"Vorq", "--host", "7000"}, w.game, host, message), StartParse::Run)
      << message.toStdString();
  EXPECT_EQ(host.HostPort, 7000);
  EXPECT_TRUE(host.JoinCode.empty());  // a new code is made
  // --host on its own puts the local player on BLUE and skips the title screen.
  EXPECT_EQ(host.NetSide, kBlue);
  EXPECT_FALSE(host.AtTitle);
  EXPECT_TRUE(host.Network());
  EXPECT_FALSE(host.MapFile.empty());  // the preset map of a start without --map

  StartOptions red;
  ASSERT_EQ(ParseStartOptions({"Vorq", "--host", "0", "--code", "abcd-efgh-jk", "--red", "human",
                               "--map", "data/Futago.tvm"},
                              w.game, red, message),
            StartParse::Run)
      << message.toStdString();
  // Port 0 is accepted for hosting, whereas --join refuses port 0 (see the rows below).
  EXPECT_EQ(red.HostPort, 0);
  // The code is normalised the way the join dialog does it: hyphens dropped, letters upper-cased.
  EXPECT_EQ(red.JoinCode, "ABCDEFGHJK");
  // --red human moves the host's own side to RED.
  EXPECT_EQ(red.NetSide, kRed);
  EXPECT_TRUE(red.MapFile.ends_with("Futago.tvm"));

  StartOptions guest;
  ASSERT_EQ(ParseStartOptions({"Vorq", "--join", "[::1]:7000", "--code", "ABCDEFGH"}, w.game, guest,
                              message),
            StartParse::Run)
      << message.toStdString();
  // The brackets around an IPv6 address are removed and the port after the last colon is split
  // off.
  EXPECT_EQ(guest.JoinHost, "::1");
  EXPECT_EQ(guest.JoinPort, 7000);
  EXPECT_EQ(guest.JoinCode, "ABCDEFGH");
  EXPECT_FALSE(guest.HostPort.has_value());
  EXPECT_FALSE(guest.AtTitle);

  // A generated map and a save slot's game are hosted as positions.
  StartOptions generated;
  ASSERT_EQ(ParseStartOptions({"Vorq", "--host", "7000", "--generate", "620:44"}, w.game, generated,
                              message),
            StartParse::Run)
      << message.toStdString();
  EXPECT_TRUE(generated.Generate);
  // The --generate value "620:44" splits at the colon into difficulty 620 and seed 44.
  EXPECT_EQ(generated.Difficulty, 620);
  EXPECT_EQ(generated.Seed, 44);
  StartOptions loaded;
  ASSERT_EQ(ParseStartOptions({"Vorq", "--host", "7000", "--load", "auto", "--red", "human"},
                              w.game, loaded, message),
            StartParse::Run)
      << message.toStdString();
  // --load auto selects the autosave slot.
  EXPECT_EQ(loaded.LoadSlot, kAutosaveSlot);
  EXPECT_EQ(loaded.NetSide, kRed);

  StartOptions plain;
  ASSERT_EQ(ParseStartOptions({"Vorq"}, w.game, plain, message), StartParse::Run);
  // Without --host or --join the start is not a network one.
  EXPECT_FALSE(plain.Network());
}

TEST(NetOptions, BadValuesAndMixturesAreRefusedWithTheirReason) {
  const struct {
    QStringList args;
    const char* says;  // a part of the message
  } rows[] = {
      {{"--host", "65536"}, "0 から 65535"},
      {{"--host", "port"}, "0 から 65535"},
      {{"--join", "localhost", "--code", "ABCDEFGH"}, "アドレス:ポート"},
      {{"--join", "localhost:0", "--code", "ABCDEFGH"}, "アドレス:ポート"},
      {{"--join", "localhost:7000"}, "--code"},
      {{"--join", "localhost:7000", "--code", "ABC"}, "8 文字以上"},
      {{"--host", "7000", "--code", "ABCDEFG0"}, "8 文字以上"},  // 0 is not in the alphabet
      {{"--code", "ABCDEFGH"}, "--host か --join"},
      {{"--host", "7000", "--join", "h:1", "--code", "ABCDEFGH"}, "--host と --join"},
      {{"--join", "h:1", "--code", "ABCDEFGH", "--map", "data/Futago.tvm"}, "--join と --map"},
      {{"--join", "h:1", "--code", "ABCDEFGH", "--red", "human"}, "--join と --red"},
      {{"--join", "h:1", "--code", "ABCDEFGH", "--generate", "500:1"}, "--join と --generate"},
      {{"--join", "h:1", "--code", "ABCDEFGH", "--load", "1"}, "--join と --load"},
      {{"--host", "7000", "--campaign", "3"}, "進み具合はあなた自身のもの"},
      {{"--host", "7000", "--replay", "x.vrp"}, "--host と --replay"},
      {{"--host", "7000", "--blue", "human", "--red", "human"}, "自分の陣営だけ"},
      {{"--host", "7000", "--blue", "computer"}, "human"},
      {{"--host"}, "PORT がありません"},
  };
  WindowGame w;
  // Each row gets the program name put in front. The row must return Error, and its message must
  // contain that row's fragment; the arguments are echoed on failure to name the row.
  for (const auto& r : rows) {
    StartOptions o;
    QString message;
    EXPECT_EQ(ParseStartOptions(QStringList{"Vorq"} + r.args, w.game, o, message),
              StartParse::Error)
        << r.args.join(' ').toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(r.says)))
        << r.args.join(' ').toStdString() << " → " << message.toStdString();
  }
}

}  // namespace
}  // namespace vorq::testing
