#pragma once

// The unit data panel (frmData): everything the unit table says about one type, with the
// figures, experience and side of one unit. It only shows the table's numbers.

#include <QWidget>
#include <array>

#include "core/game_state.h"
#include "rules/unit_data.h"

class QLabel;
class QPushButton;

namespace vorq {

class Pictures;

class UnitDataPanel : public QWidget {
  Q_OBJECT

 public:
  UnitDataPanel(const Pictures& pictures, QWidget* mainWindow);

  // Puts the content on the panel.
  void Fill(const UnitDataContent& c);
  void Open();

  // The terrain codes of the eight columns.
  static constexpr std::array<int, 8> kTerrainColumns = kUnitDataTerrains;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  const Pictures& m_pics;
  QLabel* lblName = nullptr;
  std::array<QLabel*, 1> LblExp{};
  std::array<QLabel*, 10> imgMonita{};
  QLabel* lblIdouryoku = nullptr;
  std::array<QLabel*, 8> m_terrainHead{};
  std::array<QLabel*, 8> lblHituyou{};
  std::array<QLabel*, 8> lblKouka{};
  std::array<QLabel*, 7> m_typeHead{};
  std::array<QLabel*, 7> lblHiKougeki{};
  std::array<QLabel*, 7> lblKougeki{};
  std::array<QLabel*, 3> lblSyatei{};
  QPushButton* Command1 = nullptr;
  QRect m_figureBox, m_terrainBox, m_typeBox, m_infoBox;
};

}  // namespace vorq
