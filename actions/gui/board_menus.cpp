#include "actions/gui/board_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <span>

#include "actions/gui/board_window.h"
#include "core/autosave.h"
#include "core/board_notes.h"
#include "core/gui/window_zoom.h"

namespace vorq {

namespace {

// A submenu of choices, one of them checked: item k is named itemName followed by k and
// chooses k.
QMenu* ChoiceMenu(QWidget* window, QObject* owner, const QString& title, const QString& name,
                  const QString& itemName, std::span<const QString> texts,
                  std::span<QAction*> items, const std::function<void(int)>& choose) {
  auto* menu = new QMenu(title, window);
  menu->setObjectName(name);
  auto* group = new QActionGroup(owner);
  for (size_t k = 0; k < texts.size(); ++k) {
    QAction* a = MenuItem(owner, itemName + QString::number(k), texts[k], {}, true);
    group->addAction(a);
    QObject::connect(a, &QAction::triggered, owner, [choose, k] { choose(static_cast<int>(k)); });
    menu->addAction(a);
    items[k] = a;
  }
  return menu;
}

}  // namespace

BoardMenus::BoardMenus(BoardWindow& window, Game& game)
    : QObject(&window), m_window(window), m_game(game) {
  BuildFileMenu();
  BuildDisplayMenu();
  BuildDebugItems();
  BuildPopUpMenu();
}

void BoardMenus::BuildFileMenu() {
  mnuFile = m_window.menuBar()->addMenu(QStringLiteral("ファイル"));
  mnuFile->setObjectName("mnuFile");
  BuildSlotItems();
  mnuFAutoLoad = MenuItem(this, "mnuFAutoLoad", QStringLiteral("オートセーブから再開"));
  connect(mnuFAutoLoad, &QAction::triggered, &m_window, &BoardWindow::ResumeAutosave);
  mnuFile->addAction(mnuFAutoLoad);
  connect(mnuFile, &QMenu::aboutToShow, this, &BoardMenus::ListSaveSlots);
  mnuFile->addSeparator();
  mnuFTitle = MenuItem(this, "mnuFTitle", QStringLiteral("タイトルに戻る"));
  connect(mnuFTitle, &QAction::triggered, &m_window, &BoardWindow::TitleCommand);
  mnuFTitle->setVisible(false);  // offered once the title can be brought back
  mnuFile->addAction(mnuFTitle);
  mnuFEnd = MenuItem(this, "mnuFEnd", QStringLiteral("ゲームを終わる"));
  connect(mnuFEnd, &QAction::triggered, &m_window, &BoardWindow::CloseFromProgram);
  mnuFile->addAction(mnuFEnd);
}

// セーブ and ロード, one item per slot; their labels are read as ファイル opens.
void BoardMenus::BuildSlotItems() {
  mnuFSave = mnuFile->addMenu(QStringLiteral("セーブ"));
  mnuFSave->setObjectName("mnuFSave");
  mnuFLoad = mnuFile->addMenu(QStringLiteral("ロード"));
  mnuFLoad->setObjectName("mnuFLoad");
  for (int k = 0; k < kSlotCount; ++k) {
    const QString label = QStringLiteral("<none>");
    const auto slot = static_cast<size_t>(k);
    m_saveItems[slot] = mnuFSave->addAction(label, this, [this, k] { m_window.SaveCommand(k); });
    m_saveItems[slot]->setObjectName(QStringLiteral("mnuFSave%1").arg(k));
    m_loadItems[slot] = mnuFLoad->addAction(label, this, [this, k] { LoadSlot(m_game, k); });
    m_loadItems[slot]->setObjectName(QStringLiteral("mnuFLoad%1").arg(k));
  }
}

void BoardMenus::BuildDisplayMenu() {
  mnuHyouji = m_window.menuBar()->addMenu(QStringLiteral("表示"));
  mnuHyouji->setObjectName("mnuHyouji");
  BuildSwitchItems();
  BuildChoiceMenus();
  mnuHReadMe = MenuItem(this, "mnuHReadMe", QStringLiteral("ReadMeファイルを読む"), Qt::Key_F1);
  connect(mnuHReadMe, &QAction::triggered, &m_window, &BoardWindow::OpenReadMe);
  mnuHVersion = MenuItem(this, "mnuHVersion", QStringLiteral("バージョン情報"));
  connect(mnuHVersion, &QAction::triggered, this, [this] {
    if (m_showVersionBox) m_showVersionBox();
  });
  mnuHVersion->setVisible(false);  // offered once the version box is there
  mnuHDebug = MenuItem(this, "mnuHDebug", QStringLiteral("デバッグ"));
  connect(mnuHDebug, &QAction::triggered, &m_window, &BoardWindow::ToggleDebugControls);
  mnuHDebug->setVisible(false);

  mnuHyouji->addActions({mnuHSentou, mnuHBgm, mnuHSound, mnuHSikouRutine});
  mnuHyouji->addSeparator();
  mnuHyouji->addActions({mnuHYosoku, mnuHKiken, mnuHHint});
  mnuHyouji->addMenu(mnuHIdouHani);
  mnuHyouji->addMenu(mnuHUgoki);
  mnuHyouji->addMenu(mnuHSakusen);
  // How large the board and the side panel are shown; its keys work from anywhere in the window.
  mnuHyouji->addMenu(m_window.Zooming().Menu());
  mnuHyouji->addSeparator();
  mnuHyouji->addActions({mnuHReadMe, mnuHVersion, mnuHDebug});
  // The shortcuts work while the menus are closed.
  m_window.addActions({mnuHSentou, mnuHBgm, mnuHSound, mnuHKiken, mnuHReadMe});
}

// The switches that are on or off: the battle display, music, sound effects, the thinking
// display and the three helps over the board.
void BoardMenus::BuildSwitchItems() {
  mnuHSentou = MenuItem(this, "mnuHSentou", QStringLiteral("戦闘の表示"), Qt::Key_F6, true);
  connect(mnuHSentou, &QAction::triggered, &m_window, &BoardWindow::ToggleBattleDisplay);
  mnuHBgm = MenuItem(this, "mnuHBgm", QStringLiteral("BGM"), Qt::Key_F7, true);
  connect(mnuHBgm, &QAction::triggered, &m_window, &BoardWindow::ToggleBgmCommand);
  mnuHSound = MenuItem(this, "mnuHSound", QStringLiteral("効果音"), Qt::Key_F8, true);
  connect(mnuHSound, &QAction::triggered, &m_window, &BoardWindow::ToggleSoundCommand);
  mnuHSikouRutine = MenuItem(this, "mnuHSikouRutine", QStringLiteral("思考ルーチン"), {}, true);
  connect(mnuHSikouRutine, &QAction::triggered, &m_window, &BoardWindow::ToggleThinkingRoutine);
  mnuHYosoku = MenuItem(this, "mnuHYosoku", QStringLiteral("戦闘予測"), {}, true);
  connect(mnuHYosoku, &QAction::triggered, &m_window, &BoardWindow::ToggleForecast);
  mnuHKiken = MenuItem(this, "mnuHKiken", QStringLiteral("敵の攻撃範囲"), Qt::Key_F9, true);
  connect(mnuHKiken, &QAction::triggered, &m_window, &BoardWindow::ToggleDangerZone);
  mnuHHint = MenuItem(this, "mnuHHint", QStringLiteral("操作のヒント"), {}, true);
  connect(mnuHHint, &QAction::triggered, &m_window, &BoardWindow::ToggleStartHint);
}

// The settings with a few choices, each kept as a setting.
void BoardMenus::BuildChoiceMenus() {
  // How long 作戦参謀 thinks: one of three budgets.
  const std::array<QString, 3> budgets = {QStringLiteral("短い"), QStringLiteral("普通"),
                                          QStringLiteral("長い")};
  mnuHSakusen = ChoiceMenu(&m_window, this, QStringLiteral("作戦参謀の思考"), "mnuHSakusen",
                           "mnuHSakusenSikou", budgets, mnuHSakusenSikou,
                           [this](int k) { m_window.SetPlannerThinking(k); });
  // How the move area looks: the classic inverted tiles stay one choice away.
  const std::array<QString, 2> looks = {QStringLiteral("標準"),
                                        QStringLiteral("反転（クラシック）")};
  mnuHIdouHani =
      ChoiceMenu(&m_window, this, QStringLiteral("移動範囲の表示"), "mnuHIdouHani", "mnuHIdouHani",
                 looks, mnuHIdouHaniLook, [this](int k) { m_window.SetAreaLook(k); });
  // How a computer's turn is shown: its units glide to their cells at one of three paces, or
  // jump there at once as they always did.
  const std::array<QString, kMovesChoices> paces = {QStringLiteral("瞬時"), QStringLiteral("速い"),
                                                    QStringLiteral("普通"),
                                                    QStringLiteral("ゆっくり")};
  mnuHUgoki =
      ChoiceMenu(&m_window, this, QStringLiteral("コンピュータの動き"), "mnuHUgoki", "mnuHUgoki",
                 paces, mnuHUgokiPace, [this](int k) { m_window.SetComputerMoves(k); });
}

// The hidden デバッグ item appears with Ctrl+Shift+D (and goes again the same way); it shows
// and hides STOP and the two player lists.
void BoardMenus::BuildDebugItems() {
  actShowDebug =
      MenuItem(this, "actShowDebug", QString(), QKeySequence(QStringLiteral("Ctrl+Shift+D")));
  connect(actShowDebug, &QAction::triggered, this, [this] {
    mnuHDebug->setVisible(!mnuHDebug->isVisible());
    // The computer players' debug messages show while this menu item is visible.
    m_game.S.DebugVisible = mnuHDebug->isVisible();
  });
  m_window.addAction(actShowDebug);
}

void BoardMenus::BuildPopUpMenu() {
  mnuPopUp = new QMenu(&m_window);
  mnuPopUp->setObjectName("mnuPopUp");
  mnuTTurnEnd = MenuItem(this, "mnuTTurnEnd", QStringLiteral("ターン終了"), Qt::Key_F5);
  connect(mnuTTurnEnd, &QAction::triggered, &m_window, &BoardWindow::TurnEndCommand);
  mnuSNandemonai = MenuItem(this, "mnuSNandemonai", QStringLiteral("何でもないです"));
  mnuPopUp->addActions({mnuTTurnEnd, mnuSNandemonai});
  m_window.addAction(mnuTTurnEnd);
}

void BoardMenus::ListSaveSlots() {
  mnuFTitle->setEnabled(m_window.PersonHasTurn());
  mnuFAutoLoad->setEnabled(std::filesystem::exists(AutosavePath(m_game)));
  const auto labels = ListSlots(m_game);
  for (int k = 0; k < kSlotCount; ++k) {
    // The number beside each map name is the one --load takes; a "&" in a name is no shortcut.
    QString text = QString::fromStdString(SlotMenuLabel(k, labels[static_cast<size_t>(k)]));
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    m_saveItems[static_cast<size_t>(k)]->setText(text);
    m_loadItems[static_cast<size_t>(k)]->setText(text);
  }
}

void BoardMenus::ShowPopUp() {
  mnuPopUp->exec(QCursor::pos(), mnuSNandemonai);
}

void BoardMenus::OfferVersionBox(std::function<void()> show) {
  m_showVersionBox = std::move(show);
  mnuHVersion->setVisible(static_cast<bool>(m_showVersionBox));
}

}  // namespace vorq
