#include "actions/show_position.h"

#include "core/board_setup.h"
#include "core/slot_format.h"

namespace vorq {

namespace {

constexpr int kPictureIds = 100;  // ids 1..100 and 101..200 have pictures
constexpr int kDoneMarkers = 100;

}  // namespace

void ShowPosition(Game& game, const Position& position, const Match& match) {
  GameState& s = game.S;
  GameView& v = game.View;
  // Copied first: the position given may be the game's own.
  const Position pos = position;
  const Match m = match;

  // The move area, the pending move and the production dialog belong to the old board, and
  // the turn can be ended again.
  s.MoveArea.fill(0);
  s.AreaShown = false;
  v.ShowAreaFlag(false);
  game.Screens().HideProduction();
  s.TurnEndEnabled = true;
  v.UpdateTurnEndButton(s.TurnEndVisible, s.TurnEndEnabled);

  v.SetCaption(slot::GameCaption(m.CampaignGame != 0, m.MapName));
  static_cast<Match&>(s) = m;
  // The players change while the window is disabled, so the change hands nothing over.
  s.WindowEnabled = false;
  v.SetWindowEnabled(false);
  v.ShowPlayerChoices(s.PlayerChoice[kBlue], s.PlayerChoice[kRed]);

  static_cast<Position&>(s) = pos;
  s.WindowEnabled = true;
  v.SetWindowEnabled(true);
  v.SetFunds(s.Funds[s.CurrentSide]);
  for (int row = kRows - 1; row >= 0; --row) {
    for (int col = 0; col < kColumns; ++col) {
      const int c = col + kColumns * row;
      v.ShowTile(c, s.Terrain[c], false);
    }
  }

  for (int id = 1; id <= kPictureIds; ++id) v.DiscardUnitPicture(id);
  for (int id = 1; id <= kPictureIds; ++id) v.DiscardUnitPicture(id + 100);
  for (int n = 1; n <= kDoneMarkers; ++n) v.HideDoneMarker(n);
  s.DoneCount = 0;
  for (int side = 0; side < 2; ++side) {
    for (int i = 1; i <= s.UnitCount[side]; ++i) {
      const UnitRec& u = s.Units[side][i];
      const bool alive = u.Strength > 0;
      v.PlaceUnit(UnitId(side, i), side, u.Type, u.Cell, u.Strength, alive, alive);
      // The board has a hundred done markers; a position saved while a unit waited to
      // attack (the targets' Acted hold distances) could ask for more.
      if (u.Acted != 0 && s.DoneCount < kDoneMarkers) {
        ++s.DoneCount;
        v.PlaceDoneMarker(s.DoneCount, u.Cell, alive);
      }
    }
  }

  v.SetPanelColour(s.CurrentSide);
  v.SetSideLabel(s.CurrentSide);
  v.SetTurnNumber(s.TurnNumber);
  v.HideStarMarks();
  ShowStars(game);
  if (s.IsComputer(s.CurrentSide)) {
    LockBoard(game);
  } else {
    UnlockBoard(game);
  }
  v.SetCursorSide(s.CurrentSide);
}

}  // namespace vorq
