#pragma once

// The base computer player's window (frmBaseComp, "COMPUTER"): the cell scores as a colour
// map, drawn as the board is, cell 0 at the bottom right. The colours come from the player.

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>

#include "players/base/base_view.h"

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

// The base player's view as that window beside mainWindow, made on first use and deleted
// with the view.
class QtBaseView : public BaseView {
 public:
  explicit QtBaseView(QWidget* mainWindow);
  ~QtBaseView() override;
  QtBaseView(const QtBaseView&) = delete;
  QtBaseView& operator=(const QtBaseView&) = delete;

  void Open(int side) override;
  void DrawScores(int side, const float* scores300) override;
  void Hide() override;

  // The window once made, nullptr before (for tests).
  ThinkingWindow* Window() const { return m_window.data(); }

 private:
  ThinkingWindow& EnsureWindow();

  QPointer<QWidget> m_main;
  QPointer<ThinkingWindow> m_window;
};

}  // namespace vorq
