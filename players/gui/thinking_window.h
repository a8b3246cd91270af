#pragma once

// The base computer player's window (frmBaseComp, "COMPUTER"): the cell scores as a colour
// map, drawn as the board is, cell 0 at the bottom right. The colours come from the player.

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>

namespace vorq {

// Places a computer player's window beside the main window (players/gui/thinking_place.h) and
// shows it.
void PlaceBesideMainWindow(QWidget& window, QWidget* main, int side);

class ThinkingWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ThinkingWindow(QWidget* mainWindow);

  // Places the window beside the main window for a side and shows it.
  void Place(int side);
  // Draws the scores' colours (0xRRGGBB per cell).
  void Draw(const std::array<uint32_t, 300>& colours);
  // The map as drawn, 91 x 71 units of the picture area.
  const QImage& Map() const { return m_map; }

  static constexpr int kScale = 3;  // screen pixels per unit of the picture area

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointer<QWidget> m_main;
  QImage m_map;
};

}  // namespace vorq
