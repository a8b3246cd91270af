#pragma once

// The side panel right of the board: the side to move, ターン終了, the money, the turn, the
// star marks of 戦況, and the controls that stay hidden unless the debug menu shows them.

#include <QWidget>
#include <array>
#include <vector>

#include "actions/gui/forecast_box.h"
#include "core/game_view.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vorq {

// The star marks stand six to a row in the frame 戦況, which holds 36 of them at full
// size; a board with more places gets smaller marks, more to a row, so every place keeps its
// mark. Size is the side of one mark in pixels.
struct StarGrid {
  int Size = 18;
  int PerRow = 6;
};
StarGrid StarGridFor(int count, int width, int height);

class SidePanel : public QWidget {
  Q_OBJECT

 public:
  SidePanel(int height, const QPixmap& areaFlag, QWidget* parent = nullptr);

  void SetSide(int side);
  void SetFunds(int amount);
  void SetTurnNumber(int turn);
  void SetStars(const std::vector<StarColour>& marks);
  void HideStars();
  void SetTurnEndButton(bool visible, bool enabled);
  void ShowAreaFlag(bool shown);
  // The STOP button and the two player lists, shown and hidden together.
  void ShowDebugControls(bool shown);
  bool DebugControlsShown() const;

  QLabel* lblTurn = nullptr;
  QPushButton* cmdTurnEnd = nullptr;
  QLabel* lblYosan = nullptr;
  QLabel* lblTurnNum = nullptr;
  QGroupBox* fraSenkyou = nullptr;
  // One star mark per city and factory, made as the board needs them.
  std::vector<QLabel*> lblStar;
  QCheckBox* chkHyouji = nullptr;
  QCheckBox* chkSentou = nullptr;
  QLabel* lblCommander = nullptr;
  std::array<QComboBox*, 2> cmbPlayer{};
  QPushButton* Command3 = nullptr;
  QLabel* imgNega0 = nullptr;
  // 戦闘予測: shown while the forecast has something to tell.
  ForecastBox* fraYosoku = nullptr;
};

}  // namespace vorq
