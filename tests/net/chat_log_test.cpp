// The chat's lines: cleaned, cut to 200 characters, the last 50 kept.

#include <gtest/gtest.h>

#include <string>

#include "net/chat_log.h"

namespace vorq::net {
namespace {

TEST(NetChatLog, MessagesAreCleanedCutAndNamed) {
  struct Row {
    std::string typed;
    std::string sent;
  };
  const Row rows[] = {
      {"よろしく", "よろしく"},
      {"a\nb\tc\x1b[31m", "abc[31m"},  // the escape and the line breaks go
      {"   ", ""},
      {"\n\r", ""},
      {std::string(250, 'x'), std::string(200, 'x')},
  };
  for (const Row& r : rows) EXPECT_EQ(ChatLog::Outgoing(r.typed), r.sent) << r.typed;
  std::string kanji;
  for (int i = 0; i < 210; ++i) kanji += "漢";
  EXPECT_EQ(ChatLog::Outgoing(kanji).size(), 200u * 3);  // characters, not bytes

  ChatLog log;
  EXPECT_FALSE(log.Add("相手", " \n"));
  EXPECT_TRUE(log.Add("相手\n", "こんにちは"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0], "相手: こんにちは");
}

TEST(NetChatLog, OnlyTheLastFiftyLinesAreKept) {
  ChatLog log;
  for (int i = 1; i <= 60; ++i) log.Add("me", std::to_string(i));
  ASSERT_EQ(log.Lines().size(), kChatLines);
  EXPECT_EQ(log.Lines().front(), "me: 11");
  EXPECT_EQ(log.Lines().back(), "me: 60");
}

}  // namespace
}  // namespace vorq::net
