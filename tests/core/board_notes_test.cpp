// The board's notes: the save note's fade by ticks, its text and the slot menus' labels, and
// when the start hint shows.

#include <gtest/gtest.h>

#include "core/board_notes.h"
#include "support/test_support.h"

namespace vorq {
namespace {

TEST(BoardNotes, TheSaveNoteIsHeldThenFadesAndIsGoneWithoutAClick) {
  EXPECT_EQ(NoteOpacity(0), 1.0);
  EXPECT_EQ(NoteOpacity(kNoteHoldTicks), 1.0);
  EXPECT_LT(NoteOpacity(kNoteHoldTicks + 1), 1.0);
  EXPECT_DOUBLE_EQ(NoteOpacity(kNoteHoldTicks + kNoteFadeTicks / 2), 0.5);
  EXPECT_EQ(NoteOpacity(kNoteHoldTicks + kNoteFadeTicks), 0.0);
  double last = 1.0;
  for (int t = 0; t < kNoteHoldTicks + kNoteFadeTicks + 10; ++t) {
    EXPECT_LE(NoteOpacity(t), last) << t;
    last = NoteOpacity(t);
    EXPECT_EQ(NoteGone(t), t >= kNoteHoldTicks + kNoteFadeTicks) << t;
  }
  // Long enough to read, short enough never to be in the way: two to three seconds.
  const int ms = (kNoteHoldTicks + kNoteFadeTicks) * kNoteTickMs;
  EXPECT_GE(ms, 2000);
  EXPECT_LE(ms, 3000);
}

TEST(BoardNotes, SlotsAreNamedByTheNumberLoadTakes) {
  EXPECT_EQ(SavedNote(3), "スロット3に保存しました");
  EXPECT_EQ(SavedNote(0), "スロット0に保存しました");
  EXPECT_EQ(SlotMenuLabel(3, "半島での戦い"), "3  半島での戦い");
  EXPECT_EQ(SlotMenuLabel(9, "<none>"), "9  <none>");
}

TEST(BoardNotes, TheStartHintShowsWhileAPersonHasAFactoryAndNoUnit) {
  const struct Row {
    const char* name;
    int side;
    bool computer, hintOn;
    int units, factories;
    bool shown;
  } rows[] = {
      {"a new player, BLUE", 0, false, true, 0, 1, true},
      {"a new player, RED", 1, false, true, 0, 2, true},
      {"switched off", 0, false, false, 0, 1, false},
      {"a computer's turn", 0, true, true, 0, 1, false},
      {"the first unit is built", 0, false, true, 1, 1, false},
      {"no factory to build in", 0, false, true, 0, 0, false},
  };
  for (const Row& row : rows) {
    testing::TestGame t;
    GameState& s = t.s;
    s.CurrentSide = row.side;
    s.PlayerChoice = {Person, Person};
    if (row.computer) s.PlayerChoice[static_cast<size_t>(row.side)] = BaseComputer;
    s.UnitCount[static_cast<size_t>(row.side)] = row.units;
    s.FactoryCount[static_cast<size_t>(row.side)] = row.factories;
    // The other side's army does not matter.
    s.UnitCount[static_cast<size_t>(1 - row.side)] = 5;
    EXPECT_EQ(StartHintShown(s, row.hintOn), row.shown) << row.name;
  }
}

}  // namespace
}  // namespace vorq
