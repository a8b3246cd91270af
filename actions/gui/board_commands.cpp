// The board window's own commands: what its menus, keys and buttons do.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QUrl>
#include <string>

#include "actions/gui/board_window.h"
#include "actions/save_slots.h"
#include "actions/turn_cycle.h"
#include "core/board_notes.h"
#include "core/gui/user_settings.h"
#include "core/music.h"

namespace vorq {

namespace {

constexpr const char* kLeaveGameQuestion = "ゲームを中断してタイトルに戻りますか？";

}  // namespace

void BoardWindow::SyncSwitches() {
  const GameState& s = m_game.S;
  m_panel->chkSentou->setChecked(s.BattleDisplay);
  m_menus->mnuHSentou->setChecked(s.BattleDisplay);
  m_menus->mnuHBgm->setChecked(s.BgmChecked);
  m_menus->mnuHSound->setChecked(s.SoundOn);
  m_menus->mnuHSikouRutine->setChecked(s.ThinkingRoutine != 0);
  m_menus->mnuHYosoku->setChecked(s.ForecastShown);
  m_menus->mnuHKiken->setChecked(s.DangerShown);
  m_menus->mnuHHint->setChecked(m_hints.StartOn);
  for (int k = 0; k < 2; ++k)
    m_menus->mnuHIdouHaniLook[static_cast<size_t>(k)]->setChecked(m_board->AreaLook() == k);
  for (int k = 0; k < 3; ++k)
    m_menus->mnuHSakusenSikou[static_cast<size_t>(k)]->setChecked(s.PlannerThinking == k);
  for (int k = 0; k < kMovesChoices; ++k)
    m_menus->mnuHUgokiPace[static_cast<size_t>(k)]->setChecked(m_watch->Moves() == k);
  ScheduleHints();
}

void BoardWindow::SetAreaLook(int look) {
  m_board->SetAreaLook(look);
  for (int k = 0; k < 2; ++k)
    m_menus->mnuHIdouHaniLook[static_cast<size_t>(k)]->setChecked(m_board->AreaLook() == k);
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
    m_menus->mnuHUgokiPace[static_cast<size_t>(k)]->setChecked(m_watch->Moves() == k);
}

void BoardWindow::SetTitleReturn(std::function<void()> load) {
  m_loadTitle = std::move(load);
  m_menus->mnuFTitle->setVisible(static_cast<bool>(m_loadTitle));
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
  m_menus->mnuHSentou->setChecked(m_panel->chkSentou->isChecked());
  // Stored at once, as the music is: every fresh wizard reads it again.
  StoreUserSetting(kBattleKey, BattleText(m_panel->chkSentou->isChecked()));
}

void BoardWindow::ToggleBgmCommand() {
  const bool on = ToggleBgm(m_game);
  m_menus->mnuHBgm->setChecked(on);
  StoreSetting("Bgm", on ? QStringLiteral("True") : QStringLiteral("False"));
}

void BoardWindow::ToggleSoundCommand() {
  const bool on = ToggleSound(m_game);
  m_menus->mnuHSound->setChecked(on);
  StoreUserSetting(kSoundKey, TruthText(on));
}

void BoardWindow::ToggleThinkingRoutine() {
  GameState& s = m_game.S;
  s.ThinkingRoutine = s.ThinkingRoutine != 0 ? kFalse : kTrue;
  m_menus->mnuHSikouRutine->setChecked(s.ThinkingRoutine != 0);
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
