#pragma once

// The frame 戦闘予測 of the side panel: while the person's unit is on its way to an attack
// and the mouse or the keyboard cursor rests on an enemy, what the attack may cost both
// units (lowest, most likely and highest loss), whether the enemy strikes back, and whether
// it can be attacked from the cell under the unit's picture at all. Hidden otherwise.

#include <QGroupBox>
#include <array>

#include "rules/forecast.h"

class QLabel;

namespace vorq {

class ForecastBox : public QGroupBox {
  Q_OBJECT

 public:
  static constexpr int kHeight = 128;
  explicit ForecastBox(int width, QWidget* parent = nullptr);

  // Shows what the hover tells, or hides the frame when it tells nothing.
  void Show(const HoverForecast& hover);

  // Losses of the own unit and of the enemy: lowest, most likely, highest.
  std::array<QLabel*, 3> lblOwnLoss{};
  std::array<QLabel*, 3> lblEnemyLoss{};
  QLabel* lblHangeki = nullptr;  // whether the enemy strikes back
  QLabel* lblReach = nullptr;    // whether the attack can be made from here

 private:
  QWidget* m_table = nullptr;  // the heads and the six numbers
};

}  // namespace vorq
