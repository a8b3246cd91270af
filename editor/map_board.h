#pragma once

// imgMap: the 20 x 15 board of the editor. Cell 0 stands at the bottom right; the column
// grows to the left and the row upwards, and odd columns stand half a cell higher. Pressing
// or dragging with buttons held reports every cell the pointer crosses, in order. At a zoom
// the whole board is shown that many times larger, its tiles from the finer picture sets.

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>

namespace vorq {

class TerrainPictures;

class MapBoard : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kColumns = 20;
  static constexpr int kRows = 15;
  static constexpr int kCells = kColumns * kRows;
  static constexpr int kCell = 32;  // 480 twips
  static constexpr int kWidth = kColumns * kCell;
  static constexpr int kHeight = kRows * kCell + kCell / 2;

  MapBoard(const std::array<int, kCells>& terrain, const TerrainPictures& pictures,
           QWidget* parent = nullptr);

  // Called for a press on a cell and for every cell crossed while buttons are held.
  std::function<void(int cell, Qt::MouseButtons buttons)> OnCell;

  // Where cell n stands on the board, and which cell stands at a point (-1: none), at the
  // designed size.
  static QRect CellRect(int cell);
  static int CellAt(QPoint p);

  // Shown at a zoom: the board's size and every cell times the scale.
  void SetScale(double scale);
  double Scale() const { return m_scale; }
  // The same at the zoom the board is shown at, in the widget's pixels.
  QRect ShownCellRect(int cell) const;
  int CellAtShown(QPoint shown) const;

  void RedrawCell(int cell);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Report(int cell, Qt::MouseButtons buttons);

  const std::array<int, kCells>& m_terrain;
  const TerrainPictures& m_pictures;
  double m_scale = 1.0;
  QPoint m_last;        // the pointer at the last press or move
  int m_lastCell = -1;  // the last cell reported
};

}  // namespace vorq
