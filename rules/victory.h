#pragma once

// The end of the game and the results report.

#include "core/game.h"
#include "core/view_data.h"

namespace vorq {

// Run at the end of every unit action after the capture step: ends the game when a side
// has no city, otherwise enables ターン終了. Returns true when the game is over.
bool EndOfGameTest(Game& game);

// The content of the report (two random draws per side for the casualty breakdown).
ResultsData BuildResults(Game& game, int winner);

// Records a won campaign battle, fills the report and shows it.
void ShowResults(Game& game, int winner);

// The report's "OK": ending roll after the campaign's last region, then back to the title.
void ResultsOk(Game& game);

// Counter word for a unit type: 人, 両, 機 or 台.
const char* CounterWord(int type);

}  // namespace vorq
