// A computer's turn as a person watches it: the banner that opens each turn and the glide of
// each unit along its way, on a fake clock (the test ticks by hand).

#include <gtest/gtest.h>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>

#include "actions/action_interface.h"
#include "actions/unit_actions.h"
#include "core/gui/user_settings.h"
#include "core/watch_pace.h"
#include "gui/gui_fixture.h"
#include "rules/move_path.h"

namespace vorq {
namespace {

using testing::PlainBoard;
using testing::WindowGame;

int At(int column, int row) {
  return column + kColumns * row;
}

// The plain board with a sea wall across column 10, rows 6 to 8.
std::vector<std::string> SeaWallBoard() {
  std::vector<std::string> rows = PlainBoard();
  for (int row = 6; row <= 8; ++row) rows[static_cast<size_t>(14 - row)][19 - 10] = '3';
  return rows;
}

constexpr int kFrom = 11 + kColumns * 7;
constexpr int kTo = 9 + kColumns * 7;

// Back to the pace the other window tests play at.
struct InstantAgain {
  ~InstantAgain() { StoreUserSetting(kComputerMovesKey, std::to_string(kMovesInstant)); }
};

// The cell under the middle of the gliding picture.
int GlideCell(BoardWidget& b) {
  const int half = b.Geometry().Tile / 2;
  return b.CellAt(b.GlidePos() + QPoint(half, half));
}

std::vector<int> ExpectedPath(const GameState& s) {
  std::array<int32_t, kCells> area{};
  FillMoveArea(s, area, kFrom, s.UnitTypes[kTank].MovePower, kTank);
  return MovePath(s, area, kFrom, kTo, kTank);
}

TEST(Watch, AComputersUnitGlidesThroughItsPathCellByCell) {
  InstantAgain later;
  WindowGame w;
  w.StartBoard(SeaWallBoard(), {{kFrom, kBlue, kTank}});
  w.s.PlayerChoice = {BaseComputer, Person};
  w.window->SetComputerMoves(kMovesNormal);
  BoardWatch& watch = *w.window->Watch();
  BoardWidget& board = w.Board();
  const std::vector<int> path = ExpectedPath(w.s);
  ASSERT_GE(path.size(), 4u);  // round the wall, not through it

  const int id = UnitId(kBlue, 1);
  int waits = 0, ticks = 0, ringed = 0;
  std::vector<int> seen;
  watch.WaitForTests = [&] {
    ++waits;
    while (watch.Waiting() && ticks < 1000) {
      EXPECT_EQ(board.GlideId(), id);
      if (board.GlideRinged()) {
        ++ringed;
        EXPECT_EQ(GlideCell(board), kFrom);  // marked where it stands
      }
      if (seen.empty() || seen.back() != GlideCell(board)) seen.push_back(GlideCell(board));
      watch.Tick();
      ++ticks;
    }
  };
  EXPECT_EQ(MoveUnit(w.game, kTo, 1), kDone);
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(seen, path);
  EXPECT_EQ(ringed, PaceOf(kMovesNormal).HighlightTicks);
  EXPECT_EQ(ticks, GlideClock(static_cast<int>(path.size()), PaceOf(kMovesNormal)).TotalTicks());
  EXPECT_EQ(board.GlideId(), 0);
  EXPECT_EQ(board.Unit(id).Cell, kTo);
  EXPECT_EQ(w.s.Units[kBlue][1].Cell, kTo);
}

// A key, a click or STOP during the glide: the unit is on its cell at once, and the key or the
// click does nothing else on the board.
TEST(Watch, AKeyAClickOrStopFinishesTheMoveAtOnce) {
  InstantAgain later;
  for (const char* how : {"key", "click", "stop"}) {
    SCOPED_TRACE(how);
    WindowGame w;
    w.StartBoard(SeaWallBoard(), {{kFrom, kBlue, kTank}});
    w.s.PlayerChoice = {BaseComputer, Person};
    w.window->SetComputerMoves(kMovesSlow);
    BoardWatch& watch = *w.window->Watch();
    const int cursor = w.s.CursorCell;
    const int cells = static_cast<int>(ExpectedPath(w.s).size());
    int ticks = 0;
    watch.WaitForTests = [&] {
      for (; ticks < PaceOf(kMovesSlow).HighlightTicks + 2; ++ticks) watch.Tick();
      ASSERT_TRUE(watch.Waiting());
      ASSERT_NE(GlideCell(w.Board()), kTo);
      const std::string h = how;
      if (h == "key") {
        QTest::keyClick(w.window->Board(), Qt::Key_Left);
      } else if (h == "click") {
        QTest::mouseClick(w.window->Board(), Qt::LeftButton, {}, w.Board().CellCentre(kTo));
      } else {
        PressStop(w.game);
        watch.Tick();
      }
      EXPECT_FALSE(watch.Waiting());
    };
    MoveUnit(w.game, kTo, 1);
    EXPECT_EQ(w.Board().GlideId(), 0);
    EXPECT_EQ(w.Board().Unit(UnitId(kBlue, 1)).Cell, kTo);
    EXPECT_EQ(w.s.Units[kBlue][1].Cell, kTo);
    EXPECT_EQ(w.s.CursorCell, cursor);
    EXPECT_TRUE(w.messages.empty());
    EXPECT_LT(ticks, GlideClock(cells, PaceOf(kMovesSlow)).TotalTicks());
  }
}

// At 瞬時 a whole computer turn waits for nothing; at 普通 the same turn glides, and both end
// with the units on the same cells.
TEST(Watch, InstantMakesNoWaitsAndGlidesChangeNothingInTheGame) {
  InstantAgain later;
  std::array<std::vector<UnitRec>, 2> ends;
  std::array<int, 2> waits{};
  for (int k = 0; k < 2; ++k) {
    const int moves = k == 0 ? kMovesInstant : kMovesNormal;
    WindowGame w;
    w.StartBoard(PlainBoard(), {{At(3, 2), kBlue, kInfantry},
                                {At(5, 3), kBlue, kTank},
                                {At(2, 4), kBlue, kArmouredCar},
                                {At(16, 12), kRed, kInfantry}});
    w.window->SetComputerMoves(moves);
    BoardWatch& watch = *w.window->Watch();
    watch.WaitForTests = [&] {
      ++waits[static_cast<size_t>(k)];
      watch.Finish();
    };
    w.s.PlayerChoice = {BaseComputer, Person};
    HandOverTurn(w.game);
    w.window->ArmTurnEndTimer(false);
    for (int i = 1; i <= w.s.UnitCount[kBlue]; ++i)
      ends[static_cast<size_t>(k)].push_back(w.s.Units[kBlue][i]);
  }
  EXPECT_EQ(waits[0], 0);
  EXPECT_GE(waits[1], 2);
  EXPECT_EQ(ends[0], ends[1]);
}

TEST(Watch, TheTurnBannerShowsHidesAndIsSkipped) {
  InstantAgain later;
  WindowGame w;
  w.StartBoard(PlainBoard(), {});
  BoardWatch& watch = *w.window->Watch();
  int waits = 0;
  QString waitedText;
  watch.WaitForTests = [&] {
    ++waits;
    waitedText = watch.Banner()->isVisible() ? watch.Banner()->text() : QString();
    for (int t = 0; t < 1000 && watch.Waiting(); ++t) watch.Tick();
  };
  // Two persons: shown over the board while the next person plays already.
  EndTurn(w.game);
  ASSERT_TRUE(watch.Banner()->isVisible());
  EXPECT_EQ(watch.Banner()->text(), QStringLiteral("REDのターン　第1ターン"));
  EXPECT_FALSE(watch.Waiting());
  for (int t = 0; t < kBannerTicks - 1; ++t) watch.Tick();
  EXPECT_TRUE(watch.Banner()->isVisible());
  watch.Tick();
  EXPECT_FALSE(watch.Banner()->isVisible());
  // A key takes it away, and still does what it does in the person's turn.
  EndTurn(w.game);
  ASSERT_TRUE(watch.Banner()->isVisible());
  EXPECT_EQ(watch.Banner()->text(), QStringLiteral("BLUEのターン　第2ターン"));
  const int cursor = w.s.CursorCell;
  QTest::keyClick(w.window->Board(), Qt::Key_Left);
  EXPECT_FALSE(watch.Banner()->isVisible());
  EXPECT_NE(w.s.CursorCell, cursor);
  EXPECT_EQ(waits, 0);

  // A computer's turn waits for its banner.
  w.window->SetComputerMoves(kMovesNormal);
  w.s.PlayerChoice = {Person, BaseComputer};
  EndTurn(w.game);
  w.window->ArmTurnEndTimer(false);
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(waitedText, QStringLiteral("REDのターン　第2ターン"));
  EXPECT_FALSE(watch.Banner()->isVisible());

  // Two computers at 瞬時: no banner at all.
  w.window->SetComputerMoves(kMovesInstant);
  w.s.PlayerChoice = {BaseComputer, BaseComputer};
  w.s.CurrentSide = kRed;
  EndTurn(w.game);
  w.window->ArmTurnEndTimer(false);
  EXPECT_FALSE(watch.Banner()->isVisible());
  EXPECT_EQ(waits, 1);
}

TEST(Watch, ThePaceIsAMenuChoiceKeptAsASetting) {
  InstantAgain later;
  {
    WindowGame w;
    QMenu* menu = w.window->Menus().mnuHUgoki;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("コンピュータの動き"));
    EXPECT_TRUE(w.window->Menus().mnuHyouji->actions().contains(menu->menuAction()));
    const QString names[] = {QStringLiteral("瞬時"), QStringLiteral("速い"), QStringLiteral("普通"),
                             QStringLiteral("ゆっくり")};
    for (int k = 0; k < kMovesChoices; ++k)
      EXPECT_EQ(w.window->Menus().mnuHUgokiPace[static_cast<size_t>(k)]->text(), names[k]);
    EXPECT_TRUE(w.window->Menus().mnuHUgokiPace[kMovesInstant]->isChecked());
    w.window->Menus().mnuHUgokiPace[kMovesFast]->trigger();
    EXPECT_EQ(w.window->Watch()->Moves(), kMovesFast);
    EXPECT_EQ(ReadStoredSetting(kComputerMovesKey), std::optional<std::string>("1"));
    EXPECT_FALSE(w.window->Menus().mnuHUgokiPace[kMovesInstant]->isChecked());
  }
  WindowGame next;
  EXPECT_EQ(next.window->Watch()->Moves(), kMovesFast);
  EXPECT_TRUE(next.window->Menus().mnuHUgokiPace[kMovesFast]->isChecked());
  // Never chosen: 普通.
  StoreUserSetting(kComputerMovesKey, "");
  WindowGame fresh;
  EXPECT_EQ(fresh.window->Watch()->Moves(), kMovesNormal);
}

}  // namespace
}  // namespace vorq
