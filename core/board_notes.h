#pragma once

// The short notes the board window shows over the board: one that fades by itself after a
// save, and the hint that tells a new player where to start. Both are worked out here; the
// window only shows them, and steps the fade by ticks so that tests run it on a fake clock.

#include <string>

#include "core/game_state.h"

namespace vorq {

// A note stays fully shown for kNoteHoldTicks, then fades out over kNoteFadeTicks; one tick is
// kNoteTickMs. About two and a half seconds in all: long enough to read, gone before it is in
// the way, and it never waits for a click.
inline constexpr int kNoteTickMs = 50;
inline constexpr int kNoteHoldTicks = 30;
inline constexpr int kNoteFadeTicks = 20;

// How opaque a note is after `ticks` ticks: 1 while held, then falling evenly to 0.
double NoteOpacity(int ticks);
// True once the note has faded out.
bool NoteGone(int ticks);

// What a save into slot k (0 to 9, the number --load takes) says: "スロット3に保存しました".
std::string SavedNote(int slot);

// The label of slot k in the File menu's セーブ and ロード lists: its number, then what
// ListSlots gives ("3  半島での戦い", "4  <none>").
std::string SlotMenuLabel(int slot, const std::string& label);

// The setting that switches the start hint off for good ("Hinto": "True" / "False", absent
// read as on) and the hint itself.
inline constexpr const char* kStartHintKey = "Hinto";
inline constexpr const char* kStartHintText = "工場をクリックすると部隊を生産できます";

// Whether the start hint shows: a person has the turn on a board where the side to move has
// no unit yet but a factory to build one in, and the hint has not been switched off. It goes
// with the first unit built.
bool StartHintShown(const GameState& s, bool hintOn);

}  // namespace vorq
