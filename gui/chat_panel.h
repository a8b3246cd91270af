#pragma once

// The chat line of a network game: the last lines said by both players above a line to type
// in. What is typed is cleaned as the chat's rules say (net/chat_log.h) before it is handed
// on to be sent; the lines shown are the log's, so at most 50 of them.

#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "net/chat_log.h"

class QLineEdit;
class QPlainTextEdit;

namespace vorq {

class ChatPanel : public QWidget {
 public:
  ChatPanel(const QString& myName, QWidget* parent = nullptr);
  // Receives each message the player sends, cleaned; the panel has shown it already.
  std::function<void(const std::string&)> OnSend;
  // A message of the other player.
  void Heard(const QString& name, const std::string& text);
  QLineEdit* Input() const { return m_input; }
  QString Shown() const;

 private:
  void Send();
  void Show();
  QString m_myName;
  net::ChatLog m_log;
  QPlainTextEdit* m_lines;
  QLineEdit* m_input;
};

}  // namespace vorq
