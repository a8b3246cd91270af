#pragma once

// The results report (frmWin, "戦果報告書"): a confidential paper with the large pale-red 秘
// stamp behind everything, the headline, both unit tables and the casualty blocks, and "OK"
// only. The close box does nothing; F6, F7 and F8 go on to the board window.

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

#include "core/view_data.h"

class QLabel;
class QPushButton;

namespace vorq {

class Pictures;

class ResultsReport : public QWidget {
  Q_OBJECT

 public:
  ResultsReport(const Pictures& pictures, QWidget* mainWindow);

  // "OK" pressed.
  std::function<void()> OnOk;

  void Fill(const ResultsData& data);
  void Open(const ResultsData& data);
  // Only the program closes the report.
  void CloseFromProgram();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  const Pictures& m_pics;
  QPointer<QWidget> m_main;
  QPixmap m_paper;
  QPixmap m_stamp;
  bool m_closing = false;
  QLabel* lblWinner = nullptr;
  QLabel* lblLoser = nullptr;
  QLabel* lblPlace = nullptr;
  // [type][column]: picture, name and count.
  std::array<std::array<QLabel*, 2>, 7> m_picture{};
  std::array<std::array<QLabel*, 2>, 7> m_name{};
  std::array<std::array<QLabel*, 2>, 7> m_count{};
  // [block][line]: the numbers of 捕虜, 負傷 and 戦死・行方不明.
  std::array<std::array<QLabel*, 3>, 2> m_casualty{};
  QPushButton* Command1 = nullptr;
};

}  // namespace vorq
