#pragma once

// A unit's action as the board sees it: presses on cells and unit pictures by the person
// (mouse or keyboard) or by a computer player, the move area, the pending move, the attack
// wait, the attack and the end of every action with capture and the end-of-game test.

#include <array>
#include <cstdint>

#include "core/game.h"

namespace vorq {

enum class Button { Left, Right };

// Who presses. The person at this screen is held back by the board's lock; a computer player
// presses through the action interface; the person at the other machine of a network game
// presses in their own turn, which the peer check has made sure of. The presses of the two
// persons are actions of the game's stream, a computer's are parts of its actions.
enum class Presser { Person, Computer, Peer };

// A press on board cell 0..299 (300: a cell nobody can enter). The person's presses are
// ignored while the board is locked or a computer plays the side to move; every press while
// play is stopped.
void CellPressed(Game& game, int cell, Button button, Presser by);

// A press on the picture of unit id, by the person (ignored while the board is locked), the
// peer or a computer player through the action interface.
void UnitPressed(Game& game, int id, Button button, Presser by = Presser::Person);

// The empty cells a move area reaches, in the order the fill first finds them.
struct ReachedCells {
  std::array<int16_t, kCells> Cells{};
  int Count = 0;
};

// The move-area flood fill of a unit of type with points to spend from cell, for the side to
// move: area holds the points left + 1 on every cell reached (all 0 before a new fill).
// Enemy units block, own units may be passed but are no destination. Shows nothing and
// changes nothing but area.
ReachedCells FillMoveArea(const GameState& s, std::array<int32_t, kCells>& area, int cell,
                          int points, int type);

// The fill into MoveArea, its empty cells lit in the order found (a person's side only).
void ShowMoveArea(Game& game, int cell, int points, int type);

// What MarkTargets does to every enemy in range.
enum class MarkMode {
  Clear,  // its tile back to normal and its Acted back to 0
  Show,   // its tile highlighted and its Acted set to its distance: it can be attacked
  Work,   // CellWork 1 on its cell, nothing shown (the computer players' queries)
};

// Walks the attack rings around a cell. Returns 1 when an enemy stands in range, else 0.
int MarkTargets(Game& game, int cell, MarkMode mode, int minRange, int maxRange);

// Ends the action of the selected unit, now standing on cell: done marker, capture, end test.
void FinishAction(Game& game, int cell);

// Shows the normal tile everywhere and empties MoveArea.
void ClearMoveArea(Game& game);

// Lets go of the selected unit as the turn passes: an attack wait ends without an attack,
// the target marks go, and the unit's picture goes back to its cell, the move unmade (only a
// press on the unit makes a move). Nothing is selected afterwards.
void DropSelection(Game& game);

// Keys of the keyboard cursor.
enum class CursorKey { Up, Down, Left, Right, Space, Enter, Other };

// A key while the board window is enabled (F5 to F8 are handled by the window): moves the
// cursor (wrapping around the board) and, for a person's side, presses what is under it.
void CursorKeyPressed(Game& game, CursorKey key);

}  // namespace vorq
