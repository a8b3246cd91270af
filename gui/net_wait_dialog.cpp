/*
 * Builds the window shown before a network game starts. Each given line becomes its own label,
 * then comes a word-wrapped status label, then a button box whose single cancel button rejects the
 * dialog. ForHost and ForGuest supply the lines and the first status for each role. SetStatus and
 * PeerCame later replace only the status text.
 */
#include "gui/net_wait_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorq {

NetWaitDialog::NetWaitDialog(const QString& title, const QStringList& lines, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  for (const QString& line : lines) {
    auto* label = new QLabel(line, this);
    // The lines can be selected with the mouse, so the address, port and code can be copied and
    // passed on.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
  }
  m_status = new QLabel(this);
  m_status->setWordWrap(true);
  layout->addWidget(m_status);
  auto* buttons = new QDialogButtonBox(this);
  m_cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

NetWaitDialog* NetWaitDialog::ForHost(const QStringList& addresses, quint16 port,
                                      const QString& code, const QString& myName,
                                      const QString& mapName, QWidget* parent) {
  // Several addresses share one line, joined by "、"; for two addresses a and b it reads "a、b".
  const QStringList lines{
      QStringLiteral("相手に次の三つを伝えてください。"),
      QStringLiteral("アドレス: %1").arg(addresses.join(QStringLiteral("、"))),
      QStringLiteral("ポート: %1").arg(port),
      QStringLiteral("参加コード: %1").arg(code),
      QStringLiteral("あなたの名前: %1").arg(myName),
      QStringLiteral("マップ: %1").arg(mapName),
  };
  auto* d = new NetWaitDialog(QStringLiteral("ネット対戦 — ホスト"), lines, parent);
  d->SetStatus(QStringLiteral("相手の参加を待っています…"));
  return d;
}

NetWaitDialog* NetWaitDialog::ForGuest(const QString& host, quint16 port, const QString& myName,
                                       QWidget* parent) {
  const QStringList lines{
      QStringLiteral("ホスト: %1  ポート: %2").arg(host).arg(port),
      QStringLiteral("あなたの名前: %1").arg(myName),
  };
  auto* d = new NetWaitDialog(QStringLiteral("ネット対戦 — 参加"), lines, parent);
  d->SetStatus(QStringLiteral("接続しています…"));
  return d;
}

void NetWaitDialog::SetStatus(const QString& text) {
  m_status->setText(text);
}

QString NetWaitDialog::Status() const {
  return m_status->text();
}

void NetWaitDialog::PeerCame(const QString& name, const QString& mapName) {
  // The two-argument arg fills %1 and %2 in one pass, so a % sign inside the name is never
  // substituted again.
  SetStatus(QStringLiteral("相手: %1\nマップ: %2\nまもなく戦いが始まります。").arg(name, mapName));
}

}  // namespace vorq
