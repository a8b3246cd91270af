#pragma once

// The small window of a network game before it starts: the host's shows the addresses and
// the port it listens on and the join code, the guest's the host it reaches; both say what
// happens (waiting, the peer's name once it came, a refusal) and have a cancel button. It
// only shows: the link and the game are the caller's.

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;

namespace vorq {

class NetWaitDialog : public QDialog {
 public:
  // The host's: where it can be reached and the code to give the other player.
  static NetWaitDialog* ForHost(const QStringList& addresses, quint16 port, const QString& code,
                                const QString& myName, const QString& mapName,
                                QWidget* parent = nullptr);
  // The guest's: where it goes.
  static NetWaitDialog* ForGuest(const QString& host, quint16 port, const QString& myName,
                                 QWidget* parent = nullptr);

  // The line that says what happens now.
  void SetStatus(const QString& text);
  // The other player came: its name and the map, as both see them before the game starts.
  void PeerCame(const QString& name, const QString& mapName);
  QString Status() const;
  QPushButton* CancelButton() const { return m_cancel; }

 private:
  NetWaitDialog(const QString& title, const QStringList& lines, QWidget* parent);
  QLabel* m_status = nullptr;
  QPushButton* m_cancel = nullptr;
};

}  // namespace vorq
