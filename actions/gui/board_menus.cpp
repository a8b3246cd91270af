// The menus of the board window, its pop-up menu and the commands behind them.

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QUrl>
#include <filesystem>

#include "actions/gui/board_window.h"
#include "actions/save_slots.h"
#include "actions/turn_cycle.h"
#include "core/autosave.h"
#include "core/board_notes.h"
#include "core/gui/user_settings.h"
#include "core/music.h"

namespace vorq {

namespace {

constexpr const char* kLeaveGameQuestion = "ゲームを中断してタイトルに戻りますか？";

QAction* Item(QWidget* owner, const QString& name, const QString& text,
              const QKeySequence& key = {}, bool checkable = false) {
  auto* a = new QAction(text, owner);
  a->setObjectName(name);
  if (!key.isEmpty()) {
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    a->setAutoRepeat(false);  // once per key press
  }
  a->setCheckable(checkable);
  return a;
}

}  // namespace

void BoardWindow::BuildMenus() {
  mnuFile = menuBar()->addMenu(QStringLiteral("ファイル"));
  mnuFile->setObjectName("mnuFile");
  mnuFSave = mnuFile->addMenu(QStringLiteral("セーブ"));
  mnuFSave->setObjectName("mnuFSave");
  mnuFLoad = mnuFile->addMenu(QStringLiteral("ロード"));
  mnuFLoad->setObjectName("mnuFLoad");
  for (int k = 0; k < kSlotCount; ++k) {
    const QString label = QStringLiteral("<none>");
    m_saveItems[static_cast<size_t>(k)] =
        mnuFSave->addAction(label, this, [this, k] { SaveCommand(k); });
    m_saveItems[static_cast<size_t>(k)]->setObjectName(QStringLiteral("mnuFSave%1").arg(k));
    m_loadItems[static_cast<size_t>(k)] =
        mnuFLoad->addAction(label, this, [this, k] { LoadSlot(m_game, k); });
    m_loadItems[static_cast<size_t>(k)]->setObjectName(QStringLiteral("mnuFLoad%1").arg(k));
  }
  mnuFAutoLoad = Item(this, "mnuFAutoLoad", QStringLiteral("オートセーブから再開"));
  connect(mnuFAutoLoad, &QAction::triggered, this, &BoardWindow::ResumeAutosave);
  mnuFile->addAction(mnuFAutoLoad);
  connect(mnuFile, &QMenu::aboutToShow, this, &BoardWindow::ListSaveSlots);
  mnuFile->addSeparator();
  mnuFTitle = Item(this, "mnuFTitle", QStringLiteral("タイトルに戻る"));
  connect(mnuFTitle, &QAction::triggered, this, &BoardWindow::TitleCommand);
  mnuFTitle->setVisible(false);  // offered once the title can be brought back
  mnuFile->addAction(mnuFTitle);
  mnuFEnd = Item(this, "mnuFEnd", QStringLiteral("ゲームを終わる"));
  connect(mnuFEnd, &QAction::triggered, this, &BoardWindow::CloseFromProgram);
  mnuFile->addAction(mnuFEnd);

  mnuHyouji = menuBar()->addMenu(QStringLiteral("表示"));
  mnuHyouji->setObjectName("mnuHyouji");
  mnuHSentou = Item(this, "mnuHSentou", QStringLiteral("戦闘の表示"), Qt::Key_F6, true);
  connect(mnuHSentou, &QAction::triggered, this, &BoardWindow::ToggleBattleDisplay);
  mnuHBgm = Item(this, "mnuHBgm", QStringLiteral("BGM"), Qt::Key_F7, true);
  connect(mnuHBgm, &QAction::triggered, this, &BoardWindow::ToggleBgmCommand);
  mnuHSound = Item(this, "mnuHSound", QStringLiteral("効果音"), Qt::Key_F8, true);
  connect(mnuHSound, &QAction::triggered, this, &BoardWindow::ToggleSoundCommand);
  mnuHSikouRutine = Item(this, "mnuHSikouRutine", QStringLiteral("思考ルーチン"), {}, true);
  connect(mnuHSikouRutine, &QAction::triggered, this, &BoardWindow::ToggleThinkingRoutine);
  mnuHReadMe = Item(this, "mnuHReadMe", QStringLiteral("ReadMeファイルを読む"), Qt::Key_F1);
  connect(mnuHReadMe, &QAction::triggered, this, &BoardWindow::OpenReadMe);
  mnuHVersion = Item(this, "mnuHVersion", QStringLiteral("バージョン情報"));
  connect(mnuHVersion, &QAction::triggered, this, [this] {
    if (m_showVersionBox) m_showVersionBox();
  });
  mnuHVersion->setVisible(false);  // offered once the version box is there
  mnuHYosoku = Item(this, "mnuHYosoku", QStringLiteral("戦闘予測"), {}, true);
  connect(mnuHYosoku, &QAction::triggered, this, &BoardWindow::ToggleForecast);
  mnuHKiken = Item(this, "mnuHKiken", QStringLiteral("敵の攻撃範囲"), Qt::Key_F9, true);
  connect(mnuHKiken, &QAction::triggered, this, &BoardWindow::ToggleDangerZone);
  mnuHHint = Item(this, "mnuHHint", QStringLiteral("操作のヒント"), {}, true);
  connect(mnuHHint, &QAction::triggered, this, &BoardWindow::ToggleStartHint);
  // How long 作戦参謀 thinks: one of three budgets, kept as a setting.
  mnuHSakusen = new QMenu(QStringLiteral("作戦参謀の思考"), this);
  mnuHSakusen->setObjectName("mnuHSakusen");
  auto* budgets = new QActionGroup(this);
  const QString names[3] = {QStringLiteral("短い"), QStringLiteral("普通"), QStringLiteral("長い")};
  for (int k = 0; k < 3; ++k) {
    QAction* a = Item(this, QStringLiteral("mnuHSakusenSikou%1").arg(k), names[k], {}, true);
    budgets->addAction(a);
    connect(a, &QAction::triggered, this, [this, k] { SetPlannerThinking(k); });
    mnuHSakusen->addAction(a);
    mnuHSakusenSikou[static_cast<size_t>(k)] = a;
  }
  // How the move area looks: the classic inverted tiles stay one choice away.
  mnuHIdouHani = new QMenu(QStringLiteral("移動範囲の表示"), this);
  mnuHIdouHani->setObjectName("mnuHIdouHani");
  auto* looks = new QActionGroup(this);
  const QString lookNames[2] = {QStringLiteral("標準"), QStringLiteral("反転（クラシック）")};
  for (int k = 0; k < 2; ++k) {
    QAction* a = Item(this, QStringLiteral("mnuHIdouHani%1").arg(k), lookNames[k], {}, true);
    looks->addAction(a);
    connect(a, &QAction::triggered, this, [this, k] { SetAreaLook(k); });
    mnuHIdouHani->addAction(a);
    mnuHIdouHaniLook[static_cast<size_t>(k)] = a;
  }
  // How a computer's turn is shown: its units glide to their cells at one of three paces, or
  // jump there at once as they always did.
  mnuHUgoki = new QMenu(QStringLiteral("コンピュータの動き"), this);
  mnuHUgoki->setObjectName("mnuHUgoki");
  auto* paces = new QActionGroup(this);
  const QString paceNames[kMovesChoices] = {QStringLiteral("瞬時"), QStringLiteral("速い"),
                                            QStringLiteral("普通"), QStringLiteral("ゆっくり")};
  for (int k = 0; k < kMovesChoices; ++k) {
    QAction* a = Item(this, QStringLiteral("mnuHUgoki%1").arg(k), paceNames[k], {}, true);
    paces->addAction(a);
    connect(a, &QAction::triggered, this, [this, k] { SetComputerMoves(k); });
    mnuHUgoki->addAction(a);
    mnuHUgokiPace[static_cast<size_t>(k)] = a;
  }
  // How large the board and the side panel are shown; the keys work from anywhere in the window.
  mnuHKakudai = new QMenu(QStringLiteral("拡大表示"), this);
  mnuHKakudai->setObjectName("mnuHKakudai");
  auto* zooms = new QActionGroup(this);
  for (size_t k = 0; k < mnuHKakudaiStep.size(); ++k) {
    const bool fit = k >= kZoomSteps.size();
    const int zoom = fit ? kZoomFit : kZoomSteps[k];
    QAction* a =
        Item(this, QStringLiteral("mnuHKakudai%1").arg(k),
             fit ? QStringLiteral("ウィンドウに合わせる") : QStringLiteral("%1 %").arg(zoom),
             zoom == 100 ? QKeySequence(QStringLiteral("Ctrl+0")) : QKeySequence(), true);
    zooms->addAction(a);
    connect(a, &QAction::triggered, this, [this, zoom] { SetZoom(zoom); });
    if (fit) mnuHKakudai->addSeparator();
    mnuHKakudai->addAction(a);
    mnuHKakudaiStep[k] = a;
  }
  mnuHKakudai->addSeparator();
  mnuHKakudaiIn = Item(this, "mnuHKakudaiIn", QStringLiteral("拡大"));
  mnuHKakudaiIn->setShortcuts({QKeySequence(QStringLiteral("Ctrl++")),
                               QKeySequence(QStringLiteral("Ctrl+=")),
                               QKeySequence(QStringLiteral("Ctrl+Shift+="))});
  mnuHKakudaiIn->setShortcutContext(Qt::WindowShortcut);
  connect(mnuHKakudaiIn, &QAction::triggered, this, &BoardWindow::ZoomInCommand);
  mnuHKakudaiOut =
      Item(this, "mnuHKakudaiOut", QStringLiteral("縮小"), QKeySequence(QStringLiteral("Ctrl+-")));
  connect(mnuHKakudaiOut, &QAction::triggered, this, &BoardWindow::ZoomOutCommand);
  mnuHKakudai->addActions({mnuHKakudaiIn, mnuHKakudaiOut});
  mnuHDebug = Item(this, "mnuHDebug", QStringLiteral("デバッグ"));
  connect(mnuHDebug, &QAction::triggered, this, &BoardWindow::ToggleDebugControls);
  mnuHDebug->setVisible(false);
  mnuHyouji->addActions({mnuHSentou, mnuHBgm, mnuHSound, mnuHSikouRutine});
  mnuHyouji->addSeparator();
  mnuHyouji->addActions({mnuHYosoku, mnuHKiken, mnuHHint});
  mnuHyouji->addMenu(mnuHIdouHani);
  mnuHyouji->addMenu(mnuHUgoki);
  mnuHyouji->addMenu(mnuHSakusen);
  mnuHyouji->addMenu(mnuHKakudai);
  mnuHyouji->addSeparator();
  mnuHyouji->addActions({mnuHReadMe, mnuHVersion, mnuHDebug});
  // The shortcuts work while the menus are closed.
  addActions({mnuHSentou, mnuHBgm, mnuHSound, mnuHKiken, mnuHReadMe, mnuHKakudaiStep[0],
              mnuHKakudaiIn, mnuHKakudaiOut});

  // The hidden デバッグ item appears with Ctrl+Shift+D (and goes again the same way); it
  // shows and hides STOP and the two player lists.
  actShowDebug =
      Item(this, "actShowDebug", QString(), QKeySequence(QStringLiteral("Ctrl+Shift+D")));
  connect(actShowDebug, &QAction::triggered, this, [this] {
    mnuHDebug->setVisible(!mnuHDebug->isVisible());
    // The computer players' debug messages show while this menu item is visible.
    m_game.S.DebugVisible = mnuHDebug->isVisible();
  });
  addAction(actShowDebug);

  mnuPopUp = new QMenu(this);
  mnuPopUp->setObjectName("mnuPopUp");
  mnuTTurnEnd = Item(this, "mnuTTurnEnd", QStringLiteral("ターン終了"), Qt::Key_F5);
  connect(mnuTTurnEnd, &QAction::triggered, this, &BoardWindow::TurnEndCommand);
  mnuSNandemonai = Item(this, "mnuSNandemonai", QStringLiteral("何でもないです"));
  mnuPopUp->addActions({mnuTTurnEnd, mnuSNandemonai});
  addAction(mnuTTurnEnd);
}

void BoardWindow::SyncSwitches() {
  const GameState& s = m_game.S;
  m_panel->chkSentou->setChecked(s.BattleDisplay);
  mnuHSentou->setChecked(s.BattleDisplay);
  mnuHBgm->setChecked(s.BgmChecked);
  mnuHSound->setChecked(s.SoundOn);
  mnuHSikouRutine->setChecked(s.ThinkingRoutine != 0);
  mnuHYosoku->setChecked(s.ForecastShown);
  mnuHKiken->setChecked(s.DangerShown);
  mnuHHint->setChecked(m_startHintOn);
  for (int k = 0; k < 2; ++k)
    mnuHIdouHaniLook[static_cast<size_t>(k)]->setChecked(m_board->AreaLook() == k);
  for (int k = 0; k < 3; ++k)
    mnuHSakusenSikou[static_cast<size_t>(k)]->setChecked(s.PlannerThinking == k);
  for (int k = 0; k < kMovesChoices; ++k)
    mnuHUgokiPace[static_cast<size_t>(k)]->setChecked(m_watch->Moves() == k);
  ScheduleHints();
}

void BoardWindow::SetAreaLook(int look) {
  m_board->SetAreaLook(look);
  for (int k = 0; k < 2; ++k)
    mnuHIdouHaniLook[static_cast<size_t>(k)]->setChecked(m_board->AreaLook() == k);
  // The side panel's square shows a highlighted plain as the board does.
  const QPixmap square = m_board->AreaLook() == kAreaClassic
                             ? m_pics.Tile(0, true)
                             : BoardWidget::StandardLit(m_pics.Tile(0, false));
  m_panel->imgNega0->setPixmap(
      square.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  StoreUserSetting(kMoveAreaKey, std::to_string(m_board->AreaLook()));
}

void BoardWindow::SetComputerMoves(int moves) {
  m_watch->SetMoves(moves);
  for (int k = 0; k < kMovesChoices; ++k)
    mnuHUgokiPace[static_cast<size_t>(k)]->setChecked(m_watch->Moves() == k);
}

void BoardWindow::SetVersionBox(std::function<void()> show) {
  m_showVersionBox = std::move(show);
  mnuHVersion->setVisible(static_cast<bool>(m_showVersionBox));
}

void BoardWindow::SetTitleReturn(std::function<void()> load) {
  m_loadTitle = std::move(load);
  mnuFTitle->setVisible(static_cast<bool>(m_loadTitle));
}

bool BoardWindow::PersonHasTurn() const {
  // A finished game (the report is up) or a computer's turn belongs to nobody at the board.
  const GameState& s = m_game.S;
  return s.WindowEnabled && s.StopRequested == 0 && !s.BoardLocked && !s.IsComputer(s.CurrentSide);
}

void BoardWindow::ReturnToTitle() {
  if (m_loadTitle) m_loadTitle();
}

void BoardWindow::TitleCommand() {
  if (!PersonHasTurn()) return;
  // A stray click must not throw the game away; the autosave still holds the turn's start.
  if (!m_game.View.AskYesNo(kLeaveGameQuestion)) return;
  StopMusic(m_game);
  ReturnToTitle();
}

void BoardWindow::ListSaveSlots() {
  mnuFTitle->setEnabled(PersonHasTurn());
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

void BoardWindow::ShowBoardMenu() {
  // Opened with 何でもないです under the pointer: a second right click there does nothing,
  // where ターン終了 would have thrown the turn away.
  mnuPopUp->exec(QCursor::pos(), mnuSNandemonai);
}

void BoardWindow::SaveCommand(int k) {
  // Said over the board, and gone by itself: no box to click away.
  if (SaveSlot(m_game, k)) m_savedNote->ShowFading(QString::fromStdString(vorq::SavedNote(k)));
}

void BoardWindow::TurnEndCommand() {
  // Only while ターン終了 can be pressed: a selected unit or a computer's turn keeps it.
  vorq::TurnEndCommand(m_game);
}

void BoardWindow::ToggleBattleDisplay() {
  m_panel->chkSentou->setChecked(!m_panel->chkSentou->isChecked());
  mnuHSentou->setChecked(m_panel->chkSentou->isChecked());
  // Stored at once, as the music is: every fresh wizard reads it again.
  StoreUserSetting(kBattleKey, BattleText(m_panel->chkSentou->isChecked()));
}

void BoardWindow::ToggleBgmCommand() {
  const bool on = ToggleBgm(m_game);
  mnuHBgm->setChecked(on);
  StoreSetting("Bgm", on ? QStringLiteral("True") : QStringLiteral("False"));
}

void BoardWindow::ToggleSoundCommand() {
  const bool on = ToggleSound(m_game);
  mnuHSound->setChecked(on);
  StoreUserSetting(kSoundKey, TruthText(on));
}

void BoardWindow::ToggleThinkingRoutine() {
  GameState& s = m_game.S;
  s.ThinkingRoutine = s.ThinkingRoutine != 0 ? kFalse : kTrue;
  mnuHSikouRutine->setChecked(s.ThinkingRoutine != 0);
  StoreSetting("SikouRutine",
               s.ThinkingRoutine != 0 ? QStringLiteral("True") : QStringLiteral("False"));
}

void BoardWindow::ToggleDebugControls() {
  const bool show = !m_panel->DebugControlsShown();
  if (show) SyncPlayerLists();
  m_panel->ShowDebugControls(show);
}

void BoardWindow::OpenReadMe() {
  // The guide lies in the data folder beside the program, wherever the game was started
  // from; the system's own viewer opens it without holding the game.
  const QUrl guide =
      QUrl::fromLocalFile(QString::fromStdString(m_game.DataFile("readme.html").string()));
  if (!OpenUrl(guide)) m_game.View.ShowMessage(CannotOpenText(guide).toStdString());
}

}  // namespace vorq
