// The chat line of a network game: what is typed is cleaned, shown and handed on; what the
// other player says is shown; only the last 50 lines stay.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "gui/chat_panel.h"

namespace vorq::testing {
namespace {

void Type(ChatPanel& panel, const QString& text) {
  panel.Input()->setText(text);
  QTest::keyClick(panel.Input(), Qt::Key_Return);
}

TEST(ChatPanel, TypedLinesAreCleanedShownAndSent) {
  ChatPanel panel(QStringLiteral("太郎"));
  std::vector<std::string> sent;
  panel.OnSend = [&](const std::string& t) { sent.push_back(t); };
  Type(panel, QStringLiteral("よろしく\tお願いします"));
  Type(panel, QStringLiteral("   "));  // blanks alone say nothing
  Type(panel, QString(250, QLatin1Char('x')));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], "よろしくお願いします");
  EXPECT_EQ(sent[1], std::string(200, 'x'));
  EXPECT_TRUE(panel.Input()->text().isEmpty());
  panel.Heard(QStringLiteral("花子"), "こちらこそ\x1b");
  const QStringList lines = panel.Shown().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], QStringLiteral("太郎: よろしくお願いします"));
  EXPECT_EQ(lines[2], QStringLiteral("花子: こちらこそ"));
}

TEST(ChatPanel, OnlyTheLastFiftyLinesStay) {
  ChatPanel panel(QStringLiteral("太郎"));
  for (int i = 1; i <= 60; ++i) panel.Heard(QStringLiteral("花子"), std::to_string(i));
  const QStringList lines = panel.Shown().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 50);
  EXPECT_EQ(lines.front(), QStringLiteral("花子: 11"));
  EXPECT_EQ(lines.back(), QStringLiteral("花子: 60"));
}

}  // namespace
}  // namespace vorq::testing
