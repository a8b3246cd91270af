/*
 * Shows the chat log above a one-line input and sends what the player types. Enter runs Send,
 * which cleans the text with ChatLog::Outgoing, logs it under the player's own name, redraws and
 * hands it to OnSend. Heard logs the other player's lines and redraws only when the log's Add
 * returns true, and Show rebuilds the whole text from the log each time.
 */
#include "gui/chat_panel.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "net/wire.h"

namespace vorq {

ChatPanel::ChatPanel(const QString& myName, QWidget* parent)
    : QWidget(parent),
      m_myName(myName),
      m_lines(new QPlainTextEdit(this)),
      m_input(new QLineEdit(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_lines->setReadOnly(true);
  m_lines->setFocusPolicy(Qt::NoFocus);
  m_input->setPlaceholderText(QStringLiteral("メッセージ（Enter で送信）"));
  // Room for the whole message in UTF-16 (a character beyond the BMP takes two units).
  m_input->setMaxLength(static_cast<int>(net::kMaxChatChars) * 2);
  layout->addWidget(m_lines, 1);
  layout->addWidget(m_input);
  connect(m_input, &QLineEdit::returnPressed, this, [this] { Send(); });
}

void ChatPanel::Send() {
  const std::string text = net::ChatLog::Outgoing(m_input->text().toStdString());
  m_input->clear();
  // The field is cleared first, so a line that cleans to nothing just vanishes and nothing is
  // sent.
  if (text.empty()) return;
  m_log.Add(m_myName.toStdString(), text);
  Show();
  if (OnSend) OnSend(text);
}

void ChatPanel::Heard(const QString& name, const std::string& text) {
  if (m_log.Add(name.toStdString(), text)) Show();
}

void ChatPanel::Show() {
  QStringList lines;
  for (const std::string& line : m_log.Lines()) lines << QString::fromStdString(line);
  m_lines->setPlainText(lines.join(QLatin1Char('\n')));
  m_lines->verticalScrollBar()->setValue(m_lines->verticalScrollBar()->maximum());
}

QString ChatPanel::Shown() const {
  return m_lines->toPlainText();
}

}  // namespace vorq
