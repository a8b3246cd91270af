#pragma once

// "リプレイを見る": the replays of the user's folder, newest first, with map, date, players and
// result; 見る watches the chosen one, 残す keeps it for ever (or no longer), 閉じる goes back.

#include <QDialog>
#include <filesystem>
#include <functional>
#include <vector>

#include "replay/replay_file.h"

class QPushButton;
class QTreeWidget;

namespace vorq {

class ReplayListDialog : public QDialog {
  Q_OBJECT

 public:
  ReplayListDialog(std::filesystem::path folder, QWidget* parent = nullptr);

  // The replay chosen with 見る, empty when none was.
  const std::filesystem::path& Chosen() const { return m_chosen; }
  // Fills the list again from the folder.
  void Refill();
  // 残す / 残さない on the replay of the line.
  void ToggleKept(int line);

 private:
  void Watch();
  void Changed();
  std::filesystem::path m_folder;
  std::vector<replay::ReplayListing> m_list;
  std::filesystem::path m_chosen;
  QTreeWidget* m_tree;
  QPushButton* m_watch;
  QPushButton* m_keep;
};

}  // namespace vorq
