/*
 * Carries the game's view calls into a BoardWindow. Board drawing goes to the window's board,
 * panel values to its side panel, and window state to the window itself; each of these returns at
 * once while no window is attached. The pointer, pauses, event processing and beeps go through the
 * Qt application. Messages and questions become message boxes unless AnswerForTests answers them,
 * and sound goes to the device set, or to the base class's.
 */
#include "gui/qt_game_view.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include "actions/gui/board_window.h"
#include "core/gui/screen_gate.h"

namespace vorq {

QtGameView::QtGameView() = default;
QtGameView::~QtGameView() = default;

void QtGameView::SetSoundDevice(std::unique_ptr<SoundDevice> device) {
  m_sound = std::move(device);
}

// --- board ---

void QtGameView::ShowTile(int cell, int terrainCode, bool highlighted) {
  if (m_window) m_window->Board()->SetTile(cell, terrainCode, highlighted);
}

void QtGameView::PlaceUnit(int id, int side, int type, int cell, int strength, bool showPicture,
                           bool showMarker) {
  if (m_window)
    m_window->Board()->PlaceUnit(id, side, type, cell, strength, showPicture, showMarker);
}

void QtGameView::MoveUnitPicture(int id, int cell, bool visible) {
  if (m_window) m_window->Board()->MoveUnit(id, cell, visible);
}

void QtGameView::ShowUnitPicture(int id, bool visible) {
  if (m_window) m_window->Board()->ShowUnit(id, visible);
}

void QtGameView::SetStrengthMarker(int id, int strength, bool visible) {
  if (m_window) m_window->Board()->SetMarker(id, strength, visible);
}

void QtGameView::DiscardUnitPicture(int id) {
  if (m_window) m_window->Board()->DiscardUnit(id);
}

void QtGameView::ShowExplosion(int id, int frame) {
  if (m_window) m_window->Board()->ShowExplosion(id, frame);
}

void QtGameView::PlaceDoneMarker(int n, int cell, bool visible) {
  if (m_window) m_window->Board()->PlaceDone(n, cell, visible);
}

void QtGameView::HideDoneMarker(int n) {
  if (m_window) m_window->Board()->ShowDone(n, false);
}

void QtGameView::DiscardDoneMarkers() {
  if (m_window) m_window->Board()->DiscardDone();
}

void QtGameView::ShowSidePointer(int side, int cell, bool visible) {
  if (m_window) m_window->Board()->ShowPointer(side, cell, visible);
}

void QtGameView::SetCursorSide(int side) {
  if (m_window) m_window->Board()->SetCursorSide(side);
}

void QtGameView::ShowCursor(int cell) {
  if (m_window) m_window->Board()->ShowCursorAt(cell);
}

void QtGameView::HideCursor() {
  if (m_window) m_window->Board()->HideCursor();
}

void QtGameView::RevealCell(int cell) {
  if (m_window) m_window->RevealCell(cell);
}

// --- side panel and window ---

void QtGameView::SetSideLabel(int side) {
  if (m_window) m_window->Panel()->SetSide(side);
}

void QtGameView::SetPanelColour(int side) {
  if (m_window) m_window->SetPanelColour(side);
}

void QtGameView::SetFunds(int amount) {
  if (m_window) m_window->Panel()->SetFunds(amount);
}

void QtGameView::SetTurnNumber(int turn) {
  if (!m_window) return;
  m_window->Panel()->SetTurnNumber(turn);
}

void QtGameView::SetCaption(const std::string& caption) {
  if (m_window) m_window->setWindowTitle(QString::fromStdString(caption));
}

void QtGameView::UpdateTurnEndButton(bool visible, bool enabled) {
  if (m_window) m_window->Panel()->SetTurnEndButton(visible, enabled);
}

void QtGameView::ShowStarMarks(const std::vector<StarColour>& marks) {
  if (m_window) m_window->Panel()->SetStars(marks);
}

void QtGameView::HideStarMarks() {
  if (m_window) m_window->Panel()->HideStars();
}

// Both counts are ignored; the window re-reads its player lists itself.
void QtGameView::ShowPlayerChoices(int, int) {
  if (m_window) m_window->SyncPlayerLists();
}

void QtGameView::SetWindowEnabled(bool enabled) {
  if (m_window) m_window->SetGameEnabled(enabled);
}

void QtGameView::RestoreWindow() {
  if (m_window) m_window->RestoreNormal();
}

void QtGameView::SendWindowBack() {
  if (m_window) m_window->lower();
}

void QtGameView::CloseProgram() {
  if (m_window) m_window->CloseFromProgram();
}

void QtGameView::SetBusy(bool busy) {
  // Qt stacks override cursors, so only a real change reaches Qt. This keeps at most one wait
  // cursor pushed; two true calls and one false would otherwise leave it showing.
  if (busy == m_busy) return;
  m_busy = busy;
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void QtGameView::ShowAreaFlag(bool shown) {
  if (m_window) m_window->Panel()->ShowAreaFlag(shown);
}

void QtGameView::ShowBoardMenu() {
  if (m_window) m_window->ShowBoardMenu();
}

// --- time ---

void QtGameView::ArmTurnEndTimer(bool armed) {
  if (m_window) m_window->ArmTurnEndTimer(armed);
}

void QtGameView::SetMusicTimer(bool running) {
  if (m_window) m_window->SetMusicTimer(running);
}

void QtGameView::Pause(int ms) {
  // A zero or negative pause returns without running any event loop.
  if (ms <= 0) return;
  // The window keeps painting while the game waits; the player's presses and keys wait
  // until the pause is over, as they would behind a sleeping program.
  QEventLoop loop;
  // The single-shot timer is parented to the loop, so it ends the loop after ms milliseconds and
  // goes with it.
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  // Other timers still fire while this loop runs, so their handlers can run in the middle of a
  // pause.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void QtGameView::ProcessEvents() {
  QCoreApplication::processEvents();
}

void QtGameView::Beep() {
  QApplication::beep();
}

// --- sound ---

SoundDevice& QtGameView::Sound() {
  // Without a device set, the base class's sound device is used.
  return m_sound ? *m_sound : GameView::Sound();
}

// --- messages ---

void QtGameView::ShowMessage(const std::string& text) {
  const QString t = QString::fromStdString(text);
  // When the hook is set, its answer to a plain message is ignored.
  if (AnswerForTests) {
    AnswerForTests(t);
    return;
  }
  // m_window may be null here, and the box then has no parent window.
  RunMessageBox(m_window, QMessageBox::Information, QStringLiteral("Vorq"), t, QMessageBox::Ok,
                QMessageBox::Ok);
}

bool QtGameView::AskOkCancel(const std::string& text) {
  const QString t = QString::fromStdString(text);
  if (AnswerForTests) return AnswerForTests(t);
  // Only an Ok press gives true; any other result counts as false.
  return RunMessageBox(m_window, QMessageBox::Question, QStringLiteral("Vorq"), t,
                       QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) == QMessageBox::Ok;
}

bool QtGameView::AskYesNo(const std::string& text) {
  const QString t = QString::fromStdString(text);
  if (AnswerForTests) return AnswerForTests(t);
  // Only Yes gives true; No is the other button, and Yes is the default.
  return RunMessageBox(m_window, QMessageBox::Question, QStringLiteral("Vorq"), t,
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

}  // namespace vorq
