#pragma once

// The seam between the rules and the board window that shows them: the board, the side
// panel, timers and pauses, sounds and messages. Every method is named after what the player
// sees or hears. The rules call these in the order the game fixes; a window implements them
// with pictures and sounds, the headless view does nothing or records. Every method has a
// harmless default, so a view implements only what it shows. The screens beside the board
// have their own seam (ScreenView), as have the computer players' thinking windows.

#include <string>
#include <vector>

#include "core/sound_device.h"

namespace vorq {

// Colour of a star mark.
enum class StarColour { Blue, Red, White };

class GameView {
 public:
  virtual ~GameView() = default;

  // --- board tiles and pictures ---
  // Shows the normal or highlighted tile of a terrain code on a cell.
  virtual void ShowTile(int /*cell*/, int /*terrainCode*/, bool /*highlighted*/) {}
  // Creates (or re-creates) the picture and strength marker of a unit on a cell, in front.
  virtual void PlaceUnit(int /*id*/, int /*side*/, int /*type*/, int /*cell*/, int /*strength*/,
                         bool /*showPicture*/, bool /*showMarker*/) {}
  // Moves a unit's picture and strength marker onto a cell.
  virtual void MoveUnitPicture(int /*id*/, int /*cell*/, bool /*visible*/) {}
  virtual void ShowUnitPicture(int /*id*/, bool /*visible*/) {}
  virtual void SetStrengthMarker(int /*id*/, int /*strength*/, bool /*visible*/) {}
  // Discards the picture and marker of a unit id.
  virtual void DiscardUnitPicture(int /*id*/) {}
  // Explosion frame 0..3 over a unit's picture.
  virtual void ShowExplosion(int /*id*/, int /*frame*/) {}
  // Done marker n (1..100) on a cell.
  virtual void PlaceDoneMarker(int /*n*/, int /*cell*/, bool /*visible*/) {}
  virtual void HideDoneMarker(int /*n*/) {}
  virtual void DiscardDoneMarkers() {}
  // The pointer that visits a side's units at the start of its turn.
  virtual void ShowSidePointer(int /*side*/, int /*cell*/, bool /*visible*/) {}
  // The cell cursor.
  virtual void SetCursorSide(int /*side*/) {}
  virtual void ShowCursor(int /*cell*/) {}
  virtual void HideCursor() {}
  // Scrolls so the cell is fully visible (keyboard cursor).
  virtual void RevealCell(int /*cell*/) {}

  // --- side panel and window ---
  virtual void SetSideLabel(int /*side*/) {}    // "BLUE" in blue or "RED" in red
  virtual void SetPanelColour(int /*side*/) {}  // dark blue or dark red background
  virtual void SetFunds(int /*amount*/) {}
  virtual void SetTurnNumber(int /*turn*/) {}
  virtual void SetCaption(const std::string& /*caption*/) {}
  // The ターン終了 button follows TurnEndVisible and TurnEndEnabled of the state.
  virtual void UpdateTurnEndButton(bool /*visible*/, bool /*enabled*/) {}
  virtual void ShowStarMarks(const std::vector<StarColour>& /*marks*/) {}
  virtual void HideStarMarks() {}
  virtual void SetWindowEnabled(bool /*enabled*/) {}
  // The two player lists follow PlayerChoice of the state.
  virtual void ShowPlayerChoices(int /*blue*/, int /*red*/) {}
  virtual void RestoreWindow() {}
  virtual void SendWindowBack() {}
  // Closes the board window from the program, which ends the program.
  virtual void CloseProgram() {}
  virtual void SetBusy(bool /*busy*/) {}
  // Shows or hides the marker that a move area is on display.
  virtual void ShowAreaFlag(bool /*shown*/) {}
  // Shows or hides the pop-up menu of a right press on the board.
  virtual void ShowBoardMenu() {}

  // --- time ---
  virtual void ArmTurnEndTimer(bool /*armed*/) {}
  virtual void SetMusicTimer(bool /*running*/) {}
  virtual void Pause(int /*ms*/) {}
  // Lets pending window events run (STOP, switches, menus).
  virtual void ProcessEvents() {}
  virtual void Beep() {}

  // --- sound ---
  // The player of the tunes and sound effects; silent unless the view has one.
  virtual SoundDevice& Sound() { return NoSound(); }

  // --- messages ---
  virtual void ShowMessage(const std::string& /*text*/) {}
  virtual bool AskOkCancel(const std::string& /*text*/) { return true; }
  virtual bool AskYesNo(const std::string& /*text*/) { return true; }
};

}  // namespace vorq
