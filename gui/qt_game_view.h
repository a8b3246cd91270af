#pragma once

// The game's view in the board window: tiles, pictures and markers on the board, the side
// panel, the caption, timers and pauses, messages, the busy pointer and the sound device. The
// screens beside the board are the screen set's own (ScreenSet).

#include <QString>
#include <functional>
#include <memory>

#include "core/game_view.h"

namespace vorq {

class BoardWindow;

class QtGameView : public GameView {
 public:
  QtGameView();
  ~QtGameView() override;

  // The window this view draws into; the view does nothing before one is attached.
  void Attach(BoardWindow* window) { m_window = window; }
  BoardWindow* Window() const { return m_window; }

  // For tests: answers message boxes and questions instead of showing them. Receives the
  // text and returns the answer to a question.
  std::function<bool(const QString&)> AnswerForTests;

  void ShowTile(int cell, int terrainCode, bool highlighted) override;
  void PlaceUnit(int id, int side, int type, int cell, int strength, bool showPicture,
                 bool showMarker) override;
  void MoveUnitPicture(int id, int cell, bool visible) override;
  void ShowUnitPicture(int id, bool visible) override;
  void SetStrengthMarker(int id, int strength, bool visible) override;
  void DiscardUnitPicture(int id) override;
  void ShowExplosion(int id, int frame) override;
  void PlaceDoneMarker(int n, int cell, bool visible) override;
  void HideDoneMarker(int n) override;
  void DiscardDoneMarkers() override;
  void ShowSidePointer(int side, int cell, bool visible) override;
  void SetCursorSide(int side) override;
  void ShowCursor(int cell) override;
  void HideCursor() override;
  void RevealCell(int cell) override;

  void SetSideLabel(int side) override;
  void SetPanelColour(int side) override;
  void SetFunds(int amount) override;
  void SetTurnNumber(int turn) override;
  void SetCaption(const std::string& caption) override;
  void UpdateTurnEndButton(bool visible, bool enabled) override;
  void ShowStarMarks(const std::vector<StarColour>& marks) override;
  void HideStarMarks() override;
  void SetWindowEnabled(bool enabled) override;
  void ShowPlayerChoices(int blue, int red) override;
  void RestoreWindow() override;
  void SendWindowBack() override;
  void CloseProgram() override;
  void SetBusy(bool busy) override;
  void ShowAreaFlag(bool shown) override;
  void ShowBoardMenu() override;

  void ArmTurnEndTimer(bool armed) override;
  void SetMusicTimer(bool running) override;
  void Pause(int ms) override;
  void ProcessEvents() override;
  void Beep() override;

  SoundDevice& Sound() override;

  void ShowMessage(const std::string& text) override;
  bool AskOkCancel(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;

  // The sound device, when the program has one; without it the game plays in silence.
  void SetSoundDevice(std::unique_ptr<SoundDevice> device);

 private:
  BoardWindow* m_window = nullptr;
  bool m_busy = false;
  std::unique_ptr<SoundDevice> m_sound;
};

}  // namespace vorq
