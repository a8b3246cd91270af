/*
 * Adds the network submenu to the board window's File menu, before the title item, and switches
 * the File items between a local and a network game. Its actions run the callbacks in
 * NetMenuActions, and their enabled state is worked out again each time the submenu opens.
 */
#include "gui/net_menu.h"

#include <QAction>
#include <QMenu>
#include <type_traits>

#include "actions/gui/board_window.h"

namespace vorq {

namespace {

// An empty run leaves the action doing nothing when triggered.
QAction* Add(QMenu* menu, const char* name, const QString& text, std::function<void()> run) {
  QAction* a = menu->addAction(text);
  a->setObjectName(QString::fromLatin1(name));
  QObject::connect(a, &QAction::triggered, menu, [run = std::move(run)] {
    if (run) run();
  });
  return a;
}

template <typename T>
void SetVisible(BoardWindow& board, const char* name, bool visible) {
  if (auto* item = board.findChild<T*>(QString::fromLatin1(name))) {
    // A QMenu is hidden through its menuAction, the entry that shows it in its parent menu.
    if constexpr (std::is_same_v<T, QMenu>) {
      item->menuAction()->setVisible(visible);
    } else {
      item->setVisible(visible);
    }
  }
}

}  // namespace

void InstallNetMenu(BoardWindow& board, NetMenuActions actions) {
  auto* file = board.findChild<QMenu*>(QStringLiteral("mnuFile"));
  auto* title = board.findChild<QAction*>(QStringLiteral("mnuFTitle"));
  // Without a File menu nothing is added; a missing title item makes insertMenu append the submenu
  // at the end.
  if (file == nullptr) return;
  auto* net = new QMenu(QStringLiteral("ネット対戦"), file);
  net->setObjectName(QStringLiteral("mnuFNet"));
  file->insertMenu(title, net);
  Add(net, "mnuFNetHost", QStringLiteral("ホストする"), actions.Host);
  QAction* here =
      Add(net, "mnuFNetHostHere", QStringLiteral("この局面でホストする"), actions.HostHere);
  QAction* join = Add(net, "mnuFNetJoin", QStringLiteral("参加する"), actions.Join);
  QAction* leave = Add(net, "mnuFNetLeave", QStringLiteral("ネット対戦をやめる"), actions.Leave);
  // Stays hidden until ShowNetworkGameMenus shows it for a network game.
  leave->setVisible(false);
  QAction* host = net->actions().first();
  // For example, with CanStart unset all four items are enabled, while the here item also needs
  // CanHostHere to be set and to return true.
  QObject::connect(net, &QMenu::aboutToShow, net, [=] {
    const bool start = !actions.CanStart || actions.CanStart();
    host->setEnabled(start);
    join->setEnabled(start);
    here->setEnabled(start && actions.CanHostHere && actions.CanHostHere());
    leave->setEnabled(start);
  });
}

void ShowNetworkGameMenus(BoardWindow& board, bool network) {
  SetVisible<QMenu>(board, "mnuFLoad", !network);
  SetVisible<QAction>(board, "mnuFAutoLoad", !network);
  SetVisible<QAction>(board, "mnuFTitle", !network);
  for (const char* name : {"mnuFNetHost", "mnuFNetHostHere", "mnuFNetJoin"})
    SetVisible<QAction>(board, name, !network);
  SetVisible<QAction>(board, "mnuFNetLeave", network);
}

}  // namespace vorq
