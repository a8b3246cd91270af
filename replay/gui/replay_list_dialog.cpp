/*
 * Lists the replay files of one folder in a five-column tree and lets the user pick one to watch
 * or switch its kept mark. Refill reads the folder into m_list and rebuilds the tree row by row in
 * the same order, so a row's index in the tree is also its index into m_list; Changed, ToggleKept
 * and Watch all rely on that. Watch stores the chosen path and accepts the dialog, after which the
 * caller reads the path through Chosen.
 */
#include "replay/gui/replay_list_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "players/player_kinds.h"

namespace vorq {

ReplayListDialog::ReplayListDialog(std::filesystem::path folder, QWidget* parent)
    : QDialog(parent), m_folder(std::move(folder)) {
  setObjectName(QStringLiteral("frmReplays"));
  setWindowTitle(QStringLiteral("リプレイを見る"));
  resize(640, 360);
  auto* rows = new QVBoxLayout(this);
  m_tree = new QTreeWidget(this);
  m_tree->setObjectName(QStringLiteral("lstReplays"));
  m_tree->setRootIsDecorated(false);
  m_tree->setHeaderLabels({QStringLiteral("マップ"), QStringLiteral("日時"), QStringLiteral("対戦"),
                           QStringLiteral("結果"), QStringLiteral("保存")});
  m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  rows->addWidget(m_tree);
  auto* buttons = new QHBoxLayout;
  rows->addLayout(buttons);
  m_watch = new QPushButton(QStringLiteral("見る"), this);
  m_watch->setObjectName(QStringLiteral("cmdWatch"));
  m_watch->setDefault(true);
  m_keep = new QPushButton(QStringLiteral("残す"), this);
  m_keep->setObjectName(QStringLiteral("cmdKeep"));
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("cmdClose"));
  buttons->addStretch();
  buttons->addWidget(m_watch);
  buttons->addWidget(m_keep);
  buttons->addWidget(close);
  // Pressing 見る and activating a row (double click or Enter) both go through Watch.
  connect(m_watch, &QPushButton::clicked, this, &ReplayListDialog::Watch);
  connect(m_tree, &QTreeWidget::itemActivated, this, &ReplayListDialog::Watch);
  // The keep button acts on whichever row is current; with none, the index is -1 and ToggleKept
  // ignores it.
  connect(m_keep, &QPushButton::clicked, this,
          [this] { ToggleKept(m_tree->indexOfTopLevelItem(m_tree->currentItem())); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_tree, &QTreeWidget::currentItemChanged, this, &ReplayListDialog::Changed);
  Refill();
}

void ReplayListDialog::Refill() {
  // Player kinds outside 0..kPlayerKindCount-1, as a damaged or foreign file may hold, are named
  // "?" instead of being looked up.
  m_list = replay::ListReplays(m_folder, [](int kind) {
    return kind >= 0 && kind < kPlayerKindCount
               ? std::string(PlayerKindName(static_cast<PlayerKind>(kind)))
               : std::string("?");
  });
  m_tree->clear();
  for (const replay::ReplayListing& l : m_list) {
    m_tree->addTopLevelItem(
        new QTreeWidgetItem({QString::fromStdString(l.MapName), QString::fromStdString(l.Date),
                             QString::fromStdString(l.Players), QString::fromStdString(l.Result),
                             l.Kept ? QStringLiteral("残す") : QString()}));
  }
  // Changed also runs directly here, so the buttons match the new list even when no row becomes
  // current.
  if (!m_list.empty()) m_tree->setCurrentItem(m_tree->topLevelItem(0));
  Changed();
}

void ReplayListDialog::Changed() {
  // indexOfTopLevelItem gives -1 when there is no current item, and the range check turns that
  // into no selection.
  const int line = m_tree->indexOfTopLevelItem(m_tree->currentItem());
  const bool any = line >= 0 && line < static_cast<int>(m_list.size());
  m_watch->setEnabled(any);
  m_keep->setEnabled(any);
  m_keep->setText(any && m_list[static_cast<size_t>(line)].Kept ? QStringLiteral("残さない")
                                                                : QStringLiteral("残す"));
}

void ReplayListDialog::ToggleKept(int line) {
  if (line < 0 || line >= static_cast<int>(m_list.size())) return;
  const replay::ReplayListing& l = m_list[static_cast<size_t>(line)];
  const std::string name = l.File.filename().string();
  // The name and the target are taken before Refill, because l refers into m_list and Refill
  // replaces it.
  const auto to = m_folder / (l.Kept ? replay::UnkeptName(name) : replay::KeptName(name));
  std::error_code ec;
  std::filesystem::rename(l.File, to, ec);
  if (ec) {
    QMessageBox::warning(this, windowTitle(),
                         QStringLiteral("リプレイ「%1」の名前を変えられませんでした。")
                             .arg(QString::fromStdString(name)));
  }
  // The list is read again even when the rename failed, so it shows the folder as it now stands.
  Refill();
  // Selects the row of the renamed file; if the rename failed, no path matches and the first row,
  // made current by Refill, stays current.
  for (int k = 0; k < static_cast<int>(m_list.size()); ++k)
    if (m_list[static_cast<size_t>(k)].File == to) m_tree->setCurrentItem(m_tree->topLevelItem(k));
}

void ReplayListDialog::Watch() {
  const int line = m_tree->indexOfTopLevelItem(m_tree->currentItem());
  if (line < 0 || line >= static_cast<int>(m_list.size())) return;
  m_chosen = m_list[static_cast<size_t>(line)].File;
  accept();
}

}  // namespace vorq
