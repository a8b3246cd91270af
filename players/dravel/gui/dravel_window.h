#pragma once

// General ドラベル's window frmDravelComp, "作戦司令室": a small fixed window below the board
// window with the title label, lblMas naming what he works on, and the 86 x 68 map view
// Picture1 that shows the terrain with his cell scores as a heat map over it. The close box
// only hides it; every key goes on to the board window.

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>

namespace vorq {

// Picture1: the map view, drawn pixel for pixel in its inner area.
class DravelMapView : public QFrame {
 public:
  explicit DravelMapView(QWidget* parent);
  // The picture that stays when the view is repainted or cleared.
  void SetBackground(const QImage& image);
  // A picture over the background until the view is cleared.
  void SetOverlay(const QImage& image);
  void ClearOverlay();
  // What the view shows now, its inner area's designed size.
  QImage Shown() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage m_background;
  QImage m_overlay;
};

class DravelWindow : public QWidget {
  Q_OBJECT

 public:
  explicit DravelWindow(QWidget* mainWindow);

  // Beside the main window where the screen has room, as every thinking window
  // (players/gui/thinking_place.h), or where the person last put it; then shown.
  void PlaceBelowMain(int side);
  // Shown again where it stood, at the board's zoom.
  void ShowAgain();
  // Every cell in its colour (0xRRGGBB), as boxes of 4 x 4 pixels laid out like the board.
  void DrawTerrain(const std::array<uint32_t, 300>& colours);
  void DrawScores(const std::array<uint32_t, 300>& colours);
  void ClearScores();
  // Closed by the program: gone for good.
  void CloseFromProgram();

  QLabel* Label1 = nullptr;
  QLabel* lblMas = nullptr;
  DravelMapView* Picture1 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPointer<QWidget> m_main;
  bool m_closing = false;
};

}  // namespace vorq
