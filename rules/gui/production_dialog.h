#pragma once

// The production dialog (frmSeisan, "ユニット生産"): the budget and one row per unit type with
// its picture, name, price, "生産" and "性能". It shows what OpenProduction prepared and
// sends the chosen row back; it is not modal.

#include <QDialog>
#include <array>
#include <functional>

#include "core/view_data.h"

class QLabel;
class QPushButton;

namespace vorq {

class Pictures;

class ProductionDialog : public QDialog {
  Q_OBJECT

 public:
  ProductionDialog(const Pictures& pictures, QWidget* parent);

  // "生産" of a row: build this type.
  std::function<void(int type)> OnProduce;
  // "性能" or a click on a row's name, price or picture: the unit data panel for this type.
  std::function<void(int type, int side)> OnShowData;

  void Fill(const ProductionData& data);
  void Open(const ProductionData& data);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  const Pictures& m_pics;
  int m_side = 0;
  QLabel* lblYosan = nullptr;
  std::array<QLabel*, 7> Label3{};     // names
  std::array<QLabel*, 7> imgSumple{};  // pictures
  std::array<QLabel*, 7> Label1{};     // prices
  std::array<QLabel*, 7> m_currency{};
  std::array<QPushButton*, 7> Command1{};
  std::array<QPushButton*, 7> cmdSeinou{};
  QLabel* lblSeigen = nullptr;  // why nothing can be built
  QPushButton* cmdCancel = nullptr;
};

}  // namespace vorq
