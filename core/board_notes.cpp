/*
 * Computes the fading save note's opacity, the texts for saves and slot menus, and whether the
 * start hint shows.
 */
#include "core/board_notes.h"

namespace vorq {

double NoteOpacity(int ticks) {
  if (ticks <= kNoteHoldTicks) return 1.0;
  const int fading = ticks - kNoteHoldTicks;
  if (fading >= kNoteFadeTicks) return 0.0;
  // With a hold of 30 and a fade of 20, tick 40 gives fading 10 and opacity 0.5.
  return 1.0 - static_cast<double>(fading) / kNoteFadeTicks;
}

bool NoteGone(int ticks) {
  return ticks >= kNoteHoldTicks + kNoteFadeTicks;
}

std::string SavedNote(int slot) {
  return "スロット" + std::to_string(slot) + "に保存しました";
}

std::string SlotMenuLabel(int slot, const std::string& label) {
  return std::to_string(slot) + "  " + label;
}

bool StartHintShown(const GameState& s, bool hintOn) {
  if (!hintOn) return false;
  const int side = s.CurrentSide;
  // Sides outside 0 and 1, and computer turns, never get the hint.
  if (side < 0 || side > 1 || s.IsComputer(side)) return false;
  return s.UnitCount[side] == 0 && s.FactoryCount[side] > 0;
}

}  // namespace vorq
