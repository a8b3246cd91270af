// The wizard's menus, the switches it reads from the settings at its first showing, and the
// display-size dialog.

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include "actions/gui/board_window.h"
#include "actions/gui/side_panel.h"
#include "core/gui/user_settings.h"
#include "core/settings.h"
#include "rules/campaign_progress.h"
#include "setup/gui/startup_wizard.h"

namespace vorq {

namespace {

QAction* Item(QWidget* owner, const char* name, const QString& text, const QKeySequence& key = {},
              bool checkable = false) {
  auto* a = new QAction(text, owner);
  a->setObjectName(QLatin1String(name));
  if (!key.isEmpty()) {
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    a->setAutoRepeat(false);
  }
  a->setCheckable(checkable);
  return a;
}

}  // namespace

void StartupWizard::BuildMenus() {
  QMenu* file = m_menuBar->addMenu(QStringLiteral("ファイル"));
  file->setObjectName("mnuFile");
  mnuFDeleteOldMap = Item(this, "mnuFDeleteOldMap", QStringLiteral("｢過去のマップ」を消す"));
  connect(mnuFDeleteOldMap, &QAction::triggered, this, &StartupWizard::DeleteOldMaps);
  mnuFClearCanpain = Item(this, "mnuFClearCanpain", QStringLiteral("キャンペーンデータを消す"));
  connect(mnuFClearCanpain, &QAction::triggered, this, [this] { ClearCampaignProgress(m_game); });
  mnuFEnd = Item(this, "mnuFEnd", QStringLiteral("dizの終了"));
  connect(mnuFEnd, &QAction::triggered, this, [this] { m_board.CloseFromProgram(); });
  file->addActions({mnuFDeleteOldMap, mnuFClearCanpain});
  file->addSeparator();
  file->addAction(mnuFEnd);

  QMenu* view = m_menuBar->addMenu(QStringLiteral("表示"));
  view->setObjectName("mnuHyouji");
  mnuHSentou = Item(this, "mnuHSentou", QStringLiteral("戦闘の表示"), Qt::Key_F6, true);
  connect(mnuHSentou, &QAction::triggered, this, [this] {
    chkSentou->setChecked(!chkSentou->isChecked());
    // Stored at once, as the music is: every fresh wizard reads it again.
    StoreUserSetting(kBattleKey, BattleText(chkSentou->isChecked()));
  });
  // The hidden check box holds the choice; the board's own box decides whether battles show.
  connect(chkSentou, &QCheckBox::toggled, this, [this](bool on) {
    mnuHSentou->setChecked(on);
    m_board.Panel()->chkSentou->setChecked(on);
  });
  mnuHBgm = Item(this, "mnuHBgm", QStringLiteral("BGM"), Qt::Key_F7, true);
  connect(mnuHBgm, &QAction::triggered, this, [this] {
    m_board.ToggleBgmCommand();
    SyncMenuMarks();
  });
  mnuHKoukaon = Item(this, "mnuHKoukaon", QStringLiteral("効果音"), Qt::Key_F8, true);
  connect(mnuHKoukaon, &QAction::triggered, this, [this] {
    m_board.ToggleSoundCommand();
    SyncMenuMarks();
  });
  mnuHSikouRutine = Item(this, "mnuHSikouRutine", QStringLiteral("思考ルーチンの表示"), {}, true);
  connect(mnuHSikouRutine, &QAction::triggered, this, [this] {
    m_board.ToggleThinkingRoutine();
    SyncMenuMarks();
  });
  mnuHTumeru = Item(this, "mnuHTumeru", QStringLiteral("表示サイズ変更"));
  connect(mnuHTumeru, &QAction::triggered, this, &StartupWizard::DisplaySizeDialog);
  mnuHReadME = Item(this, "mnuHReadME", QStringLiteral("ReadMeファイルを読む"), Qt::Key_F1);
  connect(mnuHReadME, &QAction::triggered, this, [this] { m_board.OpenReadMe(); });
  mnuHVersion = Item(this, "mnuHVersion", QStringLiteral("バージョン情報"));
  connect(mnuHVersion, &QAction::triggered, this, [this] {
    if (ShowVersionBox) ShowVersionBox();
  });
  view->addActions({mnuHSentou, mnuHBgm, mnuHKoukaon, mnuHSikouRutine, mnuHTumeru});
  view->addSeparator();
  view->addActions({mnuHReadME, mnuHVersion});
  // The shortcuts work while the menus are closed.
  addActions({mnuHSentou, mnuHBgm, mnuHKoukaon, mnuHReadME});
  SyncMenuMarks();
}

void StartupWizard::SyncMenuMarks() {
  const GameState& s = m_game.S;
  mnuHSentou->setChecked(chkSentou->isChecked());
  mnuHBgm->setChecked(s.BgmChecked);
  mnuHKoukaon->setChecked(s.SoundOn);
  mnuHSikouRutine->setChecked(s.ThinkingRoutine != 0);
}

void StartupWizard::ApplyStoredSwitches() {
  // The switches the player left at the last close. A switch stored off is switched off the
  // way its menu does it; one that is off already stays off. The menus show what holds.
  const StoredSettings stored = ReadStoredSettings();
  GameState& s = m_game.S;
  if (!ReadSound(stored.Sound) && s.SoundOn) m_board.ToggleSoundCommand();
  chkSentou->setChecked(s.BattleDisplay);
  if (!ReadBattle(stored.Battle)) chkSentou->setChecked(false);
  const bool thinking = ReadTruth(stored.SikouRutine);
  if ((s.ThinkingRoutine != 0) != thinking) m_board.ToggleThinkingRoutine();
  // The board's own hints, as the player left them.
  s.ForecastShown = ReadTruth(stored.Yosoku, true);
  s.DangerShown = ReadTruth(stored.KougekiHani, false);
  s.PlannerThinking = ReadPlannerThinking(stored.SakusenSikou);
  m_board.SyncSwitches();
  SyncMenuMarks();
}

void StartupWizard::DisplaySizeDialog() {
  GameState& s = m_game.S;
  const auto answer =
      AskText(QString::fromUtf8(kDisplaySizeTitle), QString::fromStdString(DisplaySizePrompt()),
              QString::fromStdString(AnswerFromTumeru(s.Tumeru)));
  if (!answer || answer->isEmpty()) return;
  const int restart = AskYesNoCancel(QString::fromUtf8(kRestartQuestion));
  if (restart == QMessageBox::Cancel) return;
  const auto tumeru = TumeruFromAnswer(answer->toStdString());
  if (!tumeru) {
    ShowMessage(QString::fromUtf8(kTooFarMessage));
    return;
  }
  s.Tumeru = *tumeru;
  StoreUserSetting(kTumeruKey, std::to_string(*tumeru));
  if (restart == QMessageBox::Yes && OnRestart) OnRestart();
}

void StartupWizard::DeleteOldMaps() {
  // Unless the answer is No; the won campaign regions stay, they come from the progress.
  if (!AskYesNo(QString::fromUtf8(kEmptyPastQuestion))) return;
  EmptyOldMaps(OldMapFile(m_game));
}

}  // namespace vorq
